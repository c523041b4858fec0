#include "game/scenes/garage_ui.h"

#include <string>
#include <utility>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace redline {
namespace {

// The garage's warm palette with its red-orange accent.
constexpr Color kAccent{1.0f, 0.42f, 0.08f, 1.0f};
constexpr Color kHot{1.0f, 0.22f, 0.06f, 1.0f};
constexpr Color kCream{1.0f, 0.94f, 0.84f, 1.0f};
constexpr Color kPanel{0.10f, 0.07f, 0.06f, 0.78f};
constexpr Color kTrack{0.18f, 0.13f, 0.11f, 0.9f};
constexpr Color kGold{1.0f, 0.83f, 0.25f, 1.0f};

// A UI element at `position` (pixels from the parent's centre at the
// 1080x1920 reference size) with `size`.
template <class T>
T& Widget(GameObject& parent, std::string name, Vector2 position, Vector2 size) {
  GameObject& object = parent.CreateChild(std::move(name));
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return object.AddComponent<T>();
}

// A picture that lets the pointer through to the dyno.
Image& Picture(GameObject& parent, std::string name, Vector2 position, Vector2 size, std::string sprite,
               Color color = kWhite) {
  Image& image = Widget<Image>(parent, std::move(name), position, size);
  image.raycastTarget = false;
  image.sprite = Sprite{.name = std::move(sprite), .size = {}};
  image.color = color;
  return image;
}

Text& Styled(Text& text, int fontSize, Color color, TextAnchor alignment = TextAnchor::MiddleCenter) {
  text.fontSize = fontSize;
  text.color = color;
  text.alignment = alignment;
  return text;
}

GameObject& GarageCanvas(Scene& scene) {
  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  auto& scaler = canvas.AddComponent<CanvasScaler>();
  scaler.referenceResolution = {1080.0f, 1920.0f};
  scaler.matchWidthOrHeight = 0.5f;
  return canvas;
}

// The lower part of the screen, below the bike and above the advert banner
// (the bottom 150 units): the gauge in the middle, stamina on its left, the
// speed on its right, the upgrade prices underneath.
constexpr float kGaugeRowY = -470.0f;
constexpr float kPriceRowY = -745.0f;

// The bar's fill sits under a mask as wide as the 300 units of padding that
// hide it completely; the whole bar is drawn a little smaller.
std::pair<Slider*, RectMask2D*> StaminaBar(GameObject& screen) {
  auto& slider = Widget<Slider>(screen, "StaminaSlider", {-320.0f, kGaugeRowY}, {300.0f, 40.0f});
  GameObject& bar = slider.gameObject();
  bar.transform().localScale = {0.9f, 0.9f, 1.0f};
  Picture(bar, "StaminaTrack", {0.0f, 0.0f}, {316.0f, 52.0f}, "bar", kTrack);
  auto& mask = Widget<RectMask2D>(bar, "StaminaMask", {0.0f, 0.0f}, {300.0f, 40.0f});
  Picture(mask.gameObject(), "StaminaFill", {0.0f, 0.0f}, {300.0f, 40.0f}, "bar", kAccent);
  Picture(bar, "StaminaIcon", {-190.0f, 0.0f}, {52.0f, 52.0f}, "icon_stamina", kGold);
  return {&slider, &mask};
}

}  // namespace

Text& Label(GameObject& parent, std::string name, Vector2 position, std::string text, Vector2 size) {
  Text& label = Widget<Text>(parent, std::move(name), position, size);
  label.text = std::move(text);
  label.raycastTarget = false;
  return label;
}

