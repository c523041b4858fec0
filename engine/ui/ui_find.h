#pragma once
// Lookups for automation scripts: find a button by its object's name and the
// screen point to tap it.
#include <string_view>

#include "engine/core/math.h"

namespace redline {

class Button;
class GameObject;
class RectTransform;
class Scene;

// A button whose object is named `objectName`, inactive ones included; among
// several, the first that is interactable, else the first. nullptr when none.
Button* FindButton(Scene& scene, std::string_view objectName);

// The centre of the rectangle in screen pixels.
Vector2 ScreenCenter(const RectTransform& rectTransform);
Vector2 ScreenCenter(const GameObject& object);

}  // namespace redline
