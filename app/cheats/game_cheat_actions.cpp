#include "app/cheats/game_cheat_actions.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/store/preference_store.h"
#include "game/scenes/bike_design_loader.h"
#include "game/scenes/loader_scene.h"
#include "game/screens/tutorial_manager.h"
#include "game/screens/ui_manager.h"
#include "game/world/ecs_game_controller.h"
#include "game/world/event_components.h"
#include "game/world/global_manager.h"
#include "game/world/money_manager.h"
#include "game/world/money_math.h"
#include "toolkit/services/local/local_ad_network.h"

namespace redline::app::cheats {
namespace {

// The save's keys these entries write (the game's own names).
constexpr const char* kLevelKey = "LEVEL";
constexpr const char* kBikeKey = "BIKE";
constexpr const char* kProgressionKey = "PROGRESSION";
constexpr const char* kTutorialKey = "TUTOR_STATE";
constexpr int kFirstTutorialStage = -1;                               // waiting for the gift
constexpr int kLastTutorialStage = TutorialManager::kStageCount - 1;  // done

// A typed value quoted in a log line: at most this many bytes of it (never
// cut inside a UTF-8 character), then "..." when it was longer. A pasted
// 500 000-digit value would otherwise make a log line of its own size.
constexpr std::size_t kMaxQuotedChars = 80;

std::string Quoted(std::string_view text) {
  if (text.size() <= kMaxQuotedChars) return std::string(text);
  std::size_t cut = kMaxQuotedChars;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "...";
}

Scene* RunningScene() {
  if (!Engine::HasInstance() || !Engine::Instance().HasScene()) return nullptr;
  return &Engine::Instance().scene();
}

template <class T>
T* FindInScene() {
  Scene* scene = RunningScene();
  return scene ? scene->FindComponent<T>(true) : nullptr;
}

// The wallet once its world has loaded it from the save, or nullptr after an
// error line naming `entry`.
MoneyManager* LoadedWallet(std::string_view entry) {
  MoneyManager* wallet = FindInScene<MoneyManager>();
  if (wallet == nullptr || !wallet->IsLoaded()) {
    log::Error("[Cheats] {}: the scene has no wallet loaded yet; nothing changed", entry);
    return nullptr;
  }
  return wallet;
}

// The balance label and the price labels redraw from the wallet through the
// money system's own path: a request for nothing.
void RedrawWallet() {
  ECSGameController* controller = FindInScene<ECSGameController>();
  if (controller == nullptr || !controller->world || controller->world->IsDestroyed()) return;
  EcsWorld& world = *controller->world;
  world.Get<Ecs::AddMoneyEvent>(world.NewEntity()) = Ecs::AddMoneyEvent{.count = 0};
}

// Writes `value` under `key` when it lies in [low, high]; logs and returns whether it did.
bool WriteSaved(std::string_view entry, const char* key, int value, int low, int high) {
  if (value < low || value > high) {
    log::Error("[Cheats] {}: {} is outside {} .. {}; nothing changed", entry, value, low, high);
    return false;
  }
  PreferenceStore::Instance().SetInt(key, value);
  log::Info("[Cheats] {} set to {}; reloading the game scene", key, value);
  return true;
}

}  // namespace

const GameSettings& RunningSettings() {
  if (const ECSGameController* controller = FindInScene<ECSGameController>()) return controller->gameSettings;
  return GlobalManager::gameSettings;
}

void AddMoney(std::string_view entry, int amount) {
  MoneyManager* wallet = LoadedWallet(entry);
  if (wallet == nullptr) return;
  wallet->money = SaturatingAdd(wallet->money, amount);
  RedrawWallet();
  log::Info("[Cheats] {}: {} added, the wallet holds {}", entry, amount, wallet->money);
}

void SetMoney(std::string_view entry, const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, value);
  if (text.empty() || failure != std::errc{} || stop != end || value < 0) {
    log::Error("[Cheats] {}: \"{}\" is not a whole number from 0 to {}; nothing changed", entry, Quoted(text),
               std::numeric_limits<int>::max());
    return;
  }
  MoneyManager* wallet = LoadedWallet(entry);
  if (wallet == nullptr) return;
  wallet->money = value;
  RedrawWallet();
  log::Info("[Cheats] {}: the wallet holds {}", entry, value);
}

int LastBikeIndex() {
  const int catalogue = int(std::min<std::size_t>(ShippedBikeDesigns().size(), GameSettings::kLevelCount));
  return std::max(0, catalogue - 1);
}

void SetLevel(std::string_view entry, int level) {
  const StoreBatch unlock;  // the level and the bike on the dyno together
  if (!WriteSaved(entry, kLevelKey, level, 0, LastBikeIndex())) return;
  // A locked bike on the dyno would be repaired (with a backup key and an
  // error line) on the next read; put the newest unlocked one there instead.
  PreferenceStore& store = PreferenceStore::Instance();
  if (store.GetInt(kBikeKey, 0) > level) store.SetInt(kBikeKey, level);
  ReloadGameScene();
}

void SetProgression(std::string_view entry, int progression) {
  const int last = std::max(0, RunningSettings().winsToOpen - 1);
  if (WriteSaved(entry, kProgressionKey, progression, 0, last)) ReloadGameScene();
}

void SetTutorialStage(std::string_view entry, int stage) {
  if (WriteSaved(entry, kTutorialKey, stage, kFirstTutorialStage, kLastTutorialStage)) ReloadGameScene();
}

void GrantBoost(std::string_view entry, BoostType type) {
  UIManager* screens = FindInScene<UIManager>();
  if (screens == nullptr) {
    log::Error("[Cheats] {}: the scene has no UIManager; no boost started", entry);
    return;
  }
  screens->boostType = type;
  screens->ActivateBoost();
  log::Info("[Cheats] {}: started", entry);
}

void SetAdReadiness(std::string_view entry, toolkit::local::LocalAdNetwork& network,
                    toolkit::local::AdKind kind, std::optional<bool> ready) {
  network.SetReadinessOverride(kind, ready);
  log::Info("[Cheats] {}: {} adverts {}", entry, toolkit::local::NameOf(kind),
            !ready   ? "as the network loads them"
            : *ready ? "always ready"
                     : "never ready");
}

void ReloadGameScene() {
  ECSGameController* controller = FindInScene<ECSGameController>();
  if (controller == nullptr) {
    log::Error("[Cheats] the scene is not the game scene; it is not reloaded");
    return;
  }
  // Work left in the queue when its scene is gone (a reload already done,
  // the engine shut down) must not build a scene into whatever runs next.
  std::weak_ptr<const void> scene = controller->weak_from_this();
  Engine::Instance().mainThread().Post([scene, settings = controller->gameSettings] {
    if (!scene.expired() && Engine::HasInstance()) LoadGameScene(settings);
  });
}

std::vector<std::string> SaveValueLines() {
  const PreferenceStore& store = PreferenceStore::Instance();
  std::vector<std::string> lines;
  for (const std::string& key : store.Keys()) lines.push_back(key + " = " + store.Describe(key).value_or(""));
  return lines;
}

}  // namespace redline::app::cheats
