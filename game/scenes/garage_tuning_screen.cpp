#include "game/scenes/garage_tuning_screen.h"

#include <string>

#include "engine/ui/ui_builder.h"
#include "game/scenes/garage_palette.h"

namespace redline {

using namespace palette;
using ui::Centred;

namespace {

// The grid fills the lower half of the screen, under the bike and above
// the advert banner.
constexpr Vector2 kGridCentre{0.0f, -540.0f};
constexpr Vector2 kPartButtonSize{320.0f, 130.0f};
constexpr Vector2 kGridStep{345.0f, 148.0f};

// What each button sells, by position; the front wheel's button fits the pair.
constexpr std::array<const char*, kTuningButtonCount> kPartTitles = {
    "WHEELS", "BODY", "SEAT", "ENGINE", "EXHAUST", "STEERING", "SUSPENSION", "TANK", "FRONT"};

}  // namespace

TuningScreen BuildTuningScreen(GameObject& canvas) {
  GameObject& screen = ui::AddRect(canvas, "TuningScreen", ui::Filling());
  ui::AddLabel(screen, "TuningTitle", Centred({0.0f, -240.0f}, {600.0f, 90.0f}), "TUNING",
               {.fontSize = 64, .color = kAccent});

  GameObject& parts = ui::AddRect(screen, "TuningParts", Centred(kGridCentre, {1040.0f, 440.0f}));
  std::array<Button*, kTuningButtonCount> buttons{};
  for (int p = 0; p < kTuningButtonCount; ++p) {
    const int column = p % 3;
    const int row = p / 3;
    const Vector2 at{(column - 1) * kGridStep.x, (1 - row) * kGridStep.y};
    const std::string name = "TunePart" + std::to_string(p + 1);
    Button& button = ui::AddButton(parts, name + "Button", Centred(at, kPartButtonSize), kPartSaleSprite.name,
                                   kPanel);
    // The price first: the tuning system writes the first label it finds.
    ui::AddLabel(button, name + "Price", Centred({0.0f, -28.0f}, {280.0f, 56.0f}), "",
                 {.fontSize = 40, .color = kGold});
    ui::AddLabel(button, name + "Title", Centred({0.0f, 30.0f}, {300.0f, 44.0f}), kPartTitles[p],
                 {.fontSize = 30, .color = kCream});
    buttons[p] = &button;
  }

  Button& back = ui::AddButton(screen, "TuningBackButton", ui::Pinned(ui::kTopLeft, {150.0f, -300.0f}, {220.0f, 100.0f}),
                               "button", kAccent);
  ui::AddLabel(back, "TuningBackLabel", ui::Filling(), "BACK", {.fontSize = 40, .color = kCream});

  screen.SetActive(false);
  return {screen, parts.transform(), buttons, back};
}

}  // namespace redline
