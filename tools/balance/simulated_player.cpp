/*
 * Plays one player's span as a chain of sittings, each in a forked child. Play draws the traits
 * once and then loops: SittingInChild forks, the child's PlaySitting builds a Sitting and drives a
 * DemoSession through it frame by frame, and the result comes back as JSON in a file. The next
 * sitting gets the save folder on disk and the Carried values, which travel inside that JSON.
 * Session times are shifted by the time already played, so all events and samples lie on one
 * clock. An exception from a sitting ends the loop and is kept in the record beside what was
 * played before it.
 */
#include "tools/balance/simulated_player.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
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
#include "tools/balance/child_result.h"

namespace redline::balance {
namespace {

using autoplay::DemoEvent;

// A fixed day instead of the host's date, so a run sees the same calendar whenever it is started.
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
  // `startedAt` is the game time already played; `calendarOffset` also counts the breaks. The
  // third sitting (index 2), starting at 1200 s, gets 1200 + 2 * 7200 = 15600 s after kEpoch. The
  // scene hooks are added before LoadScene, so they are in place before the first scene is asked
  // for.
  Sitting(const SimulatedPlayer& player, const GameSettings& settings, double startedAt, double calendarOffset)
      : startedAt_(startedAt) {
    // The player's own temporary save: nothing else opens it.
    store_ = PreferenceStore::Open(player.saveDirectory / "save.db", StoreSharing::Exclusive);
    PreferenceStore::Install(store_.get());
    GlobalManager::ResetEvents();
    outside_.emplace(toolkit::local::LocalServicesConfig{player.saveDirectory, {}, toolkit::DependencyStatus::Available});
    outside_->Install();
    // Adding the whole seconds played keeps a later sitting from repeating the first one's number,
    // yet stays repeatable: seed 7 at 1200.6 s gives 1207.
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

  // The order matters. The clock source goes first because it reads the engine, and the engine
  // goes before the services its hooks refer to. The store is flushed after both, so anything they
  // write while closing still reaches the save that the next sitting opens.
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

// Where a sitting starts and what it hands on to the next.
struct Carried {
  // Game seconds over all sittings so far, breaks not counted.
  double played = 0.0;
  // When the next wallet sample is due, on the same clock as `played`.
  double nextSample = 0.0;
  // The highest bike index unlocked so far; it never goes down.
  int level = 0;
  // The state of the player's random stream, so a new process continues it instead of starting it
  // over.
  std::uint64_t random = 0;
};

// In the sitting's own process: plays from `carried` until `until` and
// returns what it saw (events, samples, adverts) with the new carried values.
nlohmann::json PlaySitting(const SimulatedPlayer& player, const GameSettings& settings,
                           const autoplay::PlayerTraits& traits, Carried carried, int index, double until) {
  PlayerRecord part;
  autoplay::PlayerRandom random(carried.random);
  Sitting sitting(player, settings, carried.played, carried.played + index * kBreakSeconds);
  autoplay::DemoSession session(sitting.engine(), player.log);
  if (player.log) *player.log << "-- sitting " << index + 1 << " from " << carried.played << " s\n";
  session.SetStyle(traits, random);
  session.onEvent = [&](const DemoEvent& seen) {
    DemoEvent event = seen;
    // An event 30 s into a sitting that began at 1200 s is recorded at 1230 s.
    event.seconds += sitting.startedAt();
    if (event.kind == DemoEvent::Kind::BikeUnlocked) carried.level = std::max(carried.level, event.bike);
    part.events.push_back(std::move(event));
  };
  bool advertOnScreen = false;
  int framesToAdvertLook = 0;
  while (sitting.startedAt() + session.seconds() < until) {
    session.Frame();
    // The counter starts at zero, so the looks fall on frames 1, 16, 31 and so on. An advert is
    // counted when it appears, not again at each look that still finds it.
    if (--framesToAdvertLook <= 0) {
      framesToAdvertLook = kAdvertLookFrames;
      const auto showing = sitting.adverts().Showing();
      if (showing && !advertOnScreen) ++part.advertsShown[showing->placement];
      advertOnScreen = showing.has_value();
    }
    const double now = sitting.startedAt() + session.seconds();
    if (now >= carried.nextSample) {
      part.samples.push_back({now, session.Money(), carried.level});
      // Advancing by the step and not from `now` keeps the samples on their grid: one due at 10 s
      // but taken at 10.02 s is still followed by one due at 20 s.
      carried.nextSample += player.sampleEverySeconds;
    }
  }
  if (player.log) player.log->flush();
  carried.played = sitting.startedAt() + session.seconds();
  carried.random = random.state();
  nlohmann::json json = ToJson(part);
  // Play reads these by position, so the order here and there must change together.
  json["carried"] = {carried.played, carried.nextSample, carried.level, carried.random};
  return json;
}

// Runs PlaySitting in a child process and reads back what it wrote.
nlohmann::json SittingInChild(const SimulatedPlayer& player, const GameSettings& settings,
                              const autoplay::PlayerTraits& traits, const Carried& carried, int index, double until) {
  const std::filesystem::path file = player.saveDirectory / ("sitting-" + std::to_string(index) + ".json");
  // Unflushed log text would be copied into the child and could appear twice.
  if (player.log) player.log->flush();
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error(std::string("cannot start a sitting's process: ") + std::strerror(errno));
  if (child == 0)
    WriteResultAndExit(file, [&] { return PlaySitting(player, settings, traits, carried, index, until); });
  int status = 0;
  if (waitpid(child, &status, 0) < 0) throw std::runtime_error("waiting for a sitting's process failed");
  if (const std::string why = ChildFailure(file); !why.empty())
    throw std::runtime_error("sitting " + std::to_string(index + 1) + ": " + why);
  if (WIFSIGNALED(status))
    throw std::runtime_error("sitting " + std::to_string(index + 1) + ": the game's process died: " +
                             strsignal(WTERMSIG(status)));
  const std::string text = ReadWholeFile(file);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != kChildWroteResult || text.empty())
    throw std::runtime_error("sitting " + std::to_string(index + 1) + ": the game's process ended with status " +
                             std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1));
  return nlohmann::json::parse(text);
}

}  // namespace

