#pragma once
// Owns the current bike's upgrade levels while the scene runs. It loads them
// from the bike's saved record (at start and on every reload signal), applies
// upgrade requests (raise the level, charge the price unless granted by an
// advert, save the whole record), and keeps the upgrade panel current: each
// visible upgrade's "LEVEL n" label, its segmented level bar and the price of
// its next level, the race-difficulty word with its badge colour, and the
// bike's income per earning tick.
//
// Runs right after UpgradeCheckSystem (which parks requests the wallet cannot
// pay in state 1) and before AddMoneySystem (which applies the charge and
// redraws the price labels), so a press is checked, applied and charged in
// one frame. A panel widget that is not set (or is gone) is not drawn; the
// levels, prices, income and save are kept all the same.
#include <array>

#include "engine/ecs/ecs.h"
#include "engine/scene/ref.h"
#include "game/world/components.h"
#include "game/world/event_components.h"
#include "game/world/game_settings.h"

namespace redline {

class Image;
class RectMask2D;
class Text;

class UpgradeSystem : public IEcsSystem {
 public:
  using Levels = std::array<int, GameSettings::kUpgradeTypeCount>;

  void Init() override;
  void Run() override;

  // Reloads the levels, prices, income and panel from the current bike's record.
  void InitEvent();
  // The difficulty word and badge colour for a bike whose race readiness is `total`.
  void SetRaceDifficultyText(int total, const Ref<Text>& label, const Ref<Image>& badge);
  // The level bar of one upgrade: five segments, full at 5, empty again at 6.
  void SetMask(int level, const Ref<RectMask2D>& mask);
  // Every player's money per earning tick, from the income levels in `upgrades`.
  void SetIncomeMoney(const Levels& upgrades);

 private:
  void Reload(Ecs::UpgradesComponent& panel);
  void Apply(const Ecs::UpgradeEvent& request, Ecs::UpgradesComponent& panel);
  // The label and bar of visible upgrade `type`, as its level now stands.
  void DrawLevel(const Ecs::UpgradesComponent& panel, int type);
};

}  // namespace redline
