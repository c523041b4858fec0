#include "tools/balance/simulated_player.h"

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

#include "app/adverts/ad_overlay.h"
#include "app/prompts/prompt_dialogs.h"
#include "engine/runtime/engine.h"
#include "engine/store/preference_store.h"
#include "engine/ui/event_system.h"
#include "game/autoplay/demo_session.h"
#include "game/fx/fx_burst.h"
#include "game/scenes/loader_scene.h"
#include "game/world/global_manager.h"
#include "toolkit/services/local/local_services.h"
#include "toolkit/services/toolkit_clock.h"

namespace redline::balance {
namespace {

using autoplay::DemoEvent;

constexpr std::chrono::sys_days kEpoch{std::chrono::year{2026} / 1 / 1};
// The hours between two sittings, on the toolkit's calendar (advert pacing
// and the stand-in services see the time pass).
constexpr double kBreakSeconds = 2.0 * 3600.0;
// Frames between two looks for a new advert on screen; adverts last seconds.
constexpr int kAdvertLookFrames = 15;

// One sitting: the game started on the save, played until `until` on the
// whole game's clock, closed. Returns the game time it reached.
class Sitting {
 public:
  Sitting(const SimulatedPlayer& player, const GameSettings& settings, double startedAt, double calendarOffset)
      : startedAt_(startedAt) {
    store_ = PreferenceStore::Open(player.saveDirectory / "save.db");
    PreferenceStore::Install(store_.get());
    GlobalManager::ResetEvents();
    outside_.emplace(toolkit::local::LocalServicesConfig{player.saveDirectory, {}, toolkit::DependencyStatus::Available});
    outside_->Install();
    engine_.emplace(EngineConfig{true, player.seed + std::uint64_t(startedAt), kCoinBurstReservation});
    Engine& engine = *engine_;
    toolkit::ToolkitClock::SetSource([&engine, calendarOffset] {
      return toolkit::ToolkitClock::TimePoint(kEpoch) +
             std::chrono::duration_cast<toolkit::ToolkitClock::TimePoint::duration>(
                 std::chrono::duration<double>(calendarOffset + engine.unscaledClock()));
    });
    toolkit::local::LocalServices& outside = *outside_;
    engine.serviceUpdates.push_back([&outside] { outside.Update(); });
    EventSystem::Install(engine);
    engine.sceneLoaded.push_back([&outside](Scene& scene) { app::BuildPromptDialogs(scene, outside.PlatformPrompts()); });
    engine.sceneLoaded.push_back([&outside](Scene& scene) { app::BuildAdOverlay(scene, outside.AdNetwork()); });
    engine.LoadScene(kLoaderSceneName, [settings](Scene& scene) { BuildLoaderScene(scene, settings); });
  }

  ~Sitting() {
    toolkit::ToolkitClock::SetSource({});
    engine_.reset();
    outside_.reset();
    if (store_) store_->Flush();
    PreferenceStore::Install(nullptr);
    GlobalManager::ResetEvents();
  }

  Sitting(const Sitting&) = delete;
  Sitting& operator=(const Sitting&) = delete;

  Engine& engine() { return *engine_; }
  toolkit::local::LocalAdNetwork& adverts() { return outside_->AdNetwork(); }
  double startedAt() const { return startedAt_; }

 private:
  double startedAt_;
  std::unique_ptr<PreferenceStore> store_;
  std::optional<toolkit::local::LocalServices> outside_;
  std::optional<Engine> engine_;
};

}  // namespace

PlayerRecord Play(const SimulatedPlayer& player, const GameSettings& settings) {
  PlayerRecord record;
  record.profile = player.profile.name;
  record.seed = player.seed;
  record.unlockedAt[0] = 0.0;
  autoplay::PlayerRandom random(player.seed);
  const autoplay::PlayerTraits traits = autoplay::DrawTraits(player.profile, random);
  const double sittingSeconds = traits.sessionSeconds > 0.0 ? traits.sessionSeconds : player.spanSeconds;

  double played = 0.0;
  double nextSample = 0.0;
  int level = 0;
  while (played < player.spanSeconds && !record.failure) {
    try {
      Sitting sitting(player, settings, played, played + record.sittings * kBreakSeconds);
      ++record.sittings;
      autoplay::DemoSession session(sitting.engine(), player.log);
      if (player.log) *player.log << "-- sitting " << record.sittings << " from " << played << " s\n";
      session.SetStyle(traits, random);
      session.onEvent = [&](const DemoEvent& seen) {
        DemoEvent event = seen;
        event.seconds += sitting.startedAt();
        if (event.kind == DemoEvent::Kind::BikeUnlocked && event.bike >= 0 &&
            event.bike < GameSettings::kBikeCount && !record.unlockedAt[std::size_t(event.bike)]) {
          record.unlockedAt[std::size_t(event.bike)] = event.seconds;
          level = std::max(level, event.bike);
        }
        record.events.push_back(std::move(event));
      };
      const double until = std::min(player.spanSeconds, played + sittingSeconds);
      bool advertOnScreen = false;
      int framesToAdvertLook = 0;
      while (sitting.startedAt() + session.seconds() < until) {
        session.Frame();
        if (--framesToAdvertLook <= 0) {
          framesToAdvertLook = kAdvertLookFrames;
          const auto showing = sitting.adverts().Showing();
          if (showing && !advertOnScreen) ++record.advertsShown[showing->placement];
          advertOnScreen = showing.has_value();
        }
        const double now = sitting.startedAt() + session.seconds();
        if (now >= nextSample) {
          record.samples.push_back({now, session.Money(), level});
          nextSample += player.sampleEverySeconds;
        }
      }
      played = sitting.startedAt() + session.seconds();
    } catch (const std::exception& error) {
      record.failure = error.what();
    }
  }
  record.spanSeconds = played;
  return record;
}

}  // namespace redline::balance
