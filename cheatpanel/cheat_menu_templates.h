#pragma once
// The overlay's templates, loaded by name on first use and kept for the
// process: "CheatMenuCanvas" (the canvas with its open button, panel and
// close button) and the six widget templates its WidgetsContainer names.
// They live in a scene of their own that never runs.
#include <string_view>

namespace redline {
class GameObject;
}

namespace redline::cheats {

// Automation names of the overlay's objects.
inline constexpr const char* kCheatMenuCanvasName = "CheatMenuCanvas";
inline constexpr const char* kOpenCheatMenuButtonName = "OpenCheatMenuButton";
inline constexpr const char* kCheatPanelName = "CheatPanel";
inline constexpr const char* kCheatCloseButtonName = "CheatCloseButton";
inline constexpr const char* kCheatWidgetsName = "CheatWidgets";
// Above the adverts and the save notice.
inline constexpr int kCheatMenuSortingOrder = 2000;

// The template named `name`; throws std::invalid_argument for a name no template has.
const GameObject& LoadCheatTemplate(std::string_view name);

}  // namespace redline::cheats
