#pragma once
// Starts and removes the overlay: at most one panel exists, in the current
// scene, between Initialize and Deinitialize.
#include <memory>

#include "cheatpanel/cheat_content.h"

namespace redline::cheats {

class CheatMenuCanvas;

class CheatsManager {
 public:
  // Keeps `content` and puts a copy of the "CheatMenuCanvas" template into
  // the engine's current scene, showing it. A panel still standing is
  // removed first.
  static void Initialize(std::shared_ptr<CheatContent> content);
  // Removes the panel (if it still exists) and forgets the content.
  static void Deinitialize();

  static const std::shared_ptr<CheatContent>& Content() { return content; }
  // The panel, or nullptr when none stands (never started, removed, or its scene is gone).
  static CheatMenuCanvas* Panel();

 private:
  static std::shared_ptr<CheatContent> content;
  static std::weak_ptr<CheatMenuCanvas> cheatPanel;
};

}  // namespace redline::cheats
