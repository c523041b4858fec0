#pragma once
// Switches the garage's screens. Today: the garage (main) screen and the
// tuning screen with its part buttons; the race and result screens, the boost
// offers, the hints and the sound button join later.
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

  void OpenScreen(ScreenType type);
  // Back to the garage from the tuning screen.
  void OpenMainScreen();
  // The tuning screen: the part buttons the wallet can pay are pressable.
  void OpenTuning();
};

}  // namespace redline
