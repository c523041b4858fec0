#pragma once
// Room set aside ahead of a burst, with its memory already touched.
#include <cstddef>

namespace redline {

// Grows `vector` to `count` default entries and drops them again: the
// capacity stays and every page of it has been written to, so none is
// faulted in during the burst that fills it.
template <class Vector>
void ReserveWritten(Vector& vector, std::size_t count) {
  if (vector.capacity() >= count) return;
  const std::size_t size = vector.size();
  vector.resize(count);
  vector.resize(size);
}

}  // namespace redline
