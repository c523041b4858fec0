#pragma once
// Small dense ids for C++ types, used to index the world's pools and filters
// without RTTI. Ids are process-wide and handed out on first use.
#include <cstdint>

namespace redline {

// Returns 0, 1, 2, ... on successive calls; thread-safe.
std::uint32_t NextEcsTypeId();

template <class T>
std::uint32_t EcsTypeId() {
  // A function-local static (not a static data member) so the id is valid even
  // when first asked for during another translation unit's static initialisation.
  static const std::uint32_t id = NextEcsTypeId();
  return id;
}

}  // namespace redline
