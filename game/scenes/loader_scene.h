#pragma once
// The loader scene: the first scene of a process. Its one object starts the
// monetisation toolkit and the ad revenue forwarding, then replaces the
// loader with the game scene, all in its first frame.
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "game/world/game_settings.h"

namespace redline {

inline constexpr const char* kLoaderSceneName = "Loader";
inline constexpr const char* kGameSceneName = "Game";

class MainLoader : public BehaviourOf<MainLoader> {
 public:
  // What the game scene is built with.
  GameSettings gameSettings;

  void Start() override;
  // Loads the game scene in place of the loader (at the end of this frame).
  void LoadLevel();
};

void BuildLoaderScene(Scene& scene, const GameSettings& settings);

// Replaces the current scene with the game scene built on `settings` (at the
// end of the frame when asked during one).
void LoadGameScene(const GameSettings& settings);

}  // namespace redline
