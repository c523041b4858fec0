#pragma once
// `redline --cheats`: every game scene gets the debug overlay with the
// game's entries, from the moment it is built; other scenes (the loader)
// get nothing. Without the hook no part of the overlay exists.
namespace redline {
class Engine;
}
namespace redline::toolkit::local {
class LocalAdNetwork;
}

namespace redline::app::cheats {

// Adds the hook to `engine.sceneLoaded`. `adverts` (may be nullptr) is the
// network whose readiness the panel sets; it must outlive the engine's scenes.
void AddCheatPanelToGameScenes(Engine& engine, toolkit::local::LocalAdNetwork* adverts);

// Takes the overlay down (at the end of a session, before the engine goes).
void RemoveCheatPanel();

}  // namespace redline::app::cheats
