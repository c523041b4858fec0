// The overlay's objects, laid out on the 1080x1920 reference canvas.
#include <string>
#include <utility>

#include "app/adverts/ad_overlay.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_builder.h"
#include "game/screens/canvas_scaler_custom.h"

namespace redline::app {
namespace {

using ui::Centred;
using ui::Pointer;

constexpr Color kAdRed{0.62f, 0.07f, 0.09f, 1.0f};
constexpr Color kAdGold{1.0f, 0.82f, 0.15f, 1.0f};
constexpr Color kAdGlow{1.0f, 0.55f, 0.1f, 0.35f};
constexpr Color kAdGreen{0.15f, 0.65f, 0.25f, 1.0f};
constexpr Color kBackdrop{0.03f, 0.03f, 0.05f, 0.94f};
constexpr Color kGrey{0.7f, 0.7f, 0.75f, 1.0f};
constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

// The stand-in advert: a poster for the game's own upgrade, tapped through
// like a real creative.
Button& AdvertBody(GameObject& overlay) {
  // Children are placed from the body's centre and added back to front: the star goes over the
  // glow, the label over its button. The body is 1180 high, so its lower edge is at -590; the
  // green button, centred at -430 and 130 high, ends at -495, inside it.
  Button& body =
      ui::AddButton(overlay, "AdBody", Centred({0.0f, -40.0f}, {900.0f, 1180.0f}), "panel", kAdRed);
  ui::AddPicture(body, "AdBodyGlow", Centred({0.0f, 250.0f}, {520.0f, 520.0f}), "circle", kAdGlow);
  ui::AddPicture(body, "AdBodyStar", Centred({0.0f, 250.0f}, {300.0f, 300.0f}), "star", kAdGold);
  ui::AddPicture(body, "AdBodyStripe", Centred({0.0f, -40.0f}, {760.0f, 28.0f}), "bar", kAdGold);
  ui::AddLabel(body, "AdBodyText", Centred({0.0f, -200.0f}, {820.0f, 220.0f}),
               "REDLINE PRO\ntap to learn more", {.fontSize = 72});
  ui::AddPicture(body, "AdBodyCta", Centred({0.0f, -430.0f}, {520.0f, 130.0f}), "button", kAdGreen);
  ui::AddLabel(body, "AdBodyCtaText", Centred({0.0f, -425.0f}, {500.0f, 110.0f}), "INSTALL",
               {.fontSize = 56});
  return body;
}

}  // namespace

AdOverlayPresenter& BuildAdOverlay(Scene& scene, toolkit::local::LocalAdNetwork& network,
                                   AdOverlayOptions options) {
  GameObject& root = ui::AddCanvas(scene, "AdCanvas", {.sortingOrder = options.sortingOrder});
  // Scaled by the game canvas's own rule, so the banner is exactly as tall
  // as the strip the game's layout leaves free for it, at every window size.
  root.AddComponent<CanvasScalerCustom>();

  AdOverlayParts parts;
  // The banner first: a full-screen advert covers it. A strip along the
  // bottom edge, as wide as the screen.
  const ui::Place bannerStrip{.anchorMin = ui::kBottomLeft,
                              .anchorMax = ui::kBottomRight,
                              .pivot = ui::kBottom,
                              .size = {0.0f, 150.0f}};
  Image& banner = ui::AddPicture(root, "AdBanner", bannerStrip, "", kBlack, Pointer::Catch);
  parts.banner = banner.gameObject().ref();
  parts.bannerRect = banner.gameObject().GetComponent<RectTransform>()->ref();
  parts.bannerImage = banner.ref();
  parts.bannerText = ui::AddLabel(banner, "AdBannerText", ui::Filling(), "Banner advert").ref();

  // The dark backdrop catches every press, so nothing of the game under it reacts.
  Image& backdrop = ui::AddPicture(root, "AdOverlay", ui::Filling(), "", kBackdrop, Pointer::Catch);
  GameObject& overlay = backdrop.gameObject();
  parts.overlay = overlay.ref();
  parts.title = ui::AddLabel(overlay, "AdTitleText", ui::Pinned(ui::kTop, {0.0f, -150.0f}, {700.0f, 100.0f}),
                             "Advert", {.fontSize = 64})
                    .ref();
  parts.source = ui::AddLabel(overlay, "AdUnitText", ui::Pinned(ui::kTop, {0.0f, -240.0f}, {900.0f, 60.0f}),
                              "", {.fontSize = 32, .color = kGrey})
                     .ref();
  Button& body = AdvertBody(overlay);
  parts.countdown = ui::AddLabel(overlay, "AdCountdownText",
                                 ui::Pinned(ui::kTop, {0.0f, -330.0f}, {900.0f, 80.0f}), "", {.fontSize = 56})
                        .ref();
  Button& close = ui::AddButton(overlay, "AdCloseButton",
                                ui::Pinned(ui::kTopRight, {-110.0f, -150.0f}, {130.0f, 130.0f}), "circle");
  parts.closeButton = close.ref();
  parts.closeImage = close.gameObject().GetComponent<Image>()->ref();
  parts.closeLabel = ui::AddLabel(close, "AdCloseLabel", ui::Filling(), "X", {.fontSize = 64}).ref();

  auto& presenter = root.AddComponent<AdOverlayPresenter>(network, options, std::move(parts));
  Ref<AdOverlayPresenter> self = presenter.ref();
  presenter.parts().closeButton->onClick += [self] {
    if (AdOverlayPresenter* found = self.get()) found->CloseAdvert();
  };
  body.onClick += [self] {
    if (AdOverlayPresenter* found = self.get()) found->ClickAdvert();
  };
  presenter.Refresh();
  return presenter;
}

}  // namespace redline::app
