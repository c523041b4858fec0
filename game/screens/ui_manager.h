#pragma once
// Switches the game's screens: the garage (main) screen with the race
// screen's controls, the race layout, the result screens and the way back,
// and the tuning screen with its part buttons. The boost offers, the stage
// strip, the hints and the sound button join later.
#include <array>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/screens/screen_type.h"

namespace redline {

class GameObject;
class MoneyManager;
class VirtualCamera;

class UIManager : public BehaviourOf<UIManager> {
 public:
  // Indexed by ScreenType; a screen the scene does not have yet stays empty.
  std::array<Ref<GameObject>, kScreenTypeCount> uiScreens;
  Ref<GameObject> upgradesCanvas;
  Ref<GameObject> staminaCanvas;
  Ref<GameObject> moneyCanvas;
  Ref<GameObject> garageCamera;
  Ref<GameObject> tuningCamera;  // none yet: the garage camera stays on
  Ref<MoneyManager> moneyManager;
  Ref<Transform> contentParent;  // the nine part buttons of the tuning screen
  bool isRaceOn = false;          // the race layout is shown

  // Listens for the end of races.
  void Awake() override;

  void OpenScreen(ScreenType type);
  // 0: the race starts (the race layout, once); 1: won, 2: lost (the result
  // screen, and the layout back).
  void Race(int type);
  // From a result screen: the wallet at once, the garage a second later.
  void OpenMenu(bool isRoulette);
  // Back to the garage from the tuning screen.
  void OpenMainScreen();
  // The tuning screen: the part buttons the wallet can pay are pressable.
  void OpenTuning();

 private:
  void EndRace(bool isWin);
  // The result screens' buttons show a moment after the result.
  void EndAnimScreen();
  void EnableButtons();
  GameObject* ResultButtons(ScreenType type) const;
};

}  // namespace redline
