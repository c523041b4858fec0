// A game killed right after any commit must leave a save whose values agree
// with each other. A scripted session on the shipped game (the gift, the
// tutorial's three purchases, tuning parts, races up to the fifth win that
// unlocks the next bike, each prize collected) is watched commit by commit:
// after every commit of the store a second connection reads the save as a
// process killed at that moment would leave it, and every such save, and every
// step between two of them, is checked.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "game/world/bike_info.h"
#include "tests/screens/result_stand.h"

namespace redline::testing {
namespace {

using Save = std::map<std::string, std::string>;  // key -> value as printed

int Int(const Save& save, const std::string& key, int unset) {
  const auto found = save.find(key);
  return found == save.end() ? unset : std::stoi(found->second);
}

bool Has(const Save& save, const std::string& key) {
  return save.contains(key);
}

BikeInfo Record(const Save& save, int bike) {
  const auto found = save.find(fmt::format("Bike_{}", bike));
  return found == save.end() ? BikeInfo{} : BikeInfo::FromJson(found->second);
}

int Wins(const Save& save) {
  return Int(save, "LEVEL_NUMBER", 1) - 1;
}

// What one save must show on its own.
std::vector<std::string> Disagreements(const Save& save, const GameSettings& settings) {
  std::vector<std::string> found;
  const int wins = Wins(save);
  const int level = Int(save, "LEVEL", 0);
  const int progression = Int(save, "PROGRESSION", 0);
  if (wins != settings.winsToOpen * level + progression)
    found.push_back(fmt::format("{} wins (LEVEL_NUMBER) but LEVEL {} and PROGRESSION {}", wins, level, progression));
  const int prize = Int(save, "WIN_MONEY", settings.moneyForWin);
  if (prize != settings.moneyForWin + settings.moneyAddedPerWin * wins)
    found.push_back(fmt::format("{} wins but a next prize (WIN_MONEY) of {}", wins, prize));
  const int stage = Int(save, "TUTOR_STATE", -1);
  const BikeInfo first = Record(save, 0);
  for (int kind = 0; kind < 3 && stage <= 3; ++kind)
    if ((first.upgrades[std::size_t(kind)] >= 1) != (stage > kind))
      found.push_back(fmt::format("tutorial stage {} with upgrade {} at level {}", stage, kind,
                                  first.upgrades[std::size_t(kind)]));
  return found;
}

// What the wallet must have gained or paid in the commit from `before` to
// `after`: every level and part bought is paid in the commit that records it,
// the gift and a collected prize are paid in the commit that takes them.
int ExpectedMoneyChange(const Save& before, const Save& after, const GameSettings& settings) {
  int change = 0;
  const int bike = Int(after, "BIKE", 0);
  const BikeInfo was = Record(before, bike);
  const BikeInfo is = Record(after, bike);
  for (int kind = 0; kind < 3; ++kind)
    for (int level = was.upgrades[std::size_t(kind)]; level < is.upgrades[std::size_t(kind)]; ++level)
      change -= GlobalManager::GetUpgradeCost(static_cast<UpgradeType>(kind), level);
  for (int part = 0; part < GameSettings::kTuningPartCount; ++part)
    if (is.tunings[std::size_t(part)] && !was.tunings[std::size_t(part)])
      change -= GlobalManager::GetTuningCost(part);
  if (Int(before, "TUTOR_STATE", -1) == -1 && Int(after, "TUTOR_STATE", -1) == 0) change += settings.startBonusMoney;
  if (Has(before, "UNCLAIMED_PRIZE") && !Has(after, "UNCLAIMED_PRIZE")) change += Int(before, "UNCLAIMED_PRIZE", 0);
  return change;
}

// What changed besides the wallet and what only revving moves.
std::vector<std::string> ProgressChanged(const Save& before, const Save& after) {
  std::vector<std::string> keys;
  for (const Save* save : {&before, &after})
    for (const auto& [key, value] : *save) {
      if (key == "MONEY" || key == "TOP_SPEED" || key == "playedTime") continue;
      const auto other = (save == &before ? after : before).find(key);
      const bool same = other != (save == &before ? after : before).end() && other->second == value;
      if (!same && (keys.empty() || keys.back() != key)) keys.push_back(key);
    }
  return keys;
}

// What one commit must do as a whole.
std::vector<std::string> StepDisagreements(const Save& before, const Save& after, const GameSettings& settings) {
  std::vector<std::string> found;
  const int moneyChange = Int(after, "MONEY", 0) - Int(before, "MONEY", 0);
  const int expected = ExpectedMoneyChange(before, after, settings);
  // A commit of the wallet alone is income (the race's, here).
  const bool incomeOnly = ProgressChanged(before, after).empty() && moneyChange >= 0;
  if (moneyChange != expected && !incomeOnly)
    found.push_back(fmt::format("the wallet changed by {} where what changed with it ({}) accounts for {}",
                                moneyChange, fmt::join(ProgressChanged(before, after), ", "), expected));
  const int races = Int(after, "RACE_COUNT", 0) - Int(before, "RACE_COUNT", 0);
  const int wins = Wins(after) - Wins(before);
  if (races != 0 || wins != 0) {
    const int prize = Int(before, "WIN_MONEY", settings.moneyForWin);
    const int kept = Int(after, "UNCLAIMED_PRIZE", -1);
    if (races != 1 || wins > 1)
      found.push_back(fmt::format("{} races and {} wins in one commit", races, wins));
    else if (kept != (wins == 1 ? prize : prize / 2))
      found.push_back(fmt::format("a race ended ({}) without its payout of {} kept (UNCLAIMED_PRIZE {})",
                                  wins == 1 ? "won" : "lost", wins == 1 ? prize : prize / 2, kept));
    if (wins == 1 && Int(after, "CUR_ENEMY", 0) != 0) found.push_back("a win that keeps its enemy (CUR_ENEMY)");
  }
  return found;
}

// Reads the committed save through a connection of its own, as a kill now
// would leave it, and checks it (and the step from the one before) at once:
// the prices of what a commit bought are those of the bike on the dyno then.
class CommitWatch {
 public:
  explicit CommitWatch(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &reader_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
      ADD_FAILURE() << "cannot read " << file;
  }
  ~CommitWatch() { sqlite3_close(reader_); }
  CommitWatch(const CommitWatch&) = delete;
  CommitWatch& operator=(const CommitWatch&) = delete;

