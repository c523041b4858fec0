#pragma once
// The garage part of the game scene: the set with its dyno, the bike
// catalogue and the saved bike on the dyno, the cameras, the gauge and
// readouts, the wallet with its money manager, the upgrade panel's price
// labels and the effect templates, wired into the provider objects before
// they become entities. Every object a script reaches has its stable name
// (MoneyText, SpeedText, GearText, RpmText, StaminaCostText, PowerCostText,
// IncomeCostText, TopSpeedText, Accel0to60Text, Accel60to120Text,
// MainScreen).
#include "engine/scene/scene.h"

namespace redline {

struct GarageProviders {
  GameObject& player;    // PlayerTag, Transform and Sound providers
  GameObject& fxTarget;  // FX and Transform providers
  GameObject& wallet;    // Money provider
  GameObject& upgrades;  // Upgrades provider
  GameObject& game;      // Game provider: the bike catalogue
  GameObject& cameras;   // Camera provider
};

void BuildGarage(Scene& scene, const GarageProviders& providers);

}  // namespace redline
