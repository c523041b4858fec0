#pragma once
// Everything game code needs from the entity-component-system framework.
#include "engine/ecs/ecs_entity.h"
#include "engine/ecs/ecs_filter.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/ecs/ecs_world.h"
