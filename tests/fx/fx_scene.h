#pragma once
// A small game scene for the effect system: one effect target converted from
// its providers (money text, fire, sparks and coin templates, an audio source
// with the tuning clip), a coin layer with the wallet label at the coins'
// destination, an upgrade button with its logo and a tuning part, and the
// real controller running FXSystem (plus any probe systems a test adds).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/audio_source.h"
#include "engine/graphics/particle_system.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_builder.h"
#include "game/fx/fx_system.h"
#include "game/world/ecs_game_controller.h"
#include "game/world/event_components.h"
#include "game/world/global_manager.h"
#include "game/world/providers.h"

namespace redline::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

class FxScene {
 public:
  // Systems besides FXSystem, placed by the schedule (e.g. a probe that raises requests).
  using ExtraSystems = std::function<std::vector<ScheduledSystem>()>;

  explicit FxScene(std::uint64_t seed = 7, ExtraSystems extra = {}, int targets = 1)
      : engine_(EngineConfig{true, seed}) {
    GlobalManager::ResetEvents();
    engine_.LoadScene("Game", [&](Scene& scene) { Build(scene, std::move(extra), targets); });
    Frames(1);  // the controller starts: conversion and system init
  }
  ~FxScene() { GlobalManager::ResetEvents(); }
  FxScene(const FxScene&) = delete;
  FxScene& operator=(const FxScene&) = delete;

  Engine& engine() { return engine_; }
  Scene& scene() { return engine_.scene(); }
  EcsWorld& world() { return *controller_->world; }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.Frame(kFrame);
  }
  // Frames covering `seconds` of game time, the current frame included.
  void Seconds(float seconds) { Frames(FramesFor(seconds)); }
  static int FramesFor(float seconds) { return int(seconds * 60.0f + 0.5f); }

  EcsEntity Raise(const Ecs::FXEvent& request) {
    EcsEntity entity = world().NewEntity();
    world().Get<Ecs::FXEvent>(entity) = request;
    return entity;
  }
  std::size_t PendingRequests() { return world().Filter<Ecs::FXEvent>().Count(); }

  // Objects named `name` among `parent`'s children (the scene's roots when null).
  std::vector<GameObject*> Named(const std::string& name, GameObject* parent = nullptr) {
    std::vector<GameObject*> found;
    auto take = [&](const std::vector<std::shared_ptr<GameObject>>& list) {
      for (const auto& object : list)
        if (object->name() == name && !object->IsDestroyPending()) found.push_back(object.get());
    };
    take(parent ? parent->children() : scene().roots());
    return found;
  }

  GameObject* target = nullptr;     // the effect target (money texts go under it)
  GameObject* coinLayer = nullptr;  // uiFxParent
  GameObject* wallet = nullptr;     // the money label the coins fly into
  GameObject* button = nullptr;     // an upgrade button ...
  GameObject* logo = nullptr;       // ... and the logo a shake request names
  GameObject* part = nullptr;       // a tuning part on the bike
  GameObject* fireTemplate = nullptr;
  GameObject* sparksTemplate = nullptr;
  GameObject* coinTemplate = nullptr;
  GameObject* moneyTextTemplate = nullptr;
  AudioSource* audio = nullptr;
  AudioClip tuningClip{"tuning", 0.4f};

  static constexpr Vector3 kTargetPosition{0.0f, 1.5f, 2.0f};
  static constexpr Vector3 kFireEuler{-90.0f, 0.0f, 0.0f};
  static constexpr Vector3 kSparksEuler{0.0f, 45.0f, 0.0f};

 private:
  void Build(Scene& scene, ExtraSystems extra, int targets) {
    // Templates live under an inactive holder, so only their copies show.
    GameObject& templates = scene.CreateObject("Templates");
    templates.SetActive(false);
    moneyTextTemplate = &ui::AddLabel(templates, "MoneyTextFX", {}, "$0").gameObject();
    moneyTextTemplate->transform().localScale = Vector3(0.01f);
    fireTemplate = &templates.CreateChild("FireFX");
    fireTemplate->AddComponent<ParticleSystem>().playOnAwake = true;
    fireTemplate->transform().SetLocalEulerAngles(kFireEuler);
    fireTemplate->transform().localPosition = {5.0f, 5.0f, 5.0f};
    sparksTemplate = &templates.CreateChild("SparksFX");
    sparksTemplate->AddComponent<ParticleSystem>().playOnAwake = true;
    sparksTemplate->transform().SetLocalEulerAngles(kSparksEuler);
    sparksTemplate->transform().localScale = Vector3(3.0f);
    coinTemplate = &ui::AddPicture(templates, "CoinFX", {}, "coin").gameObject();
    coinTemplate->transform().localPosition = {10.0f, 20.0f, 0.0f};

    GameObject& canvas = ui::AddCanvas(scene, "FxCanvas");
    coinLayer = &ui::AddRect(canvas, "CoinLayer", {});
    wallet = &ui::AddLabel(*coinLayer, "MoneyText", {}, "0").gameObject();
    wallet->transform().localPosition = FXSystem::kCoinsTarget;

    button = &ui::AddRect(canvas, "UpgradeStaminaButton", {});
    logo = &ui::AddPicture(*button, "Logo", {}, "icon_stamina").gameObject();
    logo->transform().localPosition = {-40.0f, 0.0f, 0.0f};

    GameObject& bike = scene.CreateObject("Bike");
    bike.transform().localPosition = {1.0f, 0.0f, -3.0f};
    part = &bike.CreateChild("Exhaust");
    part->transform().localPosition = {0.5f, 0.8f, -1.0f};
    part->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    part->transform().localScale = Vector3(2.0f);

    for (int i = 0; i < targets; ++i) {
      GameObject& fxTarget = scene.CreateObject(i == 0 ? "FxTarget" : "FxTarget" + std::to_string(i));
      fxTarget.transform().localPosition = kTargetPosition;
      fxTarget.AddComponent<ConvertToEntity>();
      AudioSource& source = fxTarget.AddComponent<AudioSource>();
      Ecs::FXComponent& fx = fxTarget.AddComponent<FXProvider>().value;
      fx.moneyTextFX = moneyTextTemplate->GetComponent<Text>()->ref();
      fx.fireFX = fireTemplate->ref();
      fx.sparksFX = sparksTemplate->ref();
      fx.moneyCoinFX = coinTemplate->ref();
      fx.uiFxParent = coinLayer->transform().ref();
      fx.audioSource = source.ref();
      fx.tuningSoundFX = std::make_shared<const AudioClip>(tuningClip);
      fxTarget.AddComponent<TransformProvider>().value.transform = fxTarget.transform().ref();
      if (i == 0) {
        target = &fxTarget;
        audio = &source;
      }
    }

    controller_ = &scene.CreateObject("ECSGameController").AddComponent<ECSGameController>();
    controller_->makeSystems = [extra = std::move(extra)] {
      std::vector<ScheduledSystem> systems = extra ? extra() : std::vector<ScheduledSystem>{};
      systems.push_back({GameSystemId::FXSystem, std::make_unique<FXSystem>()});
      return systems;
    };
  }

  Engine engine_;
  ECSGameController* controller_ = nullptr;
};

}  // namespace redline::testing
