#pragma once
// The local ad network's adverts on screen: a full-screen overlay while an
// interstitial or rewarded advert shows (title, ad unit, a stand-in advert
// the player can tap through, the countdown and the close button) and the
// banner strip while the network shows one. They are ordinary UI objects
// under their own canvas, drawn above the game and named for scripts:
// "AdCanvas", "AdOverlay", "AdCountdownText", "AdCloseButton", "AdBanner".
//
// The presenter only mirrors the network: it reads Showing() and Banner()
// every frame and turns the close button and the advert body into
// CloseAdvert() and ClickAdvert(). Whatever the advert's callbacks do still
// arrives through the main-thread queue as the network posts it.
#include <chrono>
#include <optional>
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "toolkit/services/local/local_ad_network.h"

namespace redline {
class Scene;
}

namespace redline::app {

struct AdOverlayOptions {
  // Above every canvas of the game, so the overlay is drawn last and catches the pointer first.
  int sortingOrder = 1000;
  // An interstitial may be closed this long after it appeared; a rewarded
  // advert only once its countdown ran out.
  std::chrono::duration<double> interstitialCloseGrace{2.0};
};

// The objects the presenter keeps in step with the network.
struct AdOverlayParts {
  Ref<GameObject> overlay;
  Ref<Text> title;
  Ref<Text> source;
  Ref<Text> countdown;
  Ref<Button> closeButton;
  Ref<Image> closeImage;
  Ref<Text> closeLabel;
  Ref<GameObject> banner;
  Ref<RectTransform> bannerRect;
  Ref<Image> bannerImage;
  Ref<Text> bannerText;
};

class AdOverlayPresenter : public BehaviourOf<AdOverlayPresenter> {
 public:
  // `network` must outlive the scene (the app's LocalServices does).
  AdOverlayPresenter(toolkit::local::LocalAdNetwork& network, AdOverlayOptions options, AdOverlayParts parts);

  void Update() override { Refresh(); }
  // Brings the overlay and the banner in step with the network now.
  void Refresh();

  // The close button: ends the advert on screen. A rewarded advert closed
  // before its countdown ran out grants nothing (the button does not allow
  // that; the network enforces it either way).
  void CloseAdvert();
  // A tap on the advert itself.
  void ClickAdvert();

  const AdOverlayParts& parts() const { return parts_; }

 private:
  void PresentAdvert();
  void PresentBanner();

  toolkit::local::LocalAdNetwork* network_;
  AdOverlayOptions options_;
  AdOverlayParts parts_;
  // Whether the network granted the reward of the rewarded advert whose
  // countdown ran out; decided once, when the overlay first sees it run out.
  std::optional<bool> rewardGranted_;
  // The unit the banner text names, so the text is written only when it changes.
  std::string bannerUnitShown_;
};

// Adds the root canvas "AdCanvas" (with the presenter) to `scene`, the
// overlay and banner hidden until the network shows something.
AdOverlayPresenter& BuildAdOverlay(Scene& scene, toolkit::local::LocalAdNetwork& network,
                                   AdOverlayOptions options = {});

}  // namespace redline::app
