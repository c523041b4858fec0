/*
 * Builds the garage's row of three upgrade cards, driven by a small table of names, titles and
 * icons. Each card is assembled under its button, and the references handed back let other code
 * fill in the level, the price and the bar. Level and price texts start empty and the bar starts
 * fully masked, so a card shows no values until something writes them.
 */
#include "game/scenes/garage_upgrade_panel.h"

#include <string>

#include "engine/ui/ui_builder.h"
#include "game/scenes/garage_palette.h"
#include "game/scenes/upgrade_card_look.h"

namespace redline {

using namespace palette;
using ui::Centred;

namespace {

// The row of cards sits right above the advert banner (the bottom 150 units).
constexpr float kCardRowY = -735.0f;
// With cards 330 wide this leaves 25 between neighbours; the outer edges fall at 355 + 165 = 520
// either side of the centre, inside the 540 of the reference half-width.
constexpr float kCardSpacing = 355.0f;
// Centred on -735, a height of 150 spans -810 to -660, so the lower edge just meets the banner's
// top at -960 + 150.
constexpr Vector2 kCardSize{330.0f, 150.0f};

// Five segments with four gaps fill the bar exactly.
constexpr int kSegments = 5;
constexpr float kSegmentGap = 2.5f;
// (100 - 4 * 2.5) / 5 = 18 units per segment.
constexpr float kSegmentWidth = (kLevelBarWidth - (kSegments - 1) * kSegmentGap) / kSegments;
constexpr float kBarHeight = 22.0f;

struct Kind {
  const char* name;   // object names: "Upgrade{name}Button", "{name}LevelText", ...
  const char* title;  // what the card says
  const char* icon;
};

constexpr std::array<Kind, 3> kKinds = {{
    {"Stamina", "STAMINA", "icon_stamina"},
    {"Power", "POWER", "icon_power"},
    {"Income", "INCOME", "icon_income"},
}};

UpgradeCard AddCard(GameObject& panel, const Kind& kind, float x) {
  const std::string name = kind.name;
  Button& button = ui::AddButton(panel, "Upgrade" + name + "Button", Centred({x, kCardRowY}, kCardSize),
                                 "button", kPanel);
  Image& logo = ui::AddPicture(button, name + "Logo", Centred({-128.0f, 40.0f}, {56.0f, 56.0f}), kind.icon, kGold);
  ui::AddLabel(button, name + "Title", Centred({22.0f, 47.0f}, {230.0f, 40.0f}), kind.title,
               {.fontSize = 30, .color = kCream});

  Text& level = ui::AddLabel(button, name + "LevelText", Centred({-62.0f, 4.0f}, {150.0f, 40.0f}), "",
                             {.fontSize = 26, .color = kCream});
  const Vector2 barAt{80.0f, 4.0f};
  ui::AddPicture(button, name + "LevelTrack", Centred(barAt, {kLevelBarWidth + 8.0f, kBarHeight + 8.0f}), "bar",
                 kTrack);
  // An empty bar until the upgrade system shows the level.
  RectMask2D& mask = ui::AddMask(button, name + "LevelMask", Centred(barAt, {kLevelBarWidth, kBarHeight}),
                                 Vector4(0.0f, 0.0f, kLevelBarWidth, 0.0f));
  for (int s = 0; s < kSegments; ++s) {
    // Centres are relative to the mask's middle: -50 + 9 = -41 for the first, then steps of 20.5
    // up to 41, whose right edge is at 50, the bar's end.
    const float segmentX = -kLevelBarWidth / 2 + kSegmentWidth / 2 + s * (kSegmentWidth + kSegmentGap);
    ui::AddPicture(mask, name + "LevelSegment" + std::to_string(s),
                   Centred({segmentX, 0.0f}, {kSegmentWidth, kBarHeight}), "", kAccent);
  }

  Image& adImage = ui::AddPicture(button, name + "AdImage", Centred({-100.0f, -42.0f}, {50.0f, 50.0f}), "coin");
  Text& cost = ui::AddLabel(button, name + "CostText", Centred({30.0f, -42.0f}, {200.0f, 56.0f}), "",
                            {.fontSize = 40, .color = kGold});

  // In place of the price row while the card is closed.
  GameObject& lock = ui::AddRect(button, name + "Lock", Centred({0.0f, -42.0f}, {300.0f, 56.0f}));
  ui::AddPicture(lock, name + "LockIcon", Centred({-100.0f, 0.0f}, {44.0f, 44.0f}), "lock", kCream);
  ui::AddLabel(lock, name + "LockLabel", Centred({30.0f, 0.0f}, {200.0f, 56.0f}), "LOCKED",
               {.fontSize = 32, .color = kCream});
  lock.SetActive(false);
  auto& look = button.gameObject().AddComponent<UpgradeCardLook>();
  look.button = button.ref();
  look.group = button.gameObject().AddComponent<CanvasGroup>().ref();
  look.priceIcon = adImage.gameObject().ref();
  look.priceText = cost.ref();
  look.lock = lock.ref();
  return {button, logo.transform(), level, mask, cost, adImage};
}

}  // namespace

UpgradePanel BuildUpgradePanel(GameObject& canvas) {
  GameObject& panel = ui::AddRect(canvas, "UpgradesPanel", ui::Filling());
  // Braced initialisers run left to right, so the cards are created, and indexed, in the table's
  // order.
  return {panel,
          {AddCard(panel, kKinds[0], -kCardSpacing), AddCard(panel, kKinds[1], 0.0f),
           AddCard(panel, kKinds[2], kCardSpacing)}};
}

}  // namespace redline
