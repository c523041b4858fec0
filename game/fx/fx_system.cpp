#include "game/fx/fx_system.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/graphics/audio_source.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scene_tweens.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/world/global_manager.h"
#include "engine/graphics/sound_cues.h"

namespace redline {
namespace {

using FXType = GlobalManager::FXType;

constexpr float kDestroyMargin = 0.1f;  // effect objects outlive their animation by this much
constexpr float kMoneyTextRise = 2.0f;
constexpr Vector3 kShakePunch{0.7f, 0.7f, 0.7f};
constexpr float kShakeDuration = 0.25f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeElasticity = 1.0f;
constexpr int kCoinMinX = -150, kCoinMaxXExclusive = 150;
constexpr int kCoinMinY = -180, kCoinMaxYExclusive = 180;
constexpr float kCoinDrop = 320.0f;  // coins start below the middle of the layer
constexpr float kCoinGrowTime = 0.3f;
constexpr float kCoinFlyTime = 0.6f;
constexpr float kCoinLifetime = 1.0f;

Scene& CurrentScene() {
  return Engine::Instance().scene();
}

// Tweens only the world Y, so the other axes stay wherever they are.
void TweenWorldY(Transform& transform, float endY, float duration) {
  Engine::Instance()
      .tweens()
      .To([&transform] { return transform.position().y; },
          [&transform](float y) {
            Vector3 position = transform.position();
            position.y = y;
            transform.SetPosition(position);
          },
          endY, duration)
      .SetEase(tween::Ease::OutQuad)
      .SetTarget(&transform, transform.ref().weak());
}

// A copy of `original` as a root object at the original's own world rotation.
GameObject& CopyAt(const GameObject& original, Vector3 worldPosition) {
  GameObject& copy = CurrentScene().Instantiate(original);
  copy.transform().SetPosition(worldPosition);
  copy.transform().SetRotation(original.transform().rotation());
  return copy;
}

// A request that names a transform which is gone cannot be carried out; it is
// dropped with one line instead of failing the whole step every frame.
Transform* RequestTransform(const Ecs::FXEvent& request, const char* effect) {
  Transform* transform = request.transform.get();
  if (!transform)
    log::Error("FXSystem: {} request skipped: its transform is not set or has been destroyed", effect);
  return transform;
}

}  // namespace

void FXSystem::Run() {
  auto& targets = world->Filter<Ecs::FXComponent, Ecs::TransformComponent>();
  for (auto request : world->Filter<Ecs::FXEvent>()) {
    const Ecs::FXEvent& event = request.Get<Ecs::FXEvent>();
    // An effect that cannot be carried out (a template or clip missing from
    // the scene) costs only itself: left in the world it would fail again
    // every frame and hold back every request behind it.
    for (auto target : targets) {
      try {
        CarryOut(event, target.Get<Ecs::FXComponent>(), target.Get<Ecs::TransformComponent>());
      } catch (const std::exception& error) {
        log::Error("FXSystem: effect request of type {} dropped: {}", static_cast<int>(event.type), error.what());
      }
    }
    world->DestroyEntity(request);
  }
}

void FXSystem::CarryOut(const Ecs::FXEvent& request, const Ecs::FXComponent& fx,
                        const Ecs::TransformComponent& target) {
  switch (request.type) {
    case FXType::AddMoney:
      AddMoney(request, fx, target);
      break;
    case FXType::ChangeGear:
      ChangeGear(request, fx);
      break;
    case FXType::ButtonShake:
      ButtonShake(request);
      break;
    case FXType::Coins:
      Coins(request, fx);
      break;
    case FXType::Sparks:
      Sparks(request, fx);
      break;
  }
}

void FXSystem::AddMoney(const Ecs::FXEvent& request, const Ecs::FXComponent& fx,
                        const Ecs::TransformComponent& target) {
  GameObject& copy =
      CurrentScene().Instantiate(fx.moneyTextFX->gameObject(), &target.transform->gameObject());
  Transform& transform = copy.transform();
  transform.SetPosition(request.pos);
  Text* text = copy.GetComponent<Text>();
  if (!text)
    throw std::runtime_error("FXComponent.moneyTextFX: the copy of \"" + copy.name() + "\" has no Text");
  text->text = fmt::format("${0}", request.count);
  TweenWorldY(transform, transform.position().y + kMoneyTextRise, request.timer);
  CurrentScene().Destroy(copy, request.timer + kDestroyMargin);
}

void FXSystem::ChangeGear(const Ecs::FXEvent& request, const Ecs::FXComponent& fx) {
  GameObject& fire = CopyAt(*fx.fireFX, request.pos);
  CurrentScene().Destroy(fire, request.timer + kDestroyMargin);
}

void FXSystem::ButtonShake(const Ecs::FXEvent& request) {
  Transform* button = RequestTransform(request, "ButtonShake");
  if (!button) return;
  // A shake still running would otherwise leave the button at whatever scale
  // it had reached when the next punch read its start value.
  Engine::Instance().tweens().Complete(button, /*withCallbacks=*/false);
  button->localScale = Vector3(1.0f);
  DOPunchScale(*button, kShakePunch, kShakeDuration, kShakeVibrato, kShakeElasticity);
}

void FXSystem::Coins(const Ecs::FXEvent& request, const Ecs::FXComponent& fx) {
  const int coins = CoinsFor(request.count);
  if (coins == 0) return;
  const GameObject& coinTemplate = *fx.moneyCoinFX;
  GameObject& layer = fx.uiFxParent->gameObject();
  Scene& scene = CurrentScene();
  Random& random = Engine::Instance().random();
  // A coin is made at the origin with no rotation and then attached keeping
  // its world rotation; its position and scale are set afresh below. Made
  // straight under the layer with that rotation, it skips a re-parenting,
  // which matters when thousands come at once.
  const Quaternion keptRotation = glm::inverse(layer.transform().rotation());
  for (int i = 0; i < coins; ++i) {
    GameObject& coin = scene.Instantiate(coinTemplate, &layer);
    Transform& transform = coin.transform();
    transform.localRotation = keptRotation;
    const int x = random.Range(kCoinMinX, kCoinMaxXExclusive);
    const int y = random.Range(kCoinMinY, kCoinMaxYExclusive);
    transform.localPosition = Vector3(float(x), float(y) - kCoinDrop, 0.0f);
    transform.localScale = Vector3(0.0f);
    Engine::Instance()
        .tweens()
        .Sequence()
        .Append(DOScale(transform, Vector3(1.0f), kCoinGrowTime))
        .Append(DOLocalMove(transform, kCoinsTarget, kCoinFlyTime))
        // The object's own weak handle: the same lifetime as transform.ref()
        // without a Ref's extra reference counts.
        .SetTarget(&transform, coin.weak_from_this());
    scene.Destroy(coin, kCoinLifetime);
  }
  Engine::Instance().tweens().DelayedCall(kCoinGrowTime + kCoinFlyTime, [] { PlaySound("coins_landing"); });
}

void FXSystem::Sparks(const Ecs::FXEvent& request, const Ecs::FXComponent& fx) {
  Transform* part = RequestTransform(request, "Sparks");
  if (!part) return;
  if (!fx.tuningSoundFX) throw std::runtime_error("FXComponent.tuningSoundFX: no audio clip is set");
  fx.audioSource->PlayOneShot(*fx.tuningSoundFX);
  GameObject& sparks = CopyAt(*fx.sparksFX, part->position());
  sparks.SetParent(&part->gameObject(), /*keepWorld=*/true);
  sparks.transform().localPosition = Vector3(0.0f);
  sparks.transform().localScale = Vector3(1.0f);
  CurrentScene().Destroy(sparks, request.timer + kDestroyMargin);
}

}  // namespace redline
