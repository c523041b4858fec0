// The game's cheat entries on the shipped game scene, used as a tester's
// finger uses them: the money entries and their validation, clearing the
// progress with a tap, and what a press over the open panel does not reach.
#include "app/cheats/game_cheat_content.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "app/cheats/game_cheat_actions.h"
#include "cheatpanel/cheat_menu_button.h"
#include "cheatpanel/cheat_menu_canvas.h"
#include "cheatpanel/cheat_menu_input_field.h"
#include "cheatpanel/cheat_menu_templates.h"
#include "cheatpanel/cheats_manager.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_find.h"
#include "engine/ui/ui_raycast.h"
#include "tests/support/dyno_scene.h"

namespace redline::testing {
namespace {

using redline::cheats::CheatMenuButton;
using redline::cheats::CheatMenuCanvas;
using redline::cheats::CheatMenuInputField;
using redline::cheats::CheatsManager;

constexpr int kStartMoney = 500;

bool IsUnder(const GameObject& object, const GameObject& root) {
  for (const GameObject* at = &object; at != nullptr; at = at->parent())
    if (at == &root) return true;
  return false;
}

// The shipped game on a returning player's save with the panel of a
// --cheats run; the panel goes before the scene does.
class GameCheats : public ::testing::Test {
 protected:
  GameCheats() : dyno(ReturningPlayer(kStartMoney)) {
    CheatsManager::Initialize(std::make_shared<app::cheats::GameCheatContent>(nullptr));
    dyno.Frame(2);
  }
  ~GameCheats() override { CheatsManager::Deinitialize(); }

  CheatMenuCanvas& panel() { return *CheatsManager::Panel(); }

  template <class Entry>
  Entry& EntryWithText(const std::string& text) {
    for (const Ref<redline::cheats::Widget>& widget : panel().widgets) {
      auto* entry = dynamic_cast<Entry*>(widget.get());
      if (entry && entry->currentData && entry->currentData->text == text) return *entry;
    }
    throw std::invalid_argument("no cheat entry " + text);
  }

  // A finger down at `point` in one frame and up there in the next.
  void TapAt(Vector2 point) {
    dyno.engine().input().QueuePointerDown(point);
    dyno.Frame();
    dyno.engine().input().QueuePointerUp(point);
    dyno.Frame();
  }

  void OpenPanel() {
    dyno.Tap(redline::cheats::kOpenCheatMenuButtonName);
    ASSERT_TRUE(panel().IsPanelShown());
  }

  std::string SavedMoney() { return dyno.store().Describe("MONEY").value_or("<unset>"); }

