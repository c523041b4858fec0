/*
 * Builds the tutorial's backdrop, gift offer and pointing finger, and works out where on the
 * canvas a finger should tap. The backdrop is made by a call of its own and handed to the later
 * one, which passes it on in the returned references. Everything starts inactive. The tap position
 * comes from adding up layout offsets from an object to its canvas, and a second step raises it
 * for buttons near the bottom.
 */
#include "game/scenes/tutorial_ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "game/scenes/garage_palette.h"

namespace redline {

using namespace palette;
using ui::Centred;

namespace {

constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.35f};
constexpr Vector2 kOfferAt{0.0f, 60.0f};
constexpr Vector2 kOfferSize{640.0f, 420.0f};
constexpr Vector2 kGiftButtonAt{0.0f, -110.0f};  // in the offer
constexpr Vector2 kFingerSize{170.0f, 170.0f};
// The hand is drawn below and right of the point it taps.
constexpr Vector2 kHandOffset{34.0f, -58.0f};
constexpr Vector2 kHandSize{130.0f, 150.0f};
// The top of the advert banner's strip, the bottom 150 units of the
// 1080x1920 layout, from the canvas's centre.
constexpr float kBannerStripTop = -1920.0f / 2.0f + 150.0f;
// The tap stays this far inside the button's top edge.
constexpr float kTapInset = 12.0f;

}  // namespace

GameObject& BuildTutorialBackdrop(GameObject& canvas) {
  GameObject& backdrop = ui::AddPicture(canvas, "TutorialBackdrop", ui::Filling(), "", kDim).gameObject();
  backdrop.SetActive(false);
  return backdrop;
}

TutorialUi BuildTutorialOverlays(GameObject& canvas, GameObject& backdrop, int giftMoney) {
  GameObject& offer = ui::AddRect(canvas, "StartMoneyOffer", Centred(kOfferAt, kOfferSize));
  ui::AddPicture(offer, "StartMoneyPanel", ui::Filling(), "panel", kSolidPanel, ui::Pointer::Catch);
  ui::AddLabel(offer, "StartMoneyTitle", Centred({0.0f, 140.0f}, {560.0f, 80.0f}), "A GIFT TO START",
               {.fontSize = 52, .color = kCream});
  ui::AddPicture(offer, "StartMoneyCoin", Centred({-120.0f, 30.0f}, {96.0f, 96.0f}), "coin");
  ui::AddLabel(offer, "StartMoneyAmount", Centred({60.0f, 30.0f}, {260.0f, 96.0f}), fmt::format("+{}", giftMoney),
               {.fontSize = 64, .color = kGold});
  // The finger's starting place is measured from this button, so it must exist before the finger
  // is positioned below.
  Button& take = ui::AddButton(offer, "StartMoneyButton", Centred(kGiftButtonAt, {360.0f, 110.0f}), "button",
                               kMoneyGreen);
  ui::AddLabel(take, "StartMoneyLabel", ui::Filling(), "TAKE", {.fontSize = 48, .color = kInk});
  offer.SetActive(false);

  GameObject& fingerObject = ui::AddRect(canvas, "TutorialFinger", Centred({}, kFingerSize));
  auto& finger = fingerObject.AddComponent<FingerController>();
  finger.impact = ui::AddPicture(fingerObject, "TutorialFingerImpact", Centred({}, kFingerSize), "ring", kCream).ref();
  finger.finger =
      ui::AddPicture(fingerObject, "TutorialFingerHand", Centred(kHandOffset, kHandSize), "finger").ref();
  // The finger is centred on the canvas with no anchored offset, so this position alone places it.
  // For the gift's button it is 60 - 110 = -50 in y. Only layout values are read, so the inactive
  // offer does not matter.
  fingerObject.transform().localPosition = CentreOnCanvas(take.gameObject());
  fingerObject.SetActive(false);
  return {.backdrop = backdrop, .startMoneyOffer = offer, .startMoneyButton = take, .finger = finger};
}

Vector3 CentreOnCanvas(const GameObject& object) {
  Vector2 at{0.0f};
  for (const Transform* t = &object.transform(); t != nullptr && t->gameObject().GetComponent<Canvas>() == nullptr;
       t = t->parent()) {
    const auto* rect = t->gameObject().GetComponent<RectTransform>();
    if (rect == nullptr) continue;
    // Offsets add up to a centre only when each step is centred or fills its parent. A partial
    // stretch would also need the parent's size, so it throws.
    if (rect->anchorMin != rect->anchorMax && (rect->anchorMin != Vector2(0.0f) || rect->anchorMax != Vector2(1.0f)))
      throw std::logic_error(fmt::format("CentreOnCanvas: \"{}\" is stretched over part of its parent",
                                         t->gameObject().name()));
    // A full stretch passes the anchor test here but must still have its pivot in the middle.
    if ((rect->anchorMin == rect->anchorMax && rect->anchorMin != Vector2(0.5f)) || rect->pivot != Vector2(0.5f))
      throw std::logic_error(fmt::format("CentreOnCanvas: \"{}\" is not centred in its parent", t->gameObject().name()));
    at += rect->anchoredPosition + Vector2(t->localPosition.x, t->localPosition.y);
  }
  return {at.x, at.y, 0.0f};
}

Vector3 FingerPointOn(const GameObject& object) {
  Vector3 at = CentreOnCanvas(object);
  // The height at which the hand's lower edge just touches the strip: -810 - (-58 - 75) = -677.
  const float lowest = kBannerStripTop - (kHandOffset.y - kHandSize.y / 2.0f);
  if (at.y >= lowest) return at;
  const auto* rect = object.GetComponent<RectTransform>();
  // Never above the button's inset top edge: a 110-high button centred at -700 is tapped at -677,
  // a 200-high one at -800 only at -712.
  const float top = at.y + (rect != nullptr ? rect->sizeDelta.y / 2.0f : 0.0f) - kTapInset;
  at.y = std::min(lowest, top);
  return at;
}

}  // namespace redline
