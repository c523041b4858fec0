#pragma once
// What the game's buttons do. The scene's EventManager turns upgrade, part,
// paging, race, collect and gift presses into requests for the systems; its
// UIManager switches screens (the tuning screen, the race layout, the way
// back from a result), buys boosts through adverts and toggles the sound;
// its TutorialManager steps on at the gift.
#include "game/scenes/garage_ui.h"
#include "game/scenes/screen_managers.h"

namespace redline {

void WireGarageButtons(const GarageUi& ui, const ScreenManagers& managers);

}  // namespace redline
