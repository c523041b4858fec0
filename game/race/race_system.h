#pragma once
// The drag race. A race is one RaceEvent entity, raised by the race button in
// state Begin; this system takes it through
//
//   Begin    (one run) switches to the race camera, puts the level's track,
//            the player's bike and the enemy's bike on the road, each under a
//            race pivot, and starts the countdown ("3", "2", "1", "GO!")
//   Start    (4.5 s) the countdown; then the result is decided from the
//            upgrades (the player's time, the enemy's time), both pivots are
//            driven down the road by tweens of those durations, and the
//            result screens' times are written
//   Driving  until the player's pivot passes the line where the winner is read
//   End      (0.3 s) back to the garage camera; the result is raised
//            (GlobalManager::WinLose), reported to the analytics, and a win
//            moves the progress on and shows the next bike's picture being
//            revealed (or unlocked)
//
// and destroys it. A second race request while one exists (or two at once) is
// destroyed unseen. The scene data a race needs is checked when it begins; a
// fault (race_scene_data.h) ends the run step with an error naming the field,
// and the request is dropped.
#include "engine/ecs/ecs.h"
#include "engine/scene/ref.h"
#include "game/world/components.h"
#include "game/world/event_components.h"

namespace redline {

class Text;

class RaceSystem : public IEcsSystem {
 public:
  void Init() override;
  void Run() override;

  // Completion of each countdown fade: counts down and shows the next value,
  // or "GO!" (fading out) after "1".
  void ChangeText();

  EcsFilter<Ecs::RaceEvent>* eventFilter = nullptr;
  EcsFilter<Ecs::GameComponent>* gameFilter = nullptr;
  EcsFilter<Ecs::CameraComponent>* cameraFilter = nullptr;
  EcsFilter<Ecs::UpgradesComponent>* upgradesFilter = nullptr;
  EcsFilter<Ecs::EarningMoneyState>* earnFilter = nullptr;
  // The countdown label of the running race, and the value it counts from.
  Ref<Text> counter;
  int count = 0;

 private:
  void Begin(EcsEntity entity, Ecs::RaceEvent& race);
  void Start(Ecs::RaceEvent& race);
  void Driving(Ecs::RaceEvent& race);
  void End(EcsEntity entity, Ecs::RaceEvent& race);
  // The bookkeeping and the win screen's bike picture after a won race.
  void Won(Ecs::GameComponent& game);
  void StartCountdown(Text& label);
};

}  // namespace redline
