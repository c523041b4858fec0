#include "cheatpanel/cheats_manager.h"

#include "cheatpanel/cheat_menu_canvas.h"
#include "cheatpanel/cheat_menu_templates.h"
#include "engine/runtime/engine.h"

namespace redline::cheats {

std::shared_ptr<CheatContent> CheatsManager::content;
std::weak_ptr<CheatMenuCanvas> CheatsManager::cheatPanel;

namespace {

// Out of sight and out of reach at once (a press in the same frame finds
// only the panel that replaced it); the object itself goes at the frame's end.
void Remove(CheatMenuCanvas* panel) {
  if (!panel) return;
  GameObject& object = panel->gameObject();
  object.SetActive(false);
  object.scene().Destroy(object);
}

}  // namespace

CheatMenuCanvas* CheatsManager::Panel() {
  return cheatPanel.lock().get();
}

void CheatsManager::Initialize(std::shared_ptr<CheatContent> newContent) {
  // One panel at a time: a panel still standing makes way for the new one.
  Remove(Panel());
  content = std::move(newContent);
  GameObject& copy = Engine::Instance().scene().Instantiate(LoadCheatTemplate(kCheatMenuCanvasName));
  copy.SetName(kCheatMenuCanvasName);
  copy.SetActive(true);  // templates are kept inactive; the copy wakes here (and hides its panel)
  CheatMenuCanvas& panel = *copy.GetComponent<CheatMenuCanvas>();
  cheatPanel = panel.ref().weak();
  panel.Initialize(content);
}

void CheatsManager::Deinitialize() {
  Remove(Panel());
  cheatPanel.reset();
  content.reset();
}

}  // namespace redline::cheats
