// The overlay's objects, laid out on the 1080x1920 reference canvas.
#include <string>
#include <utility>

#include "app/adverts/ad_overlay.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"

namespace redline::app {
namespace {

struct Place {
  Vector2 anchorMin{0.5f};
  Vector2 anchorMax{0.5f};
  Vector2 pivot{0.5f};
  Vector2 position{0.0f};
  Vector2 size{100.0f};
};

// Stretched over the whole parent.
constexpr Place kFill{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}};

// Centred on a point `position` away from the parent's top-right corner, top edge's middle or centre.
constexpr Place TopRight(Vector2 position, Vector2 size) {
  return {{1, 1}, {1, 1}, {0.5f, 0.5f}, position, size};
}
constexpr Place Top(Vector2 position, Vector2 size) {
  return {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, position, size};
}
constexpr Place Centre(Vector2 position, Vector2 size) {
  return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
}

GameObject& Child(GameObject& parent, std::string name, const Place& place) {
  GameObject& object = parent.CreateChild(std::move(name));
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchorMin = place.anchorMin;
  rect.anchorMax = place.anchorMax;
  rect.pivot = place.pivot;
  rect.anchoredPosition = place.position;
  rect.sizeDelta = place.size;
  return object;
}

Image& Picture(GameObject& parent, std::string name, const Place& place, std::string sprite, Color color,
               bool catchesPointer = false) {
  Image& image = Child(parent, std::move(name), place).AddComponent<Image>();
  image.sprite.name = std::move(sprite);
  image.color = color;
  image.raycastTarget = catchesPointer;
  return image;
}

// Labels never catch the pointer: a tap on one goes to what lies under it.
Text& Label(GameObject& parent, std::string name, const Place& place, std::string text, int fontSize,
            Color color = kWhite) {
  Text& label = Child(parent, std::move(name), place).AddComponent<Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.alignment = TextAnchor::MiddleCenter;
  label.color = color;
  label.raycastTarget = false;
  return label;
}

// The stand-in advert: a poster for the game's own upgrade, tapped through
// like a real creative.
Button& AdvertBody(GameObject& overlay) {
  Image& poster = Picture(overlay, "AdBody", Centre({0.0f, -40.0f}, {900.0f, 1180.0f}), "panel",
                          {0.62f, 0.07f, 0.09f, 1.0f}, true);
  GameObject& body = poster.gameObject();
  Picture(body, "AdBodyGlow", Centre({0.0f, 250.0f}, {520.0f, 520.0f}), "circle", {1.0f, 0.55f, 0.1f, 0.35f});
  Picture(body, "AdBodyStar", Centre({0.0f, 250.0f}, {300.0f, 300.0f}), "star", {1.0f, 0.82f, 0.15f, 1.0f});
  Picture(body, "AdBodyStripe", Centre({0.0f, -40.0f}, {760.0f, 28.0f}), "bar", {1.0f, 0.82f, 0.15f, 1.0f});
  Label(body, "AdBodyText", Centre({0.0f, -200.0f}, {820.0f, 220.0f}), "REDLINE PRO\ntap to learn more", 72);
  Picture(body, "AdBodyCta", Centre({0.0f, -430.0f}, {520.0f, 130.0f}), "button",
          {0.15f, 0.65f, 0.25f, 1.0f});
  Label(body, "AdBodyCtaText", Centre({0.0f, -425.0f}, {500.0f, 110.0f}), "INSTALL", 56);
  return body.AddComponent<Button>();
}

}  // namespace

AdOverlayPresenter& BuildAdOverlay(Scene& scene, toolkit::local::LocalAdNetwork& network,
                                   AdOverlayOptions options) {
  GameObject& root = scene.CreateObject("AdCanvas");
  root.AddComponent<RectTransform>();
  root.AddComponent<Canvas>().sortingOrder = options.sortingOrder;
  auto& scaler = root.AddComponent<CanvasScaler>();
  scaler.referenceResolution = {1080.0f, 1920.0f};
  scaler.matchWidthOrHeight = 0.5f;

  AdOverlayParts parts;
  // The banner first: a full-screen advert covers it.
  Image& banner = Picture(root, "AdBanner", {{0, 0}, {1, 0}, {0.5f, 0.0f}, {0, 0}, {0, 150}}, "",
                          {0.0f, 0.0f, 0.0f, 1.0f}, true);
  parts.banner = banner.gameObject().ref();
  parts.bannerRect = banner.gameObject().GetComponent<RectTransform>()->ref();
  parts.bannerImage = banner.ref();
  parts.bannerText = Label(banner.gameObject(), "AdBannerText", kFill, "Banner advert", 40).ref();

  // The dark backdrop catches every press, so nothing of the game under it reacts.
  Image& backdrop = Picture(root, "AdOverlay", kFill, "", {0.03f, 0.03f, 0.05f, 0.94f}, true);
  GameObject& overlay = backdrop.gameObject();
  parts.overlay = overlay.ref();
  parts.title = Label(overlay, "AdTitleText", Top({0.0f, -150.0f}, {700.0f, 100.0f}), "Advert", 64).ref();
  parts.source =
      Label(overlay, "AdUnitText", Top({0.0f, -240.0f}, {900.0f, 60.0f}), "", 32, {0.7f, 0.7f, 0.75f, 1.0f})
          .ref();
  Button& body = AdvertBody(overlay);
  parts.countdown = Label(overlay, "AdCountdownText", Top({0.0f, -330.0f}, {900.0f, 80.0f}), "", 56).ref();
  Image& close = Picture(overlay, "AdCloseButton", TopRight({-110.0f, -150.0f}, {130.0f, 130.0f}), "circle",
                         kWhite, true);
  parts.closeButton = close.gameObject().AddComponent<Button>().ref();
  parts.closeImage = close.ref();
  parts.closeLabel = Label(close.gameObject(), "AdCloseLabel", kFill, "X", 64).ref();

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
