#include "game/scenes/garage_fx.h"

#include <memory>

#include "engine/graphics/audio_clip.h"
#include "engine/graphics/audio_source.h"
#include "engine/graphics/particle_system.h"
#include "engine/ui/ui_builder.h"
#include "game/scenes/garage_palette.h"

namespace redline {
namespace {

// Copies are made at the effect's place with the template's rotation and
// never told to play: they start by themselves.
ParticleSystem& Particles(GameObject& templates, std::string name, Vector3 eulerDegrees) {
  GameObject& object = templates.CreateChild(std::move(name));
  object.transform().SetLocalEulerAngles(eulerDegrees);
  auto& particles = object.AddComponent<ParticleSystem>();
  particles.playOnAwake = true;
  particles.looping = false;
  return particles;
}

}  // namespace

void BuildEffectTemplates(Scene& scene, GameObject& fxTarget, Transform& coinLayer, Ecs::FXComponent& fx) {
  GameObject& templates = scene.CreateObject("FxTemplates");
  templates.SetActive(false);

  Text& money = ui::AddLabel(templates, "MoneyTextTemplate", ui::Centred({}, {320.0f, 90.0f}), "",
                             {.fontSize = 64, .color = palette::kMoneyGreen});
  fx.moneyTextFX = money.ref();

  // A short burst out of the exhaust, backwards and a little up: hot orange
  // fading out within a quarter of a second.
  ParticleSystem& fire = Particles(templates, "FireTemplate", {-8.0f, 180.0f, 0.0f});
  fire.duration = 0.18f;
  fire.emissionRate = 160.0f;
  fire.startColor = {1.0f, 0.62f, 0.12f, 1.0f};
  fire.endColor = {1.0f, 0.12f, 0.02f, 0.0f};
  fire.startLifetime = 0.22f;
  fire.startSpeed = 3.2f;
  fire.startSize = 0.14f;
  fire.endSize = 0.03f;
  fire.spreadAngle = 12.0f;
  fire.gravity = -1.0f;  // flames rise
  fx.fireFX = fire.gameObject().ref();

  // A fountain of white-hot sparks thrown up from the part and falling back.
  ParticleSystem& sparks = Particles(templates, "SparksTemplate", {-90.0f, 0.0f, 0.0f});
  sparks.duration = 0.35f;
  sparks.emissionRate = 140.0f;
  sparks.startColor = {1.0f, 0.96f, 0.72f, 1.0f};
  sparks.endColor = {1.0f, 0.70f, 0.15f, 0.0f};
  sparks.startLifetime = 0.6f;
  sparks.startSpeed = 3.0f;
  sparks.startSize = 0.035f;
  sparks.endSize = 0.01f;
  sparks.spreadAngle = 55.0f;
  sparks.gravity = 9.0f;
  fx.sparksFX = sparks.gameObject().ref();

  // Flying coins must not swallow the presses that rev the bike: pictures let them through.
  fx.moneyCoinFX = ui::AddPicture(templates, "CoinTemplate", ui::Centred({}, {64.0f, 64.0f}), "coin").gameObject().ref();

  fx.uiFxParent = coinLayer.ref();
  fx.audioSource = fxTarget.AddComponent<AudioSource>().ref();
  fx.tuningSoundFX = std::make_shared<const AudioClip>(AudioClip{.name = "tuning_part", .length = 0.6f});
}

}  // namespace redline
