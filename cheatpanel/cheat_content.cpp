/*
 * Fills the list that a panel content starts with and carries out the progress wipe. The
 * constructor stores records whose callbacks capture `this`, so none of them may be called once
 * the content is gone. A derived constructor runs after this one, so the entries it adds land
 * below the "Project" header.
 */
#include "cheatpanel/cheat_content.h"

#include <memory>

#include "cheatpanel/cheat_menu_button.h"
#include "cheatpanel/cheat_menu_separator.h"
#include "cheatpanel/cheat_menu_slider.h"
#include "engine/runtime/engine.h"
#include "engine/store/preference_store.h"

namespace redline::cheats {

namespace {
// The overlay starts fully opaque.
constexpr float kMinAlpha = 0.0f;
constexpr float kMaxAlpha = 1.0f;
}  // namespace

CheatContent::CheatContent() {
  AddWidget(std::make_shared<CheatMenuSeparator::Data>("Default"));
  // OnUnlockAll is pure virtual here; the lambda calls it only on a click, when the derived
  // override is in place.
  AddWidget(std::make_shared<CheatMenuButton::Data>([this] { OnUnlockAll(); }, "Unlock all"));
  // Deleting the save cannot be undone: the panel asks first.
  AddWidget(std::make_shared<CheatMenuButton::Data>([this] { OnClearPrefs(); }, "Clear progress",
                                                    kClearProgressQuestion));
  AddWidget(std::make_shared<CheatMenuSlider::Data>([this](float alpha) { AlphaCheatButton(alpha); },
                                                    "Alpha cheat button", kMinAlpha, kMaxAlpha, kMaxAlpha));
  AddWidget(std::make_shared<CheatMenuSlider::Data>([this](float alpha) { AlphaCheatMenu(alpha); },
                                                    "Alpha cheat menu", kMinAlpha, kMaxAlpha, kMaxAlpha));
  AddWidget(std::make_shared<CheatMenuSeparator::Data>("Project"));
}

void CheatContent::OnClearPrefs() {
  PreferenceStore::Instance().DeleteAll();
  // With no engine running the keys are still deleted and only the quit is skipped.
  if (Engine::HasInstance()) Engine::Instance().Quit();
}

}  // namespace redline::cheats
