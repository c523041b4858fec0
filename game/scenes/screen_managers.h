#pragma once
// The scene objects behind the game's screens, with every reference they
// take from the scene set before they wake:
//   "EventManager"    the buttons' entry points and the reward roulette;
//   "UIManager"       the screen flow, the boost offers, the sound, the hints;
//   "TutorialManager" the guided first loop (it removes itself once done).
// And the canvas's screen-size rule (CanvasScalerCustom) on "Canvas".
#include "engine/scene/scene.h"
#include "game/scenes/camera_rig.h"
#include "game/scenes/garage_ui.h"
#include "game/screens/event_manager.h"
#include "game/screens/tutorial_manager.h"
#include "game/screens/ui_manager.h"

namespace redline {

class MoneyManager;

struct ScreenManagers {
  EventManager& events;
  UIManager& screens;
  TutorialManager& tutorial;
};

ScreenManagers BuildScreenManagers(Scene& scene, const GarageUi& ui, MoneyManager& wallet, const CameraRig& cameras);

}  // namespace redline