PlayerRecord Play(const SimulatedPlayer& player, const GameSettings& settings) {
  PlayerRecord record;
  record.profile = player.profile.name;
  record.seed = player.seed;
  // The first bike counts as owned from the start, so a later unlock event for it does not change
  // this time.
  record.unlockedAt[0] = 0.0;
  autoplay::PlayerRandom random(player.seed);
  const autoplay::PlayerTraits traits = autoplay::DrawTraits(player.profile, random);
  // Traits without a session length give a single sitting over the whole span.
  const double sittingSeconds = traits.sessionSeconds > 0.0 ? traits.sessionSeconds : player.spanSeconds;
  Carried carried{.played = 0.0, .nextSample = 0.0, .level = 0, .random = random.state()};
  while (carried.played < player.spanSeconds && !record.failure) {
    try {
      // The last sitting is cut to the span: with 3600 s and sittings of 1500 s, they end at about
      // 1500, 3000 and 3600 s.
      const double until = std::min(player.spanSeconds, carried.played + sittingSeconds);
      nlohmann::json json = SittingInChild(player, settings, traits, carried, record.sittings, until);
      ++record.sittings;
      const auto& next = json.at("carried");
      const double played = next.at(0).get<double>();
      // The loop ends by `played` growing; a sitting that adds nothing would otherwise be repeated
      // forever.
      if (played <= carried.played) throw std::runtime_error("a sitting played no time");
      carried = {played, next.at(1).get<double>(), next.at(2).get<int>(), next.at(3).get<std::uint64_t>()};
      json["profile"] = record.profile;
      json["seed"] = record.seed;
      json["span"] = played;
      json["sittings"] = 1;
      PlayerRecord part = PlayerRecordFromJson(json);
      for (DemoEvent& event : part.events) {
        // The range check guards the array index, and only the first unlock of a bike sets its
        // time.
        if (event.kind == DemoEvent::Kind::BikeUnlocked && event.bike >= 0 && event.bike < GameSettings::kBikeCount &&
            !record.unlockedAt[std::size_t(event.bike)])
          record.unlockedAt[std::size_t(event.bike)] = event.seconds;
        record.events.push_back(std::move(event));
      }
      record.samples.insert(record.samples.end(), part.samples.begin(), part.samples.end());
      for (const auto& [placement, count] : part.advertsShown) record.advertsShown[placement] += count;
    } catch (const std::exception& error) {
      record.failure = error.what();
    }
  }
  // The time really played: short of the requested span after a failure, or slightly past it when
  // the last frame overshoots.
  record.spanSeconds = carried.played;
  return record;
}

}  // namespace redline::balance
