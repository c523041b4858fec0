/*
 * Takes a race event through four states: Begin builds the road scene and the countdown, Start
 * works out both run times and launches the movement, Driving waits for the player to reach the
 * deciding position, and End clears the scene and commits the outcome. Tweens move the bikes, so
 * the per-frame handlers mostly wait on a timer or a position. What must last between frames sits
 * in the event, apart from the countdown's label and number, which the system holds. Start adds an
 * earning state that End removes, and a win goes on to Won, which updates the unlock display and
 * signals a reload.
 */
#include "game/race/race_system.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/random.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/material.h"
#include "engine/graphics/virtual_camera.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scene_tweens.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/store/preference_store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/progression/part_look.h"
#include "game/progression/tuning_parts.h"
#include "game/progression/upgrade_levels.h"
#include "game/race/race_result_text.h"
#include "game/race/race_scene_data.h"
#include "game/race/race_setup.h"
#include "game/race/race_tunables.h"
#include "game/world/amount_text.h"
#include "game/world/global_manager.h"
#include "game/world/money_math.h"
#include "toolkit/adapters/analytycs_manager.h"
#include "toolkit/facade/corvo_tool_kit.h"
#include "engine/graphics/sound_cues.h"
#include "game/race/rival_engine_sound.h"

namespace redline {
namespace {

using race::EntryOf;
using race::Required;
using race::SceneDataError;

constexpr std::size_t kPlayerSlot = 0;  // racerSliders
constexpr std::size_t kEnemySlot = 1;
constexpr std::size_t kHalfPrizeText = 0;  // earnMoneyTexts
constexpr std::size_t kPrizeText = 1;
constexpr int kAllBikesShown = 2;  // "LATE_GAME": every bike unlocked and its unlock shown
constexpr int kLastBikeUnlocked = 1;
constexpr const char* kLevelType = "Regular";

tween::TweenManager& Tweens() {
  return Engine::Instance().tweens();
}

template <class T>
T& Single(EcsFilter<T>& filter, std::string_view name) {
  // An empty filter is reported as a scene data fault; when several entities carry the component,
  // the first one is used.
  if (filter.Count() == 0) throw SceneDataError(fmt::format("no entity carries {}", name));
  return filter.template Get<T>(0);
}

// A root pivot's z, tweened in the fixed physics step; the tween dies with the pivot.
tween::Tween TweenPivotZ(Transform& pivot, float endZ, float duration) {
  // Getter and setter look the pivot up through a weak handle on each call, so a call after the
  // pivot is gone reads 0 and writes nothing.
  std::weak_ptr<GameObject> lifetime = pivot.gameObject().weak_from_this();
  auto getter = [lifetime] {
    auto owner = lifetime.lock();
    return owner ? owner->transform().localPosition.z : 0.0f;
  };
  auto setter = [lifetime](const float& z) {
    if (auto owner = lifetime.lock()) owner->transform().localPosition.z = z;
  };
  tween::Tween drive = Tweens().To(getter, setter, endZ, duration);
  drive.SetTarget(&pivot, lifetime).SetUpdate(tween::UpdateType::Fixed);
  return drive;
}

Transform& PutOnRoad(const Bike& bike, Vector3 position, std::string name) {
  // The road bike is a copy, so dressing, turning and finally destroying it leaves the source
  // object as it was. The copy is switched on and turned explicitly, so it does not depend on the
  // source's active flag or present rotation.
  GameObject& copy = bike.gameObject().scene().Instantiate(bike.gameObject());
  copy.SetName(std::move(name));
  copy.SetActive(true);
  Transform& model = copy.transform();
  model.SetPosition(position);
  model.SetRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  return model;
}

// A new empty object behind and above `model`, made its parent in place.
Transform& PutOnPivot(Transform& model, float raceOffsetZ, std::string name) {
  GameObject& pivot = model.gameObject().scene().CreateObject(std::move(name));
  // The wheelies in Start rotate this pivot, so the bike tips about a point raceOffsetZ behind its
  // own origin. For example, a model at z 0 with an offset of 1.5 gets its pivot at z -1.5 and
  // then sits 1.5 ahead of it.
  pivot.transform().SetPosition(model.position() + Vector3{0.0f, race::kPivotHeightAboveBike, -raceOffsetZ});
  model.gameObject().SetParent(&pivot, true);
  return pivot.transform();
}

void PlayState(Transform& bike, int state) {
  // Animator states are named by plain numbers, so bike 4 plays state "4". A bike without an
  // Animator is left as it is.
  if (Animator* animator = bike.gameObject().GetComponentInChildren<Animator>()) animator->Play(std::to_string(state));
}

void SetStanding(Transform& pivot) {
  if (Animator* animator = pivot.gameObject().GetComponentInChildren<Animator>())
    animator->SetBool(race::kStandingBool, true);
}

// The enemy's rider becomes the enemy bike's own suit.
void SwapRider(Transform& enemyModel, const Animator& skin, int enemy) {
  if (Animator* rider = enemyModel.gameObject().GetComponentInChildren<Animator>()) {
    // The rider's whole object is destroyed below. If its Animator sat on the model itself, that
    // would take the bike away too, so such a template is refused.
    if (&rider->gameObject() == &enemyModel.gameObject())
      throw SceneDataError(fmt::format("GameComponent.bikes[{}] carries its rider's Animator on the model itself", enemy));
    enemyModel.gameObject().scene().Destroy(rider->gameObject());
  }
  GameObject& suit = enemyModel.gameObject().scene().Instantiate(skin.gameObject(), &enemyModel.gameObject());
  suit.SetActive(true);
  if (Animator* animator = suit.GetComponent<Animator>()) animator->Play(std::to_string(enemy));
}

void SetLabels(const std::vector<Ref<Text>>& labels, const std::string& text) {
  // An empty list writes nothing, but an unset entry in the list throws.
  for (const Ref<Text>& label : labels) Required(label, "a result time label").text = text;
}

void DestroyObject(const Ref<Transform>& transform) {
  // A reference that is unset or whose object is already gone is passed over, so End can clear up
  // whatever remains.
  if (Transform* object = transform.get()) object->gameObject().scene().Destroy(object->gameObject());
}

}  // namespace

void RaceSystem::Init() {
  // The handlers use these filters without testing them, so Init has to come before the first Run.
  eventFilter = &world->Filter<Ecs::RaceEvent>();
  gameFilter = &world->Filter<Ecs::GameComponent>();
  cameraFilter = &world->Filter<Ecs::CameraComponent>();
  upgradesFilter = &world->Filter<Ecs::UpgradesComponent>();
  earnFilter = &world->Filter<Ecs::EarningMoneyState>();
}

void RaceSystem::Run() {
  using RaceState = GlobalManager::RaceState;
  for (auto entry : *eventFilter) {
    Ecs::RaceEvent& race = entry.Get<Ecs::RaceEvent>();
    // One handler runs per event and frame: a state set by Begin, Start or Driving is acted on at
    // the next Run.
    switch (race.state) {
      case RaceState::Begin:
        Begin(entry, race);
        break;
      case RaceState::Start:
        Start(race);
        break;
      case RaceState::Driving:
        Driving(race);
        break;
      case RaceState::End:
        End(entry, race);
        break;
    }
  }
}

void RaceSystem::Begin(EcsEntity entity, Ecs::RaceEvent& race) {
  // A race is already running, or two were asked for at once.
  if (eventFilter->Count() >= 2) {
    world->DestroyEntity(entity);
    return;
  }
  Ecs::GameComponent& game = Single(*gameFilter, "GameComponent");
  Ecs::CameraComponent& cameras = Single(*cameraFilter, "CameraComponent");
  Ecs::UpgradesComponent& upgrades = Single(*upgradesFilter, "UpgradesComponent");
  const int bike = GlobalManager::GetCurrentBike();
  const int level = GlobalManager::GetCurrentLevel();
  race::RaceSetup setup;
  try {
    setup = race::PrepareRace(game, cameras, upgrades, bike, level);
  } catch (...) {
    world->DestroyEntity(entity);  // a race that cannot run is not retried every frame
    throw;
  }

  setup.garageCamera->SetActive(false);
  VirtualCamera& camera = *setup.raceCamera;
  camera.gameObject().SetActive(true);
  camera.followOffset = race::kRaceCameraFollowOffset;

  // Both bars are emptied here because Start tweens them to 1 from wherever they stand.
  for (Slider* slider : setup.sliders) {
    slider->gameObject().SetActive(true);
    slider->SetValue(0.0f);
  }
  const int prize = GlobalManager::GetWinMoney();
  // Whole-number division drops the odd unit: a prize of 125 shows 62 as its half.
  setup.prizeTexts[kHalfPrizeText]->text = AmountText(prize / 2, kResultAmountDigits);
  setup.prizeTexts[kPrizeText]->text = AmountText(prize, kResultAmountDigits);

  if (toolkit::AnalytycsManager* analytics = toolkit::CorvoToolKit::Instance().analyticsManager()) {
    // The clamp leaves two values: a late game state of -1 gives 0, and any state from 0 up gives
    // 1.
    const int cycle = std::clamp(SaturatingAdd(GlobalManager::GetLateGameState(), 1), 0, 1);
    // Counts races from 1 across the levels: with 3 wins to open a bike, level 2 and progression 1
    // give 3 * 2 + 1 + 1 = 8. The sums and the product saturate, so a huge level cannot wrap to a
    // negative index.
    const int index = SaturatingAdd(
        SaturatingAdd(SaturatingMultiply(GlobalManager::gameSettings.winsToOpen, level),
                      GlobalManager::GetCurrentProgression()),
        1);
    analytics->SendLevelStart(GlobalManager::GetLevelNumber(), cycle, index, kLevelType);
  }

  Scene& scene = setup.environment->scene();
  GameObject& environment = scene.Instantiate(*setup.environment);
  environment.transform().SetPosition(Vector3{0.0f});
  environment.transform().SetRotation(setup.environment->transform().rotation());
  environment.SetActive(true);
  // End finds the copy through this reference and destroys it with the race.
  race.curEnvir = environment.ref();

  Transform& playerModel = PutOnRoad(*setup.playerBike, race::kPlayerRaceBikePosition, "PlayerRaceBike");
  Transform& enemyModel = PutOnRoad(*setup.enemyBike, race::kEnemyRaceBikePosition, "EnemyRaceBike");
  // The enemy's list is indexed by button and has to go through PartOnButton, while the player's
  // tunings are indexed by part number directly. The enemy wears every part its bike offers; the
  // player wears only those recorded as fitted.
  const std::vector<bool>& offered = setup.enemyBike->tuningAvailability;
  for (int button = 0; button < int(offered.size()); ++button)
    if (offered[std::size_t(button)]) DressPart(enemyModel, PartOnButton(button), *setup.enemyPaint);
  for (int part = 0; part < int(upgrades.tunings.size()); ++part)
    if (upgrades.tunings[std::size_t(part)]) DressPart(playerModel, PartType(part), *setup.fittedPaint);

  // The camera targets the model rather than its pivot, which is made further down. Parenting
  // keeps the model in place, so the target does not jump.
  camera.follow = playerModel.ref();
  camera.lookAt = playerModel.ref();
  camera.fieldOfView = race::kRaceStartFieldOfView;
  PlayState(playerModel, bike);
  // The bike models are still roots here; the suit goes under the enemy model and so follows it
  // when that is put on its pivot.
  SwapRider(enemyModel, *setup.enemyRider, setup.enemy);
  StartCountdown(*setup.counter);
  AddRivalEngineSound(enemyModel, setup.enemyBike->engineVoice);
  // Levels past the last environment start again from ambience 0.
  SetAmbience("ambience_race_" + std::to_string(level % race::kEnvironmentCount));

  // The totals are copied into the event, and Start works from these copies, so an upgrade applied
  // during the countdown does not alter this run.
  race.power = PowerLevel(upgrades);
  race.stamina = StaminaLevel(upgrades);
  race.bike = bike;

  // Pivots are placed from the models' positions, so the models must already stand on the road.
  // Start and the wheel spinning both expect the model as child 0 of its pivot.
  Transform& playerPivot = PutOnPivot(playerModel, setup.playerBike->raceOffsetZ, "PlayerRacePivot");
  Transform& enemyPivot = PutOnPivot(enemyModel, setup.enemyBike->raceOffsetZ, "EnemyRacePivot");
  race.playerBike = playerPivot.ref();
  race.enemyBike = enemyPivot.ref();

  // Rolls onto the line during the countdown.
  const float lineZ = playerPivot.localPosition.z;
  // With the line at z 2 and a roll-in of 5, the pivot starts at -3 and is tweened back to 2.
  // Start measures the race distance from the pivot's z at that moment, so the roll-in has to end
  // within the countdown, or two tweens would write the same z.
  playerPivot.localPosition.z = lineZ - race::kRollInDistance;
  TweenPivotZ(playerPivot, lineZ, race::kRollInSeconds).SetEase(tween::Ease::OutQuad);

  race.timer = race::kCountdownSeconds;
  race.state = GlobalManager::RaceState::Start;
}

void RaceSystem::StartCountdown(Text& label) {
  // The callbacks below read the label and the number from the system, so both are set before the
  // sequence is built.
  counter = label.ref();
  count = race::kCountdownFirstCount;
  tween::TweenManager& tweens = Tweens();
  // Dies with the label, so no callback outlives the scene (and this system).
  tween::Sequence countdown = tweens.Sequence();
  countdown.SetTarget(&label, label.weak_from_this());
  countdown.Insert(race::kCountdownFirstFadeAt, TweenFade(tweens, label, 0.0f, race::kCountdownFadeSeconds));
  countdown.AppendCallback([this] { ChangeText(); });
  // The callback above plus one per pass makes kCountdownFirstCount calls in all, so the number
  // lands exactly on 0. From a first count of 3, ChangeText sees 2, 1 and 0, and the last one
  // shows "GO!".
  for (int fade = 1; fade < race::kCountdownFirstCount; ++fade) {
    countdown.Append(TweenFade(tweens, label, 0.0f, race::kCountdownFadeSeconds));
    countdown.AppendCallback([this] { ChangeText(); });
  }
}

void RaceSystem::ChangeText() {
  Text* label = counter.get();
  if (label == nullptr) return;
  --count;
  PlaySound(count == 0 ? "race_go" : "countdown_beep");
  if (count == 0) {
    label->text = "GO!";
    // No fade follows the last callback in the sequence, so "GO!" gets a separate one.
    TweenFade(Tweens(), *label, 0.0f, race::kCountdownFadeSeconds);
  } else {
    label->text = std::to_string(count);
  }
  // The fade that just ended left the label transparent; without this the new text would not be
  // seen.
  label->color = kWhite;
}

void RaceSystem::Start(Ecs::RaceEvent& race) {
  // The frame that brings the timer to 0 or below still returns, so the launch comes one frame
  // later.
  if (race.timer > 0.0f) {
    race.timer -= GameTime().deltaTime;
    return;
  }
  Random& random = Random::Global();
  const int level = GlobalManager::GetCurrentLevel();
  const int upgradesCount = SaturatingAdd(race.power, race.stamina);
  const float base = GlobalManager::GetRaceTime();
  // No run takes less than no time, however far above the demand the bike is.
  const float playerTime = std::max(0.0f, GlobalManager::GetRaceTime(base, upgradesCount));
  // A player who beats the base time by more than the margin meets an enemy a small random gap
  // behind, so a strong bike still gets a close race; otherwise the enemy takes the base time.
  // With a margin of 1 and a base of 12, a player time of 9 and a gap of 0.5 give 9.5, while a
  // player time of 11.5 gives 12.
  const float enemyTime =
      base - playerTime > race::kCloseRaceMargin ? playerTime + random.Range(race::kEnemyGapMin, race::kEnemyGapMax) : base;
  // The enemy's movement and progress bar use this longer time, while the result labels show
  // enemyTime. Driving judges the win by position, so this is the time that counts there.
  const float enemyRun = enemyTime + race::kEnemyExtraRunSeconds;

  Transform& playerPivot = *race.playerBike;
  Transform& enemyPivot = *race.enemyBike;
  // Both pivots travel the same distance from where they stand, so the durations decide who is
  // ahead.
  TweenPivotZ(playerPivot, playerPivot.localPosition.z + race::kRaceDistance, playerTime);
  TweenPivotZ(enemyPivot, enemyPivot.localPosition.z + race::kRaceDistance, enemyRun);

  Ecs::GameComponent& game = Single(*gameFilter, "GameComponent");
  tween::TweenManager& tweens = Tweens();
  // The bars are timed separately from the pivots and fill after a fixed share of each run.
  TweenValue(tweens, Required(game.racerSliders, int(kPlayerSlot), "GameComponent.racerSliders"), 1.0f,
             playerTime * race::kProgressBarShareOfRun);
  TweenValue(tweens, Required(game.racerSliders, int(kEnemySlot), "GameComponent.racerSliders"), 1.0f,
             enemyRun * race::kProgressBarShareOfRun);

  tween::Sequence moves = tweens.Sequence();
  // The player's wheelie and standing pose are kept for runs no longer than the enemy's movement.
  if (playerTime <= enemyRun) {
    const float rise = float(random.Range(race::kPlayerWheelieMinDegrees, race::kPlayerWheelieMaxDegrees + 1));
    moves.Append(DOLocalRotateBy(playerPivot, {-rise, 0.0f, 0.0f}, race::kPlayerWheelieUpSeconds)
                     .SetEase(tween::Ease::InOutQuad));
    // The front comes down by the same angle it went up: -12 degrees and then +12 leave the pivot
    // level again. Drawing a second random angle here would leave the bike tilted.
    moves.Insert(race::kWheelieDownAt, DOLocalRotateBy(playerPivot, {rise, 0.0f, 0.0f}, race::kPlayerWheelieDownSeconds)
                                           .SetEase(tween::Ease::InOutQuad));
    SetStanding(playerPivot);
  }
  // On level 0 the enemy rides without a wheelie. On later levels it does one whether it is
  // winning or losing, with its own random angle and durations.
  if (level > 0) {
    const float rise = float(random.Range(race::kEnemyWheelieMinDegrees, race::kEnemyWheelieMaxDegrees + 1));
    const float up = random.Range(race::kEnemyWheelieUpMinSeconds, race::kEnemyWheelieUpMaxSeconds);
    const float down = random.Range(race::kEnemyWheelieDownMinSeconds, race::kEnemyWheelieDownMaxSeconds);
    tween::Sequence enemyMoves = tweens.Sequence();
    enemyMoves.Append(DOLocalRotateBy(enemyPivot, {-rise, 0.0f, 0.0f}, up).SetEase(tween::Ease::InQuad));
    enemyMoves.Insert(race::kWheelieDownAt,
                      DOLocalRotateBy(enemyPivot, {rise, 0.0f, 0.0f}, down).SetEase(tween::Ease::Linear));
    SetStanding(enemyPivot);
  }
  // The leaning parts are picked by child position under the model, so reordering a bike's
  // children changes what leans. They go into the same sequence as the wheelie, which may hold
  // nothing else when the player is the slower one.
  Transform& playerModel = playerPivot.GetChild(0);
  for (int part = race::kLeaningFirstChild; part <= race::kLeaningLastChild; ++part)
    moves.Insert(race::kLeanAt,
                 DOLocalRotateBy(playerModel.GetChild(part), {-race::kLeanDegrees, 0.0f, 0.0f}, race::kLeanSeconds));

  VirtualCamera& camera = Required(Single(*cameraFilter, "CameraComponent").staticCamera, "CameraComponent.staticCamera");
  // The view widens in proportion to the upgrades, within fixed limits, so very high totals cannot
  // stretch it without end.
  const float wide = std::clamp(float(upgradesCount) * race::kRaceFieldOfViewPerUpgrade + race::kRaceFieldOfViewBase,
                                race::kRaceFieldOfViewMin, race::kRaceFieldOfViewMax);
  tween::Sequence widening = tweens.Sequence();
  // The two steps share the player's run equally: in a 10 second run the view reaches `wide` after
  // 5 seconds and widens further over the other 5.
  widening.Append(TweenFieldOfView(tweens, camera, wide, playerTime * 0.5f));
  widening.Append(TweenFieldOfView(tweens, camera, wide + race::kRaceFieldOfViewWidening, playerTime * 0.5f));

  const double playerShown = race::RoundToHundredths(double(playerTime));
  const double enemyShown = race::RoundToHundredths(double(enemyTime));
  SetLabels(game.playerTimeText, race::SecondsText(playerShown));
  SetLabels(game.enemyTimeText, race::SecondsText(enemyShown));
  // The difference is taken from the rounded times so that the three labels agree. Times of 11.237
  // and 12.004 show as 11.24 and 12, and the difference reads -0.76, where the raw times would
  // give -0.77. The second rounding removes the binary remainder that the subtraction can leave.
  SetLabels(game.differenceTexts, race::DifferenceText(race::RoundToHundredths(playerShown - enemyShown)));

  race.state = GlobalManager::RaceState::Driving;
  // The dyno keeps revving and spins both race bikes' wheels while it exists.
  world->Get<Ecs::EarningMoneyState>(world->NewEntity()) = {.timer = 0.0f, .isRace = true};
}

void RaceSystem::Driving(Ecs::RaceEvent& race) {
  Transform& player = *race.playerBike;
  // Only the player's position ends the drive; the enemy may be ahead or behind at that moment.
  if (player.localPosition.z < race::kRaceDecidedAtZ) return;
  VirtualCamera& camera = Required(Single(*cameraFilter, "CameraComponent").staticCamera, "CameraComponent.staticCamera");
  // With its targets cleared, the camera stops tracking the player while the pivots' tweens can
  // still carry the bikes on.
  camera.follow = {};
  camera.lookAt = {};
  // The comparison is strict, so a dead heat counts as a loss.
  race.isWin = player.localPosition.z > race.enemyBike->localPosition.z;
  PlaySound("whoosh");
  // The timer that ran the countdown is used again for the pause before the result.
  race.timer = race::kResultPauseSeconds;
  race.state = GlobalManager::RaceState::End;
}

void RaceSystem::End(EcsEntity entity, Ecs::RaceEvent& race) {
  if (race.timer > 0.0f) {
    race.timer -= GameTime().deltaTime;
    return;
  }
  // The race is over whatever follows: nothing below can make it end twice.
  const Ecs::RaceEvent ended = race;
  // This ends the life of the component `race` refers to, so everything after it reads the copy.
  world->DestroyEntity(entity);
  // Every earning state is removed, not just the one Start made for the race.
  for (auto earning : *earnFilter) world->DestroyEntity(earning);
  // The bike model and the rider hang under the pivot and go with it.
  DestroyObject(ended.playerBike);
  DestroyObject(ended.enemyBike);
  if (GameObject* environment = ended.curEnvir.get()) environment->scene().Destroy(*environment);

  Ecs::GameComponent& game = Single(*gameFilter, "GameComponent");
  Ecs::CameraComponent& cameras = Single(*cameraFilter, "CameraComponent");
  for (int slot = 0; slot < race::kRaceSlots; ++slot)
    Required(game.racerSliders, slot, "GameComponent.racerSliders").gameObject().SetActive(false);
  Required(cameras.garageCamera, "CameraComponent.garageCamera").gameObject().SetActive(true);
  Required(cameras.staticCamera, "CameraComponent.staticCamera").gameObject().SetActive(false);

  PlaySound(ended.isWin ? "win" : "lose");
  // The outcome commits as one: the race counted, the payout kept until it
  // is collected, and after a win the progress, the prize and an unlock.
  const StoreBatch outcome;
  GlobalManager::KeepUnclaimedPrize(ended.isWin);
  GlobalManager::WinLose(ended.isWin);
  SetAmbience("ambience_garage");
  toolkit::AnalytycsManager* analytics = toolkit::CorvoToolKit::Instance().analyticsManager();
  // A loss leaves here without reaching Won, so neither the enemy reset nor the unlock display
  // below is touched. The store batch is still open and covers both ways out.
  if (!ended.isWin) {
    if (analytics != nullptr) analytics->SendLevelFailed();
    return;
  }
  if (analytics != nullptr) analytics->SendLevelCompleted();
  Won(game);
}

void RaceSystem::Won(Ecs::GameComponent& game) {
  const int level = GlobalManager::GetCurrentLevel();  // before the progress moves on
  GlobalManager::SetCurrentEnemy(0);                   // a new enemy for the next race
  // A result of 0 means this win completed the set needed for the next bike; any other value is
  // how many wins have been collected towards it.
  const int wins = GlobalManager::SetProgressionDone();
  // Read after the progress has moved on, so a change made by that step is already seen.
  const int late = GlobalManager::GetLateGameState();

  RectMask2D& locked = Required(game.lockedMoto, "GameComponent.lockedMoto");
  Image& unlocked = Required(game.unlockedMoto, "GameComponent.unlockedMoto");
  Image& banner = Required(game.winNewMoto, "GameComponent.winNewMoto");
  const int next = level + 1;
  // A save with every bike unlocked but the late game not marked has no next
  // bike to show either.
  if (late == kAllBikesShown || next >= int(game.bikes.size())) {
    locked.gameObject().SetActive(false);
    unlocked.gameObject().SetActive(false);
    banner.gameObject().SetActive(false);
  } else {
    // The banner starts transparent and only the unlock branch fades it in, so after an ordinary
    // win it stays invisible.
    banner.color = Color{1.0f, 1.0f, 1.0f, 0.0f};
    race::LockedPicture(game).sprite = EntryOf(game.lockedBikes, next, "GameComponent.lockedBikes");
    unlocked.sprite = EntryOf(game.unlockedBikes, next, "GameComponent.unlockedBikes");
    const int winsToOpen = GlobalManager::gameSettings.winsToOpen;
    // One win's share of the picture, in whole units: a height of 400 and 3 wins give 133. With
    // winsToOpen at 0 the step is 0, which avoids a division by zero.
    const int step = winsToOpen > 0 ? race::kLockedPictureHeight / winsToOpen : 0;
    tween::TweenManager& tweens = Tweens();
    if (wins == 0) {
      // The last unlock is shown this once; from the next win on, the branch above hides the three
      // pictures.
      if (late == kLastBikeUnlocked) GlobalManager::SetLateGameState(kAllBikesShown);
      PlaySound("bike_unlock");
      Required(game.motoButtons, race::kNextBikeButton, "GameComponent.motoButtons").SetActive(true);
      // The earlier wins have uncovered all but the last share, so the reveal starts one step
      // short of the full picture and runs to no padding.
      locked.padding = Vector4{0.0f, 0.0f, 0.0f, float(step)};
      tween::Sequence unlock = tweens.Sequence();
      unlock.Append(TweenPadding(tweens, locked, Vector4{0.0f}, race::kRevealSeconds));
      // Inserted steps start at their own times from the sequence's beginning, so the punch and
      // the banner can overlap the reveal.
      unlock.Insert(race::kUnlockPunchAt, DOPunchScale(locked.gameObject().transform(), race::kUnlockPunch,
                                                       race::kUnlockPunchSeconds, race::kUnlockPunchVibrato,
                                                       race::kUnlockPunchElasticity));
      unlock.Insert(race::kBannerFadeAt, TweenFade(tweens, banner, 1.0f, race::kBannerFadeSeconds));
      world->Get<Ecs::ChangeBikeEvent>(world->NewEntity()).isPlus = true;  // the new bike onto the dyno
    } else {
      // The padding shrinks by one step per win. With a height of 400 and a step of 133, the first
      // win moves it from 400 to 267 and the second from 267 to 134.
      const auto hidden = [&](int collected) {
        return Vector4{0.0f, 0.0f, 0.0f, float(race::kLockedPictureHeight - step * collected)};
      };
      // The mask is first set to the state after the previous win, so the tween shows just the
      // share this win added.
      locked.padding = hidden(wins - 1);
      TweenPadding(tweens, locked, hidden(wins), race::kRevealSeconds);
    }
  }
  world->Get<Ecs::InitEvent>(world->NewEntity());  // the upgrade and tuning panels reload
}

}  // namespace redline
