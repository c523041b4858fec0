#pragma once
// The overlay: the open button and the panel with one widget per entry of
// its content, in the content's order. Created hidden (only the open button
// shows). Before its first frame it makes sure presses reach the UI: when
// the engine has no event system it installs one (which, like any, lasts
// across scene loads) and warns; the canvas takes it away again when it goes.
#include <memory>
#include <vector>

#include "cheatpanel/cheat_content.h"
#include "cheatpanel/widget.h"
#include "cheatpanel/widgets_container.h"
#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"

namespace redline {
class EventSystem;
}

namespace redline::cheats {

class CheatMenuCanvas : public BehaviourOf<CheatMenuCanvas> {
 public:
  // The widgets stand as rows from the list's top, in canvas units.
  static constexpr float kWidgetRowHeight = 110.0f;
  static constexpr float kWidgetRowGap = 10.0f;
  // The open button is never fainter than this: one faded out entirely
  // would still take every tap on its place and could not be found again
  // to open the panel. (The window keeps the panel's own floor.)
  static constexpr float kMinOpenButtonAlpha = 0.2f;

  Ref<Button> openButton;
  Ref<CanvasGroup> openButtonCanvasGroup;
  Ref<Button> closeButton;
  Ref<CanvasGroup> cheatPanelCanvasGroup;
  Ref<GameObject> cheatPanelRoot;
  Ref<GameObject> widgetsRoot;
  std::shared_ptr<const WidgetsContainer> widgetsContainer;
  std::vector<Ref<Widget>> widgets;  // created, in entry order
  std::shared_ptr<CheatContent> cheatContent;
  // The event system this canvas installed, if it had to.
  std::weak_ptr<EventSystem> createdEventSystem;

  // Shows `content` (letting go of any content shown before).
  void Initialize(std::shared_ptr<CheatContent> content);

  void ShowCheatPanel();
  void HideCheatPanel();
  void SetOpenButtonAlpha(float alpha);
  void SetCheatPanelAlpha(float alpha);
  bool IsPanelShown() const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void CreateWidgets();
  void Unsubscribe();
  ListenerId openButtonAlphaListener_ = 0, panelAlphaListener_ = 0;
  ListenerId openClickListener_ = 0, closeClickListener_ = 0;
};

}  // namespace redline::cheats
