/*
 * Each query walks from the object up to its root, combining the groups on the way; with no group
 * the results are 1 and true.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/game_object.h"

namespace redline {

float GroupAlpha(const GameObject& object) {
  float alpha = 1.0f;
  // Two nested groups at 0.5 give 0.25, and one group at 0 hides everything below it.
  for (const GameObject* up = &object; up; up = up->parent())
    for (const CanvasGroup* group : up->GetComponents<CanvasGroup>()) alpha *= group->alpha;
  return alpha;
}

bool GroupsInteractable(const GameObject& object) {
  for (const GameObject* up = &object; up; up = up->parent())
    for (const CanvasGroup* group : up->GetComponents<CanvasGroup>())
      if (!group->interactable) return false;
  return true;
}

bool GroupsBlockRaycasts(const GameObject& object) {
  for (const GameObject* up = &object; up; up = up->parent())
    for (const CanvasGroup* group : up->GetComponents<CanvasGroup>())
      if (!group->blocksRaycasts) return false;
  return true;
}

}  // namespace redline
