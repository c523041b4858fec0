#pragma once
// One pooled effect: its template and how many copies are made in advance.
#include "engine/graphics/particle_system.h"
#include "engine/scene/ref.h"

namespace redline::CorvoGames::Helpers::FxManagment {

struct FxData {
  Ref<ParticleSystem> particleSystem;  // the template
  int pooledByDefaultCount = 0;
};

}  // namespace redline::CorvoGames::Helpers::FxManagment
