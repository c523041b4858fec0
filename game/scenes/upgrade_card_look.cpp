/*
 * Derives a card's fade, price row and lock from its button and price label, skipping unset
 * references.
 */
#include "game/scenes/upgrade_card_look.h"

#include "engine/scene/game_object.h"

namespace redline {

void UpgradeCardLook::Refresh() {
  if (!button) return;
  const bool closed = !button->interactable;
  const bool soldOut = priceText && priceText->text == "MAX";
  if (group) group->alpha = closed ? kClosedAlpha : 1.0f;
  if (priceIcon) priceIcon->SetActive(!closed);
  // A closed "MAX" card loses its icon but keeps this label.
  if (priceText) priceText->gameObject().SetActive(!closed || soldOut);
  if (lock) lock->SetActive(closed && !soldOut);
}

}  // namespace redline
