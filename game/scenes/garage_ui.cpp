#include "game/scenes/garage_ui.h"

#include <string>

#include "engine/ui/ui_builder.h"
#include "game/driving/dyno_tunables.h"
#include "game/fx/fx_system.h"
#include "game/scenes/garage_palette.h"

namespace redline {

using namespace palette;
using ui::Centred;

namespace {

// The lower part of the screen, below the bike and above the advert banner
// (the bottom 150 units): the gauge in the middle, stamina on its left, the
// speed on its right, the upgrade prices underneath.
constexpr float kGaugeRowY = -470.0f;
constexpr float kPriceRowY = -745.0f;

// The coins of a reward fly to this point of the coin layer, which shares
// the canvas centre: the wallet label sits exactly there.
constexpr Vector2 kWalletAt{FXSystem::kCoinsTarget.x, FXSystem::kCoinsTarget.y};

// The bar's fill sits under a mask as wide as the padding that hides it
// completely; the whole bar is drawn a little smaller.
struct StaminaBar {
  Slider& slider;
  RectMask2D& mask;
};

StaminaBar AddStaminaBar(GameObject& screen) {
  constexpr Vector2 kBarSize{dyno::kStaminaBarWidth, 40.0f};
  GameObject& bar = ui::AddRect(screen, "StaminaSlider", Centred({-320.0f, kGaugeRowY}, kBarSize));
  auto& slider = bar.AddComponent<Slider>();
  bar.transform().localScale = {0.9f, 0.9f, 1.0f};
  ui::AddPicture(bar, "StaminaTrack", Centred({}, kBarSize + Vector2(16.0f, 12.0f)), "bar", kTrack);
  auto& mask = ui::AddMask(bar, "StaminaMask", Centred({}, kBarSize));
  ui::AddPicture(mask, "StaminaFill", Centred({}, kBarSize), "bar", kAccent);
  ui::AddPicture(bar, "StaminaIcon", Centred({-190.0f, 0.0f}, {52.0f, 52.0f}), "icon_stamina", kGold);
  return {slider, mask};
}

}  // namespace

GarageUi BuildGarageUi(Scene& scene) {
  GameObject& canvas = ui::AddCanvas(scene, "Canvas");
  GameObject& mainScreen = ui::AddRect(canvas, "MainScreen", ui::Filling());

  StaminaBar stamina = AddStaminaBar(mainScreen);

  // The RPM gauge: dial, arc, needle, then the numbers over them. The arc
  // fills clockwise from the bottom; at rest it lights the first stretch of
  // the dial, and it keeps pace with the needle.
  GameObject& gauge = ui::AddRect(mainScreen, "RpmGauge", Centred({0.0f, kGaugeRowY}, Vector2(100.0f)));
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

  ui::AddPicture(mainScreen, "SpeedPanel", Centred({330.0f, kGaugeRowY}, {280.0f, 150.0f}), "panel", kPanel);
  Text& speedText = ui::AddLabel(mainScreen, "SpeedText", Centred({330.0f, kGaugeRowY}, {280.0f, 140.0f}),
                                 "SPEED\n0mph", {.fontSize = 46, .color = kCream});

  ui::AddPicture(mainScreen, "WalletPanel", Centred(kWalletAt - Vector2(40.0f, 0.0f), {480.0f, 110.0f}),
                 "panel", kPanel);
  ui::AddPicture(mainScreen, "WalletCoin", Centred(kWalletAt - Vector2(232.0f, 0.0f), {84.0f, 84.0f}),
                 "coin");
  Text& moneyText = ui::AddLabel(mainScreen, "MoneyText", Centred(kWalletAt, {360.0f, 90.0f}), "",
                                 {.fontSize = 60, .color = kGold});

  // The upgrade panel's prices, each with its coin or advert picture.
  std::vector<Text*> costTexts;
  std::vector<Image*> adImages;
  float x = -330.0f;
  for (const std::string kind : {"Stamina", "Power", "Income"}) {
    ui::AddPicture(mainScreen, kind + "PricePanel", Centred({x, kPriceRowY}, {300.0f, 100.0f}), "panel",
                   kPanel);
    costTexts.push_back(&ui::AddLabel(mainScreen, kind + "CostText",
                                      Centred({x + 20.0f, kPriceRowY}, {220.0f, 90.0f}), "",
                                      {.fontSize = 44, .color = kCream}));
    adImages.push_back(&ui::AddPicture(mainScreen, kind + "AdImage",
                                       Centred({x - 110.0f, kPriceRowY}, {64.0f, 64.0f}), "coin"));
    x += 330.0f;
  }

  GameObject& coinLayer = ui::AddRect(canvas, "CoinLayer", Centred({}, Vector2(100.0f)));
  return {canvas,   stamina.slider, stamina.mask, needle.transform(), rpmFiller, rpmText,
          gearText, speedText,      moneyText,    costTexts,          adImages,  coinLayer.transform()};
}

}  // namespace redline
