#include "game/progression/upgrade_system.h"

#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/store/preference_store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"
#include "game/world/amount_text.h"
#include "game/world/global_manager.h"
#include "game/world/money_manager.h"
#include "game/world/money_math.h"
#include "engine/graphics/sound_cues.h"

namespace redline {
namespace {

using Type = GlobalManager::UpgradeType;

// Stamina, Power and Income: the upgrades the panel shows and sells.
constexpr int kVisibleUpgradeCount = 3;

// The level bar's right padding by displayed level, in the garage canvas's
// units (the bar under each mask is 100 units wide): five segments, level 0
// hides the whole bar and level 5 shows all of it.
constexpr int kLevelBarSegments = 5;
constexpr std::array<float, kLevelBarSegments + 1> kLevelBarRightPadding{100.0f, 80.3f, 60.8f,
                                                                         41.3f,  21.0f, 0.0f};

// Upgrades missing from what the current level demands (d) that mark a band.
constexpr int kImpossibleFromMissing = 7;  // d >= 7
constexpr int kHardFromMissing = 1;        // 1 <= d <= 6
constexpr int kEasyUpToMissing = -3;       // d <= -3; between HARD and EASY: CHALLENGING

// Badge colours: red, green, blue, alpha on the 0-1 scale.
constexpr Color kImpossibleColor{1.0f, 0.0f, 0.0f, 1.0f};                  // red
constexpr Color kHardColor{1.0f, 120.0f / 255.0f, 0.0f, 1.0f};             // orange
constexpr Color kChallengingColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};  // yellow
constexpr Color kEasyColor{0.0f, 1.0f, 0.0f, 1.0f};                        // green

bool IsIncome(Type type) {
  return type == Type::Income || type == Type::SilentIncome;
}

bool IsVisible(Type type) {
  return int(type) < kVisibleUpgradeCount;
}

// What a race needs: stamina and power, bought and fitted. Income never counts.
int RaceReadiness(const UpgradeSystem::Levels& upgrades) {
  int total = 0;
  for (Type type : {Type::Stamina, Type::Power, Type::SilentStamina, Type::SilentPower})
    total = SaturatingAdd(total, upgrades[std::size_t(type)]);
  return total;
}

}  // namespace

void UpgradeSystem::Init() {
  InitEvent();
}

void UpgradeSystem::Run() {
  // One reload per signal; the bike system destroys them, not this one.
  for (std::size_t signals = world->Filter<Ecs::InitEvent>().Count(); signals > 0; --signals) InitEvent();
  for (auto entry : world->Filter<Ecs::UpgradeEvent>()) {
    const Ecs::UpgradeEvent request = entry.Get<Ecs::UpgradeEvent>();
    if (request.state == 1) continue;  // waits for an advert's reward
    for (auto panel : world->Filter<Ecs::UpgradesComponent>())
      Apply(request, panel.Get<Ecs::UpgradesComponent>());
    world->DestroyEntity(entry);
  }
}

void UpgradeSystem::InitEvent() {
  for (auto entry : world->Filter<Ecs::UpgradesComponent>()) Reload(entry.Get<Ecs::UpgradesComponent>());
}

void UpgradeSystem::Reload(Ecs::UpgradesComponent& panel) {
  const BikeInfo record = GlobalManager::GetBikeInfo();
  panel.upgrades = record.upgrades;
  panel.tunings = record.tunings;
  panel.totalUpgradesCount = RaceReadiness(panel.upgrades);
  SetIncomeMoney(panel.upgrades);
  panel.upgradesCurrentCost = {};
  for (int type = 0; type < kVisibleUpgradeCount; ++type)
    panel.upgradesCurrentCost[type] = GlobalManager::GetUpgradeCost(Type(type), panel.upgrades[type]);
  for (int type = 0; type < kVisibleUpgradeCount; ++type) DrawLevel(panel, type);
  SetRaceDifficultyText(panel.totalUpgradesCount, panel.raceDifficultyText, panel.raceDifficultyImage);
}

void UpgradeSystem::Apply(const Ecs::UpgradeEvent& request, Ecs::UpgradesComponent& panel) {
  // The level, its charge and a tutorial stage it completes commit together.
  const StoreBatch purchase;
  const Type type = request.type;
  const auto index = std::size_t(type);
  if (!IsIncome(type)) {
    panel.totalUpgradesCount = SaturatingAdd(panel.totalUpgradesCount, 1);
    SetRaceDifficultyText(panel.totalUpgradesCount, panel.raceDifficultyText, panel.raceDifficultyImage);
  }
  const int level = SaturatingAdd(panel.upgrades.at(index), 1);
  panel.upgrades[index] = level;
  if (IsVisible(type)) {
    PlaySound("level_up");
    DrawLevel(panel, int(type));
    // A granted request (state 2) is free; the charge is the price shown until now.
    if (request.state != 2)
      world->Get<Ecs::AddMoneyEvent>(world->NewEntity()) = {.count = -panel.upgradesCurrentCost[index],
                                                            .pos = Vector3{0.0f}};
    panel.upgradesCurrentCost[index] = GlobalManager::GetUpgradeCost(type, level);
    if (level == 1) GlobalManager::BuyUpgrade(type);
  }
  GlobalManager::SaveBike(panel.upgrades, panel.tunings);
  SaveWalletsNow(*world);
  if (IsIncome(type)) SetIncomeMoney(panel.upgrades);
}

void UpgradeSystem::DrawLevel(const Ecs::UpgradesComponent& panel, int type) {
  const auto index = std::size_t(type);
  const int level = panel.upgrades[index];
  if (index < panel.upgradeLevelTexts.size())
    if (Text* label = panel.upgradeLevelTexts[index].get())
      label->text = fmt::format("LEVEL {0}", AmountText(level, kLevelLabelDigits));
  if (index < panel.upgradeMasks.size()) SetMask(level, panel.upgradeMasks[index]);
}

void UpgradeSystem::SetRaceDifficultyText(int total, const Ref<Text>& label, const Ref<Image>& badge) {
  // In 64 bits, so no total can wrap the difference.
  const std::int64_t missing = std::int64_t{GlobalManager::GetNeededUpgrades()} - total;
  const char* word = "CHALLENGING";
  Color color = kChallengingColor;
  if (missing >= kImpossibleFromMissing) {
    word = "IMPOSSIBLE";
    color = kImpossibleColor;
  } else if (missing >= kHardFromMissing) {
    word = "HARD";
    color = kHardColor;
  } else if (missing <= kEasyUpToMissing) {
    word = "EASY";
    color = kEasyColor;
  }
  if (Image* image = badge.get()) image->color = color;
  if (Text* text = label.get()) text->text = word;
}

void UpgradeSystem::SetMask(int level, const Ref<RectMask2D>& mask) {
  RectMask2D* clip = mask.get();
  if (clip == nullptr) return;
  // Past a full bar it starts over: 6 shows empty, 11 full, 12 empty again.
  // (Levels are never negative; one would show an empty bar.)
  const int shown = level < 0 ? 0 : level % (kLevelBarSegments + 1);
  clip->padding = Vector4{0.0f, 0.0f, kLevelBarRightPadding[std::size_t(shown)], 0.0f};
}

void UpgradeSystem::SetIncomeMoney(const Levels& upgrades) {
  const int perTick = GlobalManager::GetMoneyEarningInt(upgrades[std::size_t(Type::Income)],
                                                        upgrades[std::size_t(Type::SilentIncome)]);
  for (auto entry : world->Filter<Ecs::PlayerTag>()) entry.Get<Ecs::PlayerTag>().moneyEarning = perTick;
}

}  // namespace redline
