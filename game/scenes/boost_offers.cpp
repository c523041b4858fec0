/*
 * Builds an offer button and a running indicator for each row of one table, both centred on the
 * same spot and left inactive for other code to show. The returned arrays keep the table's order,
 * so one index picks the offer, button and indicator of the same boost.
 */
#include "game/scenes/boost_offers.h"

#include <string>

#include "engine/ui/ui_builder.h"
#include "game/scenes/garage_palette.h"

namespace redline {

using namespace palette;
using ui::Centred;

namespace {

// Either side of the bike, above the paging buttons.
constexpr float kOfferRowY = 110.0f;
constexpr float kOfferX = 410.0f;
constexpr Vector2 kOfferSize{200.0f, 170.0f};

struct Kind {
  const char* name;
  const char* icon;
  const char* caption;
  // -1 is left of the bike, 1 right: the centre's x is side * kOfferX, so -410 or 410.
  float side;
};
// The row's index is the boost number its button asks for, so swapped rows would make each button
// buy the other boost.
constexpr std::array<Kind, 2> kKinds = {{
    {"Stamina", "icon_stamina", "NO LIMIT", -1.0f},
    {"Income", "icon_income", "x2 CASH", 1.0f},
}};

}  // namespace

BoostOffers BuildBoostOffers(GameObject& screen) {
  BoostOffers built{};
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    const Kind& kind = kKinds[i];
    const std::string name = std::string("Boost") + kind.name;
    const Vector2 at{kind.side * kOfferX, kOfferRowY};

    GameObject& offer = ui::AddRect(screen, name + "Offer", Centred(at, kOfferSize));
    Button& button = ui::AddButton(offer, name + "Button", ui::Filling(), "button", kPanel);
    ui::AddPicture(button, name + "Icon", Centred({-40.0f, 30.0f}, {64.0f, 64.0f}), kind.icon, kGold);
    ui::AddPicture(button, name + "AdIcon", Centred({44.0f, 30.0f}, {60.0f, 60.0f}), "rewarded_ad");
    ui::AddLabel(button, name + "Caption", Centred({0.0f, -32.0f}, {190.0f, 44.0f}), kind.caption,
                 {.fontSize = 30, .color = kCream});
    ui::AddLabel(button, name + "Time", Centred({0.0f, -64.0f}, {190.0f, 30.0f}), "30 s",
                 {.fontSize = 24, .color = kGold});
    offer.SetActive(false);

    // A sibling of the offer, not its child, so it can show while the offer is inactive.
    RectMask2D& indicator =
        ui::AddMask(screen, name + "Indicator", Centred(at, {kBoostIndicatorWidth, kBoostIndicatorWidth}));
    ui::AddPicture(indicator, name + "IndicatorBack", Centred({}, Vector2(kBoostIndicatorWidth)), "circle", kAccent);
    ui::AddPicture(indicator, name + "IndicatorIcon", Centred({}, Vector2(kBoostIndicatorWidth * 0.65f)), kind.icon,
                   kCream);
    // Drawn 90 * 0.9 = 81 units wide, while the mask's own rect stays 90.
    indicator.transform().localScale = Vector3(0.9f);
    indicator.gameObject().SetActive(false);

    built.offers[i] = &offer;
    built.buttons[i] = &button;
    built.indicators[i] = &indicator;
  }
  return built;
}

}  // namespace redline