  DynoScene dyno;
};

TEST_F(GameCheats, SetMoneyRefusesWhatIsNoBalanceAndNamesTheEntry) {
  for (const char* text : {"", "abc", "-5", "+5", " 12", "12 ", "1e3", "2147483648", "99999999999"}) {
    SCOPED_TRACE(text);
    log::Capture capture;
    app::cheats::SetMoney(app::cheats::kSetMoneyEntry, text);
    dyno.Frame();
    EXPECT_EQ(dyno.moneyManager().money, kStartMoney);
    EXPECT_EQ(dyno.text("MoneyText").text, std::to_string(kStartMoney));
    EXPECT_EQ(capture.CountAt(log::Level::Error), 1);
    EXPECT_TRUE(capture.Contains("[Cheats] Set money: \"" + std::string(text) + "\""));
  }
}

// A pasted run of digits is refused with a log line of its own short size.
TEST_F(GameCheats, SetMoneyQuotesAtMostEightyCharactersOfWhatItRefuses) {
  const std::string digits(500000, '7');
  log::Capture capture;
  app::cheats::SetMoney(app::cheats::kSetMoneyEntry, digits);
  ASSERT_EQ(capture.CountAt(log::Level::Error), 1);
  EXPECT_TRUE(capture.Contains("[Cheats] Set money: \"" + digits.substr(0, 80) + "...\" is not a whole number"));
  EXPECT_FALSE(capture.Contains(digits.substr(0, 81)));
  EXPECT_EQ(dyno.moneyManager().money, kStartMoney);
}

// Entries are used as the script command uses them (the window's overlay
// lays the widgets out; in the scene they all fill the panel).
TEST_F(GameCheats, SetMoneyThroughItsFieldShowsAndSavesTheBalance) {
  OpenPanel();
  CheatMenuInputField& entry = EntryWithText<CheatMenuInputField>(app::cheats::kSetMoneyEntry);
  struct Case {
    int balance;
    const char* shown;
  };
  for (const Case& c : {Case{0, "0"}, Case{42, "42"}, Case{INT_MAX, "2.1B"}}) {
    const int balance = c.balance;
    SCOPED_TRACE(balance);
    entry.inputField->SetText(std::to_string(balance));
    entry.applyButton->Click();
    dyno.Frame();
    EXPECT_EQ(dyno.moneyManager().money, balance);
    EXPECT_EQ(dyno.text("MoneyText").text, c.shown);
    EXPECT_EQ(SavedMoney(), std::to_string(balance));
  }
}

TEST_F(GameCheats, AddMoneyPaysItsAmountAndStopsAtTheIntLimit) {
  OpenPanel();
  Button& add = *EntryWithText<CheatMenuButton>(app::cheats::kAddMoneyEntry).button;
  add.Click();
  dyno.Frame();
  EXPECT_EQ(dyno.moneyManager().money, kStartMoney + app::cheats::kAddMoneyAmount);
  EXPECT_EQ(dyno.text("MoneyText").text, std::to_string(kStartMoney + app::cheats::kAddMoneyAmount));
  EXPECT_EQ(SavedMoney(), std::to_string(kStartMoney + app::cheats::kAddMoneyAmount));

  app::cheats::SetMoney(app::cheats::kSetMoneyEntry, std::to_string(INT_MAX - 1));
  add.Click();
  dyno.Frame();
  EXPECT_EQ(dyno.moneyManager().money, INT_MAX);
}

// The tap's release lands in the frame of the click, and the wallet saves
// itself on a release: nothing may be written after the store was emptied.
TEST_F(GameCheats, ClearProgressByTapAsksThenConfirmLeavesAnEmptyStoreAndQuits) {
  const std::size_t keys = dyno.store().Keys().size();
  ASSERT_GT(keys, 0u);
  OpenPanel();
  CheatMenuButton& entry = EntryWithText<CheatMenuButton>("Clear progress");
  const Vector2 point = ScreenCenter(entry.button->gameObject());
  ASSERT_EQ(SelectableFor(RaycastTopmost(dyno.engine().scene(), point)), entry.button.get());
  TapAt(point);
  TapAt(point);  // a double tap only asks
  EXPECT_TRUE(entry.IsAskingConfirmation());
  EXPECT_FALSE(dyno.engine().quitRequested());
  EXPECT_EQ(dyno.store().Keys().size(), keys);
  TapAt(ScreenCenter(entry.confirmButton->gameObject()));
  EXPECT_TRUE(dyno.engine().quitRequested());
  EXPECT_TRUE(dyno.store().Keys().empty());
}

// A finger on the open panel belongs to the panel: the bike does not rev
// under it, and a game button it covers is not clicked.
TEST_F(GameCheats, APressOnTheOpenPanelReachesNeitherTheBikeNorTheGarage) {
  OpenPanel();
  const Vector2 onPanel = ScreenCenter(*panel().cheatPanelRoot);
  ASSERT_NE(RaycastTopmost(dyno.engine().scene(), onPanel), nullptr) << "the panel takes the pointer";
  const float stamina = dyno.stamina().value();
  const int idleRpm = dyno.player().rpm;
  const std::string speed = dyno.text("SpeedText").text;
  dyno.engine().input().QueuePointerDown(onPanel);
  dyno.Frame(60);
  EXPECT_EQ(dyno.stamina().value(), stamina);
  EXPECT_LE(dyno.player().rpm, idleRpm) << "the engine may settle at idle, never rev";
  EXPECT_EQ(dyno.text("SpeedText").text, speed);
  dyno.engine().input().QueuePointerUp(onPanel);
  dyno.Frame();

  // Every game button whose centre the panel covers stays unclicked.
  int covered = 0;
  for (Button* button : dyno.engine().scene().FindComponents<Button>()) {
    if (!button->IsInteractable() || IsUnder(button->gameObject(), panel().gameObject())) continue;
    const Vector2 centre = ScreenCenter(button->gameObject());
    if (SelectableFor(RaycastTopmost(dyno.engine().scene(), centre)) == button) continue;
    ++covered;
    int clicks = 0;
    const ListenerId listener = button->onClick.Add([&clicks] { ++clicks; });
    TapAt(centre);
    button->onClick.Remove(listener);
    EXPECT_EQ(clicks, 0) << button->gameObject().name();
  }
  EXPECT_GT(covered, 0) << "the open panel covers some of the garage's buttons";

  // The same press over the bike with the panel closed does rev it.
  panel().HideCheatPanel();
  dyno.Frame();
  dyno.engine().input().QueuePointerDown(onPanel);
  dyno.Frame(60);
  EXPECT_GT(dyno.player().rpm, idleRpm);
  EXPECT_NE(dyno.stamina().value(), stamina);
}

}  // namespace
}  // namespace redline::testing
