#pragma once
// A light of the 3D scene. Directional lights shine along the object's
// forward axis (+z); point lights from the object's position out to `range`.
// The renderer uses the first directional light that casts shadows for the
// ground shadows. Of the directional and ambient lights, only those of the
// highest `priority` present light the scene: a race's open-air surroundings
// outrank the garage's own sun and room light while they are shown.
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace redline {

class Light : public ComponentOf<Light> {
 public:
  enum class Type { Directional, Point };

  Type type = Type::Directional;
  Color color = kWhite;
  float intensity = 1.0f;
  float range = 10.0f;  // point lights: world units to where the light has faded out
  bool castsShadows = false;
  bool enabled = true;
  int priority = 0;  // directional lights only; point lights always count
};

// The scene's ambient light: one is read (the first found of the highest priority).
class AmbientLight : public ComponentOf<AmbientLight> {
 public:
  Color color{0.25f, 0.25f, 0.28f, 1.0f};
  int priority = 0;
};

}  // namespace redline
