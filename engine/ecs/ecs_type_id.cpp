/*
 * Hands out type ids by raising one atomic counter.
 */
#include "engine/ecs/ecs_type_id.h"

#include <atomic>

namespace redline {

std::uint32_t NextEcsTypeId() {
  static std::atomic<std::uint32_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace redline
