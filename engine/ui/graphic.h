#pragma once
// Base of everything the UI draws. A graphic catches the pointer when it is
// active and enabled and raycastTarget is set (see ui_raycast.h).
#include "engine/core/math.h"
#include "engine/scene/behaviour.h"

namespace redline {

class Graphic : public Behaviour {
 public:
  Color color = kWhite;
  bool raycastTarget = true;

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;
};

template <class Derived>
using GraphicOf = BehaviourOf<Derived, Graphic>;

}  // namespace redline
