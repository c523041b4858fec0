#pragma once
// The scene object through which the game's buttons reach the entity world:
// each operation turns a press into a request entity for the systems. The
// world arrives through GlobalManager::OnWorldLoaded; a press before that
// (or after the world is gone) raises nothing.
//
// It also runs the reward of a finished race: after a win an arrow swings
// over the roulette dial and the advert collect shows the multiplied prize
// (x2..x5 by the arrow's angle); the plain collect pays the prize, or half
// of it after a loss. And it starts the timed boosts that adverts grant.
#include <vector>

#include "engine/core/routines.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/world/game_enums.h"

namespace redline {

class EcsWorld;

class EventManager : public BehaviourOf<EventManager> {
 public:
  // How long a pressed upgrade button's logo shakes, in seconds.
  static constexpr float kButtonShakeSeconds = 0.25f;
  // The rewarded advert of the multiplied prize.
  static constexpr const char* kRouletteAdPlacement = "roulette_money";

  // Set by the scene: the roulette's arrow (its parent unrotated), the two
  // labels of the advert collect, and the angles in degrees that divide the
  // dial (entries 0..2, descending).
  Ref<Transform> movingArrow;
  Ref<Text> countText;
  Ref<Text> multiplierText;
  std::vector<float> arrowRotations;
  // The advert collect: pressable only while a rewarded advert can be shown.
  Ref<Button> rouletteAdButton;

  // The roulette's state. `count`: what the advert collect pays, set by the
  // turning roulette and by the plain collect only.
  int count = 0;
  int moneyForWin = 0;  // the prize of the race just finished
  bool rouletteRotating = false;
  bool isRaceWon = false;
  bool ableTakeMoney = true;  // false for a moment after each collect
  tween::Sequence s;          // the arrow's swing

  // Listens for the world, the boosts and the end of races.
  void Awake() override;
  // The advert collect follows whether an advert is ready.
  void Update() override;
  void OnDestroy() override;

  void LoadWorld(EcsWorld& world);

  // An upgrade button calls both: the request to buy (UpgradeType value)...
  void Upgrade(int type);
  // ...and the shake of its logo, which the purchase check withdraws when the
  // wallet falls short.
  void Upgrade(Transform& logo);
  // The race button: a race request, every field zero (state Begin).
  void StartRace();
  // A part button: the PartType value of the part it sells.
  void Tune(int type);
  // The paging buttons: true for the next bike, false for the previous one.
  void ChangeBike(bool isPlus);
  // A collect button of a result screen. isRv: the multiplied prize shown,
  // paid when the advert's reward comes; otherwise the prize after a win,
  // half of it after a loss. Returns whether the collect was accepted (the
  // result screen may lead on); an ignored one changes nothing. Ignored for
  // a second after an accepted collect; an advert collect whose advert cannot
  // be shown stops the roulette and leaves the plain collect to be taken.
  bool TakeMoney(bool isRv);
  // The start bonus of the settings, without coins.
  void TakeStartMoney();
  // A boost of `type` for its full time, beside any of its kind still running.
  void Boost(BoostType type);

  // The end of a race: the prize is read; after a win the roulette turns.
  void StartRoulette(bool isWin);
  // The coins into the wallet and `count` onto it.
  void RecieveMoney();
  // The collect lock reopens.
  void AbleTakeMoney();

 private:
  int tickedMultiplier_ = 0;  // the band the arrow was last on; 0: none yet
  // The dial's multiplier at the arrow's world angle about z (0..360 degrees).
  int MultiplierAt(float zDegrees) const;
  template <class T>
  void Raise(const T& request);
  void StopRoulette();
  // Closes the collect lock for its second.
  void LockCollects();
  // The advert collect once the lock is open: whether its advert was shown.
  bool TakeMoneyByAdvert();
  void ShowMultiplier();
  Routine MovingArrow();

  EcsWorld* _world = nullptr;
  RoutineId arrowRoutine_ = 0;
};

}  // namespace redline
