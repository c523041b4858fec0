#pragma once
// Fades and locks a whole UI subtree: alpha multiplies, and interactable /
// blocksRaycasts combine with AND, through every group from the object up.
#include "engine/scene/component.h"

namespace redline {

class GameObject;

class CanvasGroup : public ComponentOf<CanvasGroup> {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

float GroupAlpha(const GameObject& object);
bool GroupsInteractable(const GameObject& object);
bool GroupsBlockRaycasts(const GameObject& object);

}  // namespace redline
