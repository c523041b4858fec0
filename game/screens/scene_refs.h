#pragma once
// The screens' objects are references into the scene, and any may be unset
// or gone: a switch on one that is not there does nothing.
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace redline {

inline void SetActive(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace redline