GarageUi BuildGarageUi(Scene& scene) {
  GameObject& canvas = GarageCanvas(scene);
  GameObject& mainScreen = canvas.CreateChild("MainScreen");
  auto& screenRect = mainScreen.AddComponent<RectTransform>();
  screenRect.anchorMin = {0.0f, 0.0f};
  screenRect.anchorMax = {1.0f, 1.0f};
  screenRect.sizeDelta = {0.0f, 0.0f};

  auto [staminaSlider, staminaMask] = StaminaBar(mainScreen);

  // The RPM gauge: dial, arc, needle, then the numbers over them. The arc
  // fills clockwise from the bottom; at rest (0.16) it lights the first
  // stretch of the dial, and it keeps pace with the needle.
  GameObject& gauge = mainScreen.CreateChild("RpmGauge");
  gauge.AddComponent<RectTransform>().anchoredPosition = {0.0f, kGaugeRowY};
  gauge.transform().localScale = {0.75f, 0.75f, 1.0f};
  Picture(gauge, "RpmDial", {0.0f, 0.0f}, {460.0f, 460.0f}, "gauge_dial");
  auto& rpmFiller = Picture(gauge, "RpmFiller", {0.0f, 0.0f}, {420.0f, 420.0f}, "gauge_arc", kHot);
  rpmFiller.type = Image::Type::Filled;
  rpmFiller.fillMethod = Image::FillMethod::Radial360;
  rpmFiller.fillOrigin = Image::Origin360Bottom;
  rpmFiller.fillClockwise = true;
  rpmFiller.SetFillAmount(0.16f);
  // The dyno turns the needle about the dial's centre: its pivot is its
  // bottom end, sitting on that centre.
  Image& needle = Picture(gauge, "RpmArrow", {0.0f, 0.0f}, {22.0f, 190.0f}, "needle", kCream);
  needle.gameObject().GetComponent<RectTransform>()->pivot = {0.5f, 0.0f};
  needle.transform().SetLocalEulerAngles({0.0f, 0.0f, 105.0f});
  Picture(gauge, "RpmHub", {0.0f, 0.0f}, {44.0f, 44.0f}, "circle", kHot);
  Text& rpmText = Styled(Label(gauge, "RpmText", {0.0f, -120.0f}, {}, {220.0f, 100.0f}), 36, kCream);
  Text& gearText = Styled(Label(gauge, "GearText", {0.0f, 80.0f}, "GEAR\n1", {200.0f, 110.0f}), 44, kAccent);

  Picture(mainScreen, "SpeedPanel", {330.0f, kGaugeRowY}, {280.0f, 150.0f}, "panel", kPanel);
  Text& speedText =
      Styled(Label(mainScreen, "SpeedText", {330.0f, kGaugeRowY}, "SPEED\n0mph", {280.0f, 140.0f}), 46, kCream);

  // The coins of a reward fly to (142, 447) of the coin layer, which shares
  // the canvas centre: the wallet label sits exactly there.
  Picture(mainScreen, "WalletPanel", {102.0f, 447.0f}, {480.0f, 110.0f}, "panel", kPanel);
  Picture(mainScreen, "WalletCoin", {-90.0f, 447.0f}, {84.0f, 84.0f}, "coin");
  Text& moneyText = Styled(Label(mainScreen, "MoneyText", {142.0f, 447.0f}), 60, kGold);

  // The upgrade panel's prices, each with its coin or advert picture.
  std::vector<Text*> costTexts;
  std::vector<Image*> adImages;
  float x = -330.0f;
  for (const char* kind : {"Stamina", "Power", "Income"}) {
    Picture(mainScreen, std::string(kind) + "PricePanel", {x, kPriceRowY}, {300.0f, 100.0f}, "panel", kPanel);
    costTexts.push_back(
        &Styled(Label(mainScreen, std::string(kind) + "CostText", {x + 20.0f, kPriceRowY}, {}, {220.0f, 90.0f}),
                44, kCream));
    adImages.push_back(
        &Picture(mainScreen, std::string(kind) + "AdImage", {x - 110.0f, kPriceRowY}, {64.0f, 64.0f}, "coin"));
    x += 330.0f;
  }

  GameObject& coinLayer = canvas.CreateChild("CoinLayer");
  coinLayer.AddComponent<RectTransform>();
  return {canvas,   *staminaSlider, *staminaMask, needle.transform(), rpmFiller, rpmText,
          gearText, speedText,      moneyText,    costTexts,          adImages,  coinLayer.transform()};
}

}  // namespace redline
