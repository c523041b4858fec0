#include "game/progression/bikes_system.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/graphics/animator.h"
#include "engine/graphics/virtual_camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/progression/dyno_placement.h"
#include "game/world/event_components.h"
#include "game/world/global_manager.h"

namespace redline {
namespace {

constexpr std::size_t kPreviousButton = 0;
constexpr std::size_t kNextButton = 1;

// The highest bike the player may have on the dyno: unlocked and in the list.
int LastSelectable(const Ecs::GameComponent& game, int level) {
  return std::min(level, int(game.bikes.size()) - 1);
}

// Paging buttons the scene has not wired are skipped.
GameObject* PagingButton(const Ecs::GameComponent& game, std::size_t which) {
  return which < game.motoButtons.size() ? game.motoButtons[which].get() : nullptr;
}

// Bike numbers shown to the player count from 1, so the previous button
// names the bike before the current one and the next button the one after.
void LabelPagingButtons(const Ecs::GameComponent& game) {
  const int labels[] = {game.currentBike, game.currentBike + 2};
  for (std::size_t which : {kPreviousButton, kNextButton}) {
    GameObject* button = PagingButton(game, which);
    if (button == nullptr) continue;
    if (Text* label = button->GetComponentInChildren<Text>(true))
      label->text = fmt::format("MOTO {0}", labels[which]);
  }
}

void ShowPagingButton(const Ecs::GameComponent& game, std::size_t which, bool shown) {
  if (GameObject* button = PagingButton(game, which)) button->SetActive(shown);
}

bool IsLastBike(const Ecs::GameComponent& game) {
  return game.currentBike == int(game.bikes.size()) - 1;
}

// The tuning screen offers only the parts this bike has; a button past the
// bike's flags offers nothing.
void OfferParts(const Ecs::GameComponent& game, const Bike& bike) {
  Transform* parts = game.contentParent.get();
  if (parts == nullptr) return;
  for (int i = 0; i < parts->childCount(); ++i) {
    const auto flag = static_cast<std::size_t>(i);
    parts->GetChild(i).gameObject().SetActive(flag < bike.tuningAvailability.size() &&
                                              bike.tuningAvailability[flag]);
  }
}

void PlayBikeState(Animator* animator, int bike) {
  if (animator != nullptr) animator->Play(std::to_string(bike));
}

}  // namespace

void BikesSystem::Init() {
  for (auto entry : world->Filter<Ecs::GameComponent>()) {
    Ecs::GameComponent& game = entry.Get<Ecs::GameComponent>();
    // The saved bike is repaired into the unlocked ones when it is read.
    game.currentBike = GlobalManager::GetCurrentBike();
    const int level = GlobalManager::GetCurrentLevel();
    if (game.currentBike == 0) ShowPagingButton(game, kPreviousButton, false);
    if (game.currentBike == level || IsLastBike(game)) ShowPagingButton(game, kNextButton, false);
    LabelPagingButtons(game);

    // A fresh copy replaces the one the scene was built with; the tuning
    // system's init, later in this pass, dresses its fitted parts.
    const Bike& bike = *game.bikes.at(static_cast<std::size_t>(game.currentBike));
    PlayBikeState(SetBike(bike), game.currentBike);
    OfferParts(game, bike);
  }
}

void BikesSystem::Run() {
  // Raised in an earlier frame (by this system or the race) and seen by the
  // upgrade and tuning systems since.
  for (auto entry : world->Filter<Ecs::InitEvent>()) world->DestroyEntity(entry);

  for (auto entry : world->Filter<Ecs::ChangeBikeEvent>()) {
    const bool isPlus = entry.Get<Ecs::ChangeBikeEvent>().isPlus;
    for (auto gameEntry : world->Filter<Ecs::GameComponent>())
      ChangeBike(gameEntry.Get<Ecs::GameComponent>(), isPlus);
    world->DestroyEntity(entry);
  }
}

void BikesSystem::ChangeBike(Ecs::GameComponent& game, bool isPlus) {
  // The request carries no bound: the buttons hide at the ends, and a request
  // that would leave the unlocked bikes must not put a locked one on the dyno.
  const int wanted = game.currentBike + (isPlus ? 1 : -1);
  if (wanted < 0 || wanted > LastSelectable(game, GlobalManager::GetCurrentLevel())) return;
  game.currentBike = wanted;

  const Bike& bike = *game.bikes[static_cast<std::size_t>(game.currentBike)];
  PlayBikeState(SetBike(bike), game.currentBike);
  OfferParts(game, bike);
  const int level = GlobalManager::GetCurrentLevel();
  GlobalManager::SetCurrentBike(game.currentBike);
  world->Get<Ecs::InitEvent>(world->NewEntity());
  LabelPagingButtons(game);
  ShowPagingButton(game, kPreviousButton, game.currentBike != 0);
  ShowPagingButton(game, kNextButton, !IsLastBike(game) && game.currentBike != level);
  // Redraws the wallet and the prices, which are the new bike's by then.
  world->Get<Ecs::AddMoneyEvent>(world->NewEntity()) = {.count = 0, .pos = Vector3(0.0f)};
}

Animator* BikesSystem::SetBike(const Bike& bikeTemplate) {
  auto& players = world->Filter<Ecs::PlayerTag, Ecs::TransformComponent, Ecs::BikeSoundComponent>();
  if (players.Count() == 0) return nullptr;
  Ecs::PlayerTag& player = players.Get<Ecs::PlayerTag>(0);
  Transform& mount = *players.Get<Ecs::TransformComponent>(0).transform;
  Transform& model = PlaceBikeOnDyno(mount.gameObject().scene(), mount, bikeTemplate, player);
  for (auto entry : world->Filter<Ecs::CameraComponent>()) {
    VirtualCamera* camera = entry.Get<Ecs::CameraComponent>().garageCamera.get();
    if (camera == nullptr) continue;
    camera->follow = model.ref();
    camera->lookAt = model.ref();
  }
  return model.gameObject().GetComponentInChildren<Animator>();
}

}  // namespace redline
