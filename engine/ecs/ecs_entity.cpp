/*
 * Formats a handle from its own two fields, so stale handles print too.
 */
#include "engine/ecs/ecs_entity.h"

#include <fmt/format.h>

namespace redline {

std::string ToString(EcsEntity entity) {
  if (entity.IsNull()) return "null entity";
  return fmt::format("entity {} (generation {})", entity.index, entity.generation);
}

}  // namespace redline
