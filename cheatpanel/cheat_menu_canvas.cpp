/*
 * Drives the overlay: it switches between the open button and the panel, and turns the content's
 * records into rows copied from templates. Awake finds the parts that every other method relies
 * on, and Initialize then binds a content, builds its rows and listens to its opacity events.
 * Click listeners follow enable and disable, while the content's listeners last until another
 * content is set or the canvas is destroyed.
 */
#include "cheatpanel/cheat_menu_canvas.h"

#include <algorithm>
#include <cmath>

#include "cheatpanel/cheat_menu_templates.h"
#include "cheatpanel/cheats_manager.h"
#include "cheatpanel/widget_parts.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace redline::cheats {
namespace {

// Walks up the parents, starting with the object itself, so an object counts as under itself.
bool IsUnder(const GameObject& object, const GameObject& root) {
  for (const GameObject* up = &object; up; up = up->parent())
    if (up == &root) return true;
  return false;
}

// Row `index` of the list, from its top.
void PlaceAsRow(GameObject& widget, int index) {
  RectTransform& rect = *widget.GetComponent<RectTransform>();
  rect.anchorMin = {0.0f, 1.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.pivot = {0.5f, 1.0f};
  // Row 2 has its top at -220 and is 110 - 10 = 100 high, so it ends at -320 and leaves a gap of
  // 10 before row 3 at -330.
  rect.anchoredPosition = {0.0f, -float(index) * CheatMenuCanvas::kWidgetRowHeight};
  rect.sizeDelta = {0.0f, CheatMenuCanvas::kWidgetRowHeight - CheatMenuCanvas::kWidgetRowGap};
}

// A widget that is already gone gives a null Ref and is skipped; the list ends up empty either
// way.
void DestroyEach(std::vector<Ref<Widget>>& widgets) {
  for (const Ref<Widget>& widget : widgets)
    if (Widget* alive = widget.get()) alive->gameObject().scene().Destroy(alive->gameObject());
  widgets.clear();
}

}  // namespace

void CheatMenuCanvas::Awake() {
  GameObject& root = gameObject();
  FindPartOnce(openButton, root, kOpenCheatMenuButtonName);
  FindPartOnce(openButtonCanvasGroup, root, kOpenCheatMenuButtonName);
  FindPartOnce(closeButton, root, kCheatCloseButtonName);
  FindPartOnce(cheatPanelCanvasGroup, root, kCheatPanelName);
  FindPartOnce(cheatPanelRoot, root, kCheatPanelName);
  FindPartOnce(widgetsRoot, root, kCheatWidgetsName);
  // Must follow the lookups, because it uses the panel and open button they find.
  HideCheatPanel();
}

void CheatMenuCanvas::Start() {
  Engine& engine = Engine::Instance();
  if (EventSystem::Find(engine)) return;
  EventSystem::Install(engine);
  // Held weakly, so OnDestroy can tell whether the event system still exists without keeping it
  // alive itself.
  createdEventSystem = std::dynamic_pointer_cast<EventSystem>(engine.uiInput);
  log::Warning("[Module.CheatMenu] No EventSystem found on the scene. New EventSystem has been created");
}

void CheatMenuCanvas::OnEnable() {
  openClickListener_ = openButton->onClick.Add([self = ref()] {
    if (auto* canvas = self.get()) canvas->ShowCheatPanel();
  });
  closeClickListener_ = closeButton->onClick.Add([self = ref()] {
    if (auto* canvas = self.get()) canvas->HideCheatPanel();
  });
}

// Pairs with OnEnable; without the removal, each disable and enable would add another handler per
// button.
void CheatMenuCanvas::OnDisable() {
  if (Button* open = openButton.get()) open->onClick.Remove(openClickListener_);
  if (Button* close = closeButton.get()) close->onClick.Remove(closeClickListener_);
}

void CheatMenuCanvas::OnDestroy() {
  // Widgets under the canvas go with it; one moved elsewhere is destroyed here.
  for (const Ref<Widget>& widget : widgets)
    if (Widget* alive = widget.get(); alive && !IsUnder(alive->gameObject(), gameObject()))
      alive->gameObject().scene().Destroy(alive->gameObject());
  widgets.clear();
  if (const std::shared_ptr<EventSystem> created = createdEventSystem.lock()) {
    // A panel that replaced this one keeps the presses reaching it.
    CheatMenuCanvas* successor = CheatsManager::Panel();
    // The handover happens only if the successor has no live event system of its own making;
    // otherwise the one created here is uninstalled.
    if (successor && successor != this && successor->createdEventSystem.expired())
      successor->createdEventSystem = created;
    else if (Engine::HasInstance())
      EventSystem::Uninstall(Engine::Instance(), *created);
  }
  createdEventSystem.reset();
  Unsubscribe();
}

void CheatMenuCanvas::Initialize(std::shared_ptr<CheatContent> content) {
  // Must run before the content is replaced, since the listener ids belong to the old one. A null
  // content is allowed: the old rows go and nothing is subscribed.
  Unsubscribe();
  cheatContent = std::move(content);
  CreateWidgets();
  if (!cheatContent) return;
  openButtonAlphaListener_ = cheatContent->OnShouldSetOpenButtonAlpha.Add([self = ref()](float alpha) {
    if (auto* canvas = self.get()) canvas->SetOpenButtonAlpha(alpha);
  });
  panelAlphaListener_ = cheatContent->OnShouldSetCheatPanelAlpha.Add([self = ref()](float alpha) {
    if (auto* canvas = self.get()) canvas->SetCheatPanelAlpha(alpha);
  });
}

void CheatMenuCanvas::Unsubscribe() {
  if (!cheatContent) return;
  cheatContent->OnShouldSetOpenButtonAlpha.Remove(openButtonAlphaListener_);
  cheatContent->OnShouldSetCheatPanelAlpha.Remove(panelAlphaListener_);
}

void CheatMenuCanvas::CreateWidgets() {
  // Built again from the start: a second content never shows under the first one's entries.
  DestroyEach(widgets);
  if (!cheatContent || !widgetsContainer) return;
  Scene& scene = gameObject().scene();
  for (const WidgetDataPtr& entry : cheatContent->data()) {
    if (!entry) continue;
    const GameObject* widgetTemplate = widgetsContainer->GetWidget(*entry);
    if (!widgetTemplate) continue;
    GameObject& copy = scene.Instantiate(*widgetTemplate, widgetsRoot.get());
    copy.SetName(widgetTemplate->name());
    // The row number counts widgets made, not entries read, so skipped entries leave no hole: if
    // the second of three is null, the third gets row 1, at -110.
    PlaceAsRow(copy, int(widgets.size()));
    copy.SetActive(true);  // templates are kept inactive; under a hidden panel it wakes when shown
    Widget* widget = copy.GetComponent<Widget>();
    // Under a shown panel the widget may already be awake here, under a hidden one it is not, so a
    // widget's Initialize cannot rely on its Awake having run.
    widget->Initialize(entry);
    widgets.push_back(widget->RefAs<Widget>());
  }
}

bool CheatMenuCanvas::IsPanelShown() const {
  const GameObject* panel = cheatPanelRoot.get();
  return panel && panel->activeSelf();
}

// Showing and hiding flip both objects together, so the open button is active exactly when the
// panel is not.
void CheatMenuCanvas::ShowCheatPanel() {
  cheatPanelRoot->SetActive(true);
  openButton->gameObject().SetActive(false);
}

void CheatMenuCanvas::HideCheatPanel() {
  cheatPanelRoot->SetActive(false);
  openButton->gameObject().SetActive(true);
}

void CheatMenuCanvas::SetOpenButtonAlpha(float alpha) {
  // NaN needs its own test because std::max(NaN, 0.2) compares false and returns the NaN.
  // Otherwise 0.05 becomes 0.2 and 0.7 stays.
  openButtonCanvasGroup->alpha = std::isnan(alpha) ? kMinOpenButtonAlpha : std::max(alpha, kMinOpenButtonAlpha);
}

void CheatMenuCanvas::SetCheatPanelAlpha(float alpha) {
  cheatPanelCanvasGroup->alpha = alpha;
}

}  // namespace redline::cheats
