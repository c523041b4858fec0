#include "game/scenes/garage_fx.h"

#include <memory>

#include "engine/graphics/audio_clip.h"
#include "engine/graphics/audio_source.h"
#include "engine/graphics/particle_system.h"
#include "engine/ui/ui_builder.h"
#include "game/scenes/garage_palette.h"

namespace redline {
namespace {

// One short burst of particles as its template plays it.
struct Burst {
  Vector3 eulerDegrees;  // the emit direction is the object's forward (+z)
  float duration;        // seconds
  float emissionRate;    // particles a second
  Color startColor;
  Color endColor;
  float startLifetime;  // seconds
  float startSpeed;     // world units a second
  float startSize;      // world units
  float endSize;
  float spreadAngle;  // degrees
  float gravity;      // world units a second squared, downward
};

// Out of the exhaust, backwards and a little up: hot orange fading out within
// a quarter of a second, rising like flames.
constexpr Burst kFire{.eulerDegrees = {-8.0f, 180.0f, 0.0f},
                      .duration = 0.18f,
                      .emissionRate = 160.0f,
                      .startColor = {1.0f, 0.62f, 0.12f, 1.0f},
                      .endColor = {1.0f, 0.12f, 0.02f, 0.0f},
                      .startLifetime = 0.22f,
                      .startSpeed = 3.2f,
                      .startSize = 0.14f,
                      .endSize = 0.03f,
                      .spreadAngle = 12.0f,
                      .gravity = -1.0f};
// A fountain of white-hot sparks thrown up from a fitted part and falling back.
constexpr Burst kSparks{.eulerDegrees = {-90.0f, 0.0f, 0.0f},
                        .duration = 0.35f,
                        .emissionRate = 140.0f,
                        .startColor = {1.0f, 0.96f, 0.72f, 1.0f},
                        .endColor = {1.0f, 0.70f, 0.15f, 0.0f},
                        .startLifetime = 0.6f,
                        .startSpeed = 3.0f,
                        .startSize = 0.035f,
                        .endSize = 0.01f,
                        .spreadAngle = 55.0f,
                        .gravity = 9.0f};

// Copies are made at the effect's place with the template's rotation and
// never told to play: they start by themselves.
Ref<GameObject> Particles(GameObject& templates, std::string name, const Burst& burst) {
  GameObject& object = templates.CreateChild(std::move(name));
  object.transform().SetLocalEulerAngles(burst.eulerDegrees);
  auto& particles = object.AddComponent<ParticleSystem>();
  particles.playOnAwake = true;
  particles.looping = false;
  particles.duration = burst.duration;
  particles.emissionRate = burst.emissionRate;
  particles.startColor = burst.startColor;
  particles.endColor = burst.endColor;
  particles.startLifetime = burst.startLifetime;
  particles.startSpeed = burst.startSpeed;
  particles.startSize = burst.startSize;
  particles.endSize = burst.endSize;
  particles.spreadAngle = burst.spreadAngle;
  particles.gravity = burst.gravity;
  return object.ref();
}

}  // namespace

void BuildEffectTemplates(Scene& scene, GameObject& fxTarget, Transform& coinLayer, Ecs::FXComponent& fx) {
  GameObject& templates = scene.CreateObject("FxTemplates");
  templates.SetActive(false);

  Text& money = ui::AddLabel(templates, "MoneyTextTemplate", ui::Centred({}, {320.0f, 90.0f}), "",
                             {.fontSize = 64, .color = palette::kMoneyGreen});
  fx.moneyTextFX = money.ref();

  fx.fireFX = Particles(templates, "FireTemplate", kFire);
  fx.sparksFX = Particles(templates, "SparksTemplate", kSparks);

  // Flying coins must not swallow the presses that rev the bike: pictures let them through.
  fx.moneyCoinFX =
      ui::AddPicture(templates, "CoinTemplate", ui::Centred({}, {64.0f, 64.0f}), "coin").gameObject().ref();

  fx.uiFxParent = coinLayer.ref();
  fx.audioSource = fxTarget.AddComponent<AudioSource>().ref();
  fx.tuningSoundFX = std::make_shared<const AudioClip>(AudioClip{.name = "tuning_part", .length = 0.6f});
}

}  // namespace redline