  void Take() {
    Save save;
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(reader_, "SELECT key, coalesce(int_value, text_value) FROM preferences", -1, &query, nullptr);
    while (sqlite3_step(query) == SQLITE_ROW)
      save[reinterpret_cast<const char*>(sqlite3_column_text(query, 0))] =
          reinterpret_cast<const char*>(sqlite3_column_text(query, 1));
    sqlite3_finalize(query);
    const GameSettings& settings = GlobalManager::gameSettings;
    std::vector<std::string> found = Disagreements(save, settings);
    if (commits_ > 0) {
      const std::vector<std::string> step = StepDisagreements(last_, save, settings);
      found.insert(found.end(), step.begin(), step.end());
    }
    for (const std::string& disagreement : found)
      failures_.push_back(fmt::format("killed after commit {}: {}", commits_, disagreement));
    last_ = std::move(save);
    ++commits_;
  }
  const Save& last() const { return last_; }
  int commits() const { return commits_; }
  const std::vector<std::string>& failures() const { return failures_; }

 private:
  sqlite3* reader_ = nullptr;
  Save last_;
  int commits_ = 0;
  std::vector<std::string> failures_;
};

constexpr std::array<const char*, 3> kTutorialPurchases = {"UpgradeStaminaButton", "UpgradePowerButton",
                                                           "UpgradeIncomeButton"};

bool Active(DynoScene& scene, const std::string& name) {
  return scene.object(name).activeInHierarchy();
}

// The race button, the race to its end, the plain collect and the garage.
bool RaceAndCollect(ResultStand& stand) {
  DynoScene& scene = stand.scene();
  stand.RaceToTheResult();
  const bool won = Active(scene, "WinScreen");
  stand.Tap(won ? "WinClaimButton" : "LoseClaimButton");
  scene.Frame(2 * kFramesPerSecond);
  return won;
}

// Levels bought, stamina and power in turn, until the next race is won.
void BuyUntilReady(ResultStand& stand) {
  DynoScene& scene = stand.scene();
  for (int tap = 0; tap < 200 && scene.upgrades().totalUpgradesCount < GlobalManager::GetNeededUpgrades() + 2;
       ++tap) {
    stand.Tap(tap % 2 == 0 ? "UpgradeStaminaButton" : "UpgradePowerButton");
    scene.Frame();
  }
}

TEST(CommitPoints, AGameKilledAfterAnyCommitLeavesASaveWhoseValuesAgree) {
  DynoSceneOptions options = ShippedGame();
  options.realUi = true;
  options.money = 200000;  // enough for every purchase of the session
  ResultStand stand(options);
  DynoScene& scene = stand.scene();
  CommitWatch watch(scene.saveFile());
  watch.Take();
  scene.store().SetCommitObserver([&watch] { watch.Take(); });

  stand.Tap("StartMoneyButton");
  for (const char* button : kTutorialPurchases) {
    stand.Tap(button);
    scene.Frame();
  }
  EXPECT_TRUE(RaceAndCollect(stand)) << "the tutorial's race";
  stand.Tap("TuningButton");
  scene.Frame(kFramesPerSecond);
  for (const char* part : {"TunePart2Button", "TunePart3Button"}) {  // the body (with its upgrade), the seat
    stand.Tap(part);
    scene.Frame(2);
  }
  stand.Tap("TuningBackButton");
  scene.Frame(kFramesPerSecond);
  for (int race = 2; race <= 5; ++race) {
    BuyUntilReady(stand);
    EXPECT_TRUE(RaceAndCollect(stand)) << "race " << race;
  }
  scene.store().SetCommitObserver({});

  // The session did what it is for.
  const Save& last = watch.last();
  ASSERT_GT(watch.commits(), 20);
  ASSERT_EQ(Int(last, "LEVEL", 0), 1) << "the fifth win unlocked the next bike";
  EXPECT_EQ(Int(last, "TUTOR_STATE", -1), 4);
  EXPECT_TRUE(Record(last, 0).tunings[2]) << "the body was bought";
  EXPECT_FALSE(Has(last, "UNCLAIMED_PRIZE")) << "every prize was collected";

  EXPECT_TRUE(watch.failures().empty()) << watch.failures().size() << " of " << watch.commits()
                                        << " commits leave a save that disagrees, first:\n"
                                        << fmt::format("{}", fmt::join(watch.failures().begin(),
                                                                       watch.failures().begin() +
                                                                           std::min<std::ptrdiff_t>(
                                                                               10, std::ssize(watch.failures())),
                                                                       "\n"));
}

}  // namespace
}  // namespace redline::testing
