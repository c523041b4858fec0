#include "game/scenes/race_screen.h"

#include <string>

#include "engine/ui/ui_builder.h"
#include "game/driving/dyno_tunables.h"
#include "game/scenes/garage_palette.h"

namespace redline {

using namespace palette;
using ui::Centred;

namespace {

// The gauge row sits below the bike and above the upgrade panel.
constexpr float kGaugeRowY = -470.0f;
constexpr Vector2 kSpeedAt{330.0f, kGaugeRowY};
// Placed for the garage layout, so they land under the top edge once the
// race layout has moved them down (they only show in the race).
constexpr float kProgressRowY = 930.0f;
constexpr float kProgressRowStep = 90.0f;
constexpr Vector2 kProgressBarSize{620.0f, 44.0f};
constexpr Vector2 kCounterAt{0.0f, 560.0f};

constexpr Color kRivalRed{0.86f, 0.16f, 0.16f, 1.0f};

// A bar whose fill follows its slider's value: the race tweens the value.
Slider& AddProgressBar(GameObject& screen, const std::string& name, const char* caption, float y, Color fill) {
  GameObject& bar = ui::AddRect(screen, name, Centred({60.0f, y}, kProgressBarSize));
  auto& slider = bar.AddComponent<Slider>();
  ui::AddPicture(bar, name + "Track", Centred({}, kProgressBarSize + Vector2(14.0f, 12.0f)), "bar", kTrack);
  Image& filler = ui::AddPicture(bar, name + "Fill", Centred({}, kProgressBarSize), "bar", fill);
  filler.type = Image::Type::Filled;
  filler.fillMethod = Image::FillMethod::Horizontal;
  filler.fillOrigin = Image::Left;
  filler.SetFillAmount(0.0f);
  ui::AddLabel(bar, name + "Caption", Centred({-kProgressBarSize.x / 2.0f - 90.0f, 0.0f}, {160.0f, 60.0f}), caption,
               {.fontSize = 34, .color = fill});
  slider.onValueChanged += [fill = filler.ref()](float value) {
    if (fill) fill->SetFillAmount(value);
  };
  bar.SetActive(false);
  return slider;
}

}  // namespace

RaceScreen BuildRaceScreen(GameObject& canvas) {
  GameObject& screen = ui::AddRect(canvas, "RaceScreen", ui::Filling());

  Slider& player = AddProgressBar(screen, "PlayerProgress", "YOU", kProgressRowY, kAccent);
  Slider& enemy = AddProgressBar(screen, "EnemyProgress", "RIVAL", kProgressRowY - kProgressRowStep, kRivalRed);

  ui::AddPicture(screen, "SpeedPanel", Centred(kSpeedAt, {280.0f, 150.0f}), "panel", kPanel);
  Text& speedText =
      ui::AddLabel(screen, "SpeedText", Centred(kSpeedAt, {280.0f, 140.0f}), "SPEED\n0mph", {.fontSize = 46, .color = kCream});

  Text& counter = ui::AddLabel(screen, "CounterText", Centred(kCounterAt, {600.0f, 260.0f}), "",
                               {.fontSize = 200, .color = kCream});
  counter.color.a = 0.0f;

  // The RPM gauge: dial, arc, needle, then the numbers over them. The arc
  // fills clockwise from the bottom; at rest it lights the first stretch of
  // the dial, and it keeps pace with the needle.
  GameObject& gauge = ui::AddRect(screen, "RpmGauge", Centred({0.0f, kGaugeRowY}, Vector2(100.0f)));
  gauge.transform().localScale = {0.75f, 0.75f, 1.0f};
  ui::AddPicture(gauge, "RpmDial", Centred({}, {460.0f, 460.0f}), "gauge_dial");
  Image& rpmFiller = ui::AddPicture(gauge, "RpmFiller", Centred({}, {420.0f, 420.0f}), "gauge_arc", kHot);
  rpmFiller.type = Image::Type::Filled;
  rpmFiller.fillMethod = Image::FillMethod::Radial360;
  rpmFiller.fillOrigin = Image::Origin360Bottom;
  rpmFiller.fillClockwise = true;
  rpmFiller.SetFillAmount(dyno::kArcRestFill);
  // The dyno turns the needle about the dial's centre: its pivot is its
  // bottom end, sitting on that centre.
  Image& needle =
      ui::AddPicture(gauge, "RpmArrow", {.pivot = ui::kBottom, .size = {22.0f, 190.0f}}, "needle", kCream);
  needle.transform().SetLocalEulerAngles({0.0f, 0.0f, dyno::kNeedleRestDegrees});
  ui::AddPicture(gauge, "RpmHub", Centred({}, {44.0f, 44.0f}), "circle", kHot);
  Text& rpmText = ui::AddLabel(gauge, "RpmText", Centred({0.0f, -120.0f}, {220.0f, 100.0f}), "",
                               {.fontSize = 36, .color = kCream});
  Text& gearText = ui::AddLabel(gauge, "GearText", Centred({0.0f, 80.0f}, {200.0f, 110.0f}), "GEAR\n1",
                                {.fontSize = 44, .color = kAccent});

  return {.root = screen,
          .racerSliders = {&player, &enemy},
          .counterText = counter,
          .rpmArrow = needle.transform(),
          .rpmFiller = rpmFiller,
          .rpmText = rpmText,
          .gearText = gearText,
          .speedText = speedText};
}

}  // namespace redline
