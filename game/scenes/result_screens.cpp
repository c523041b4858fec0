#include "game/scenes/result_screens.h"

#include <cmath>
#include <string>

#include "engine/ui/ui_builder.h"
#include "game/scenes/fade_with_image.h"
#include "game/scenes/garage_palette.h"
#include "game/screens/roulette_tunables.h"

namespace redline {

using namespace palette;
using ui::Centred;

namespace {

constexpr Color kWinGreen{0.30f, 0.85f, 0.30f, 1.0f};
constexpr Color kLoseRed{0.90f, 0.22f, 0.18f, 1.0f};
constexpr Color kSilver{0.62f, 0.66f, 0.72f, 1.0f};
constexpr Color kDim{1.0f, 0.94f, 0.84f, 0.6f};

// The dial's four bands, from the arrow's first stop to its last.
constexpr float kSwingFrom = roulette::kArrowStartDegrees;
constexpr float kSwingTo = roulette::kArrowStartDegrees - roulette::kSwingDegrees;
struct Band {
  float from;  // the band's upper angle
  float to;
  const char* caption;
  Color color;
};
constexpr std::array<Band, 4> kBands{{
    {kSwingFrom, kRouletteDividers[0], "x2", kSilver},
    {kRouletteDividers[0], kRouletteDividers[1], "x3", kWinGreen},
    {kRouletteDividers[1], kRouletteDividers[2], "x4", kAccent},
    {kRouletteDividers[2], kSwingTo, "x5", kHot},
}};
constexpr float kDialSize = 520.0f;
constexpr float kBandCaptionRadius = 190.0f;
// Over the garage behind a result screen: dark enough for its texts to read.
constexpr Color kBackdrop{0.04f, 0.03f, 0.03f, 0.72f};

// The arrow's picture points along its object's -y: an arrow turned by z
// degrees points at (sin z, -cos z), so the swing sweeps the dial's top.
Vector2 DialDirection(float degrees) {
  const float radians = degrees * 3.14159265f / 180.0f;
  return {std::sin(radians), -std::cos(radians)};
}

// A result screen's child 0, "{screen}Header": its title over both times and
// the difference. The times' names carry `prefix`, so each screen's labels
// are found by their own names.
RaceTimes AddHeader(GameObject& screen, const std::string& screenName, const std::string& prefix, const char* title,
                    Color titleColor) {
  constexpr float y = 560.0f;  // the times panel's centre
  GameObject& header = ui::AddRect(screen, screenName + "Header", ui::Filling());
  ui::AddLabel(header, screenName + "Title", Centred({0.0f, 760.0f}, {900.0f, 150.0f}), title,
               {.fontSize = 120, .color = titleColor});
  ui::AddPicture(header, prefix + "TimesPanel", Centred({0.0f, y}, {760.0f, 200.0f}), "panel", kPanel);
  ui::AddLabel(header, prefix + "PlayerCaption", Centred({-240.0f, y + 45.0f}, {240.0f, 60.0f}), "YOU",
               {.fontSize = 34, .color = kDim});
  ui::AddLabel(header, prefix + "EnemyCaption", Centred({240.0f, y + 45.0f}, {240.0f, 60.0f}), "RIVAL",
               {.fontSize = 34, .color = kDim});
  Text& player = ui::AddLabel(header, prefix + "PlayerTimeText", Centred({-240.0f, y - 25.0f}, {280.0f, 80.0f}), "",
                              {.fontSize = 56, .color = kCream});
  Text& enemy = ui::AddLabel(header, prefix + "EnemyTimeText", Centred({240.0f, y - 25.0f}, {280.0f, 80.0f}), "",
                             {.fontSize = 56, .color = kCream});
  Text& difference = ui::AddLabel(header, prefix + "DifferenceText", Centred({0.0f, y - 25.0f}, {200.0f, 70.0f}), "",
                                  {.fontSize = 40, .color = kGold});
  return {player, enemy, difference};
}

Transform& AddRoulette(GameObject& reward, float y) {
  GameObject& dial = ui::AddRect(reward, "RouletteDial", Centred({0.0f, y}, Vector2(kDialSize)));
  for (const Band& band : kBands) {
    // A radial fill starts at the picture's bottom and runs clockwise; the
    // picture is turned so it starts at the band's upper angle.
    Image& arc = ui::AddPicture(dial, std::string("RouletteBand") + band.caption, Centred({}, Vector2(kDialSize)),
                                "ring", band.color);
    arc.type = Image::Type::Filled;
    arc.fillMethod = Image::FillMethod::Radial360;
    arc.fillOrigin = Image::Origin360Bottom;
    arc.fillClockwise = true;
    arc.SetFillAmount((band.from - band.to) / 360.0f);
    arc.transform().SetLocalEulerAngles({0.0f, 0.0f, band.from});
    ui::AddLabel(dial, std::string("RouletteCaption") + band.caption,
                 Centred(DialDirection((band.from + band.to) / 2.0f) * kBandCaptionRadius, {110.0f, 60.0f}),
                 band.caption, {.fontSize = 40, .color = kCream});
  }
  GameObject& arrow = ui::AddRect(dial, "RouletteArrow", Centred({}, Vector2(10.0f)));
  Image& needle = ui::AddPicture(arrow, "RouletteNeedle", {.pivot = ui::kBottom, .size = {26.0f, 230.0f}}, "needle",
                                 kCream);
  needle.transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
  ui::AddPicture(dial, "RouletteHub", Centred({}, {54.0f, 54.0f}), "circle", kHot);
  arrow.transform().SetLocalEulerAngles({0.0f, 0.0f, kSwingFrom});
  return arrow.transform();
}

Button& AddClaimButton(GameObject& buttons, const std::string& name, Vector2 at, Vector2 size, Color color) {
  return ui::AddButton(buttons, name, Centred(at, size), "button", color);
}

// The screen's own picture dims the garage; it lets the pointer through.
GameObject& AddResultScreen(GameObject& canvas, const char* name) {
  GameObject& screen = ui::AddRect(canvas, name, ui::Filling());
  auto& backdrop = screen.AddComponent<Image>();
  backdrop.color = kBackdrop;
  backdrop.raycastTarget = false;
  return screen;
}

}  // namespace

WinScreen BuildWinScreen(GameObject& canvas) {
  GameObject& screen = AddResultScreen(canvas, "WinScreen");

  RaceTimes times = AddHeader(screen, "Win", "", "YOU WIN!", kGold);

  GameObject& reward = ui::AddRect(screen, "WinReward", ui::Filling());
  // The locked bike's picture, and over it the unlocked one as far as the
  // wins toward it go.
  constexpr Vector2 kPictureAt{0.0f, 250.0f};
  constexpr Vector2 kPictureSize{460.0f, kUnlockPictureHeight};
  ui::AddPicture(reward, "UnlockPanel", Centred(kPictureAt + Vector2(0.0f, 25.0f), kPictureSize + Vector2(140.0f, 130.0f)),
                 "panel", kPanel);
  ui::AddLabel(reward, "UnlockCaption", Centred(kPictureAt + Vector2(0.0f, 150.0f), {400.0f, 50.0f}), "NEXT BIKE",
               {.fontSize = 34, .color = kDim});
  // The mask clips its own picture too, so the locked look also lies
  // unclipped underneath.
  ui::AddPicture(reward, "LockedMotoShadow", Centred(kPictureAt, kPictureSize), kLockedBikeSprite.name);
  auto& lockedMoto =
      ui::AddMask(reward, "LockedMoto", Centred(kPictureAt, kPictureSize), {0.0f, 0.0f, 0.0f, kUnlockPictureHeight});
  lockedMoto.gameObject().AddComponent<Image>().sprite = kLockedBikeSprite;
  Image& unlockedMoto = ui::AddPicture(lockedMoto, "UnlockedMoto", ui::Filling(), kUnlockedBikeSprite.name, kGold);
  // Shown over the caption once the bike is won. The race fades the banner
  // in from white at alpha 0, so it is white and its caption carries the colour.
  Image& winNewMoto = ui::AddPicture(reward, "WinNewMoto", Centred(kPictureAt + Vector2(0.0f, 150.0f), {520.0f, 90.0f}),
                                     "rounded", Color{1.0f, 1.0f, 1.0f, 0.0f});
  Text& banner = ui::AddLabel(winNewMoto, "WinNewMotoLabel", ui::Filling(), "NEW BIKE!", {.fontSize = 56, .color = kHot});
  banner.color.a = 0.0f;
  banner.gameObject().AddComponent<FadeWithImage>().image = winNewMoto.ref();
  Transform& arrow = AddRoulette(reward, -260.0f);

  GameObject& buttons = ui::AddRect(screen, "WinButtons", ui::Filling());
  Button& claimAd = AddClaimButton(buttons, "WinClaimAdButton", {0.0f, -500.0f}, {620.0f, 150.0f}, kWinGreen);
  ui::AddPicture(claimAd, "WinClaimAdIcon", Centred({-240.0f, 0.0f}, {90.0f, 90.0f}), "rewarded_ad");
  Text& multiplier = ui::AddLabel(claimAd, "MultiplierText", Centred({30.0f, 32.0f}, {420.0f, 70.0f}), "CLAIM x2",
                                  {.fontSize = 52, .color = kCream});
  Text& count = ui::AddLabel(claimAd, "RouletteCountText", Centred({30.0f, -36.0f}, {420.0f, 60.0f}), "0",
                             {.fontSize = 44, .color = kGold});
  Button& claim = AddClaimButton(buttons, "WinClaimButton", {0.0f, -680.0f}, {420.0f, 110.0f}, kPanel);
  ui::AddPicture(claim, "WinClaimCoin", Centred({-140.0f, 0.0f}, {64.0f, 64.0f}), "coin");
  Text& winMoney = ui::AddLabel(claim, "WinMoneyText", Centred({30.0f, 0.0f}, {280.0f, 80.0f}), "0",
                                {.fontSize = 48, .color = kCream});

  screen.SetActive(false);
  return {.root = screen,
          .times = times,
          .lockedMoto = lockedMoto,
          .unlockedMoto = unlockedMoto,
          .winNewMoto = winNewMoto,
          .rouletteArrow = arrow,
          .countText = count,
          .multiplierText = multiplier,
          .winMoneyText = winMoney,
          .claimAdButton = claimAd,
          .claimButton = claim};
}

LoseScreen BuildLoseScreen(GameObject& canvas) {
  GameObject& screen = AddResultScreen(canvas, "LoseScreen");

  RaceTimes times = AddHeader(screen, "Lose", "Lose", "YOU LOSE", kLoseRed);

  GameObject& reward = ui::AddRect(screen, "LoseReward", ui::Filling());
  ui::AddLabel(reward, "LoseRewardCaption", Centred({0.0f, 120.0f}, {700.0f, 70.0f}), "UPGRADE AND TRY AGAIN",
               {.fontSize = 44, .color = kCream});
  ui::AddPicture(reward, "LoseRewardPanel", Centred({0.0f, -20.0f}, {420.0f, 120.0f}), "panel", kPanel);
  ui::AddPicture(reward, "LoseRewardCoin", Centred({-130.0f, -20.0f}, {80.0f, 80.0f}), "coin");
  Text& loseMoney = ui::AddLabel(reward, "LoseMoneyText", Centred({40.0f, -20.0f}, {280.0f, 90.0f}), "0",
                                 {.fontSize = 60, .color = kGold});

  GameObject& buttons = ui::AddRect(screen, "LoseButtons", ui::Filling());
  Button& claim = AddClaimButton(buttons, "LoseClaimButton", {0.0f, -500.0f}, {520.0f, 140.0f}, kWinGreen);
  ui::AddLabel(claim, "LoseClaimLabel", ui::Filling(), "CLAIM", {.fontSize = 60, .color = kCream});

  screen.SetActive(false);
  return {.root = screen, .times = times, .loseMoneyText = loseMoney, .claimButton = claim};
}

}  // namespace redline
