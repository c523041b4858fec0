/*
 * Copies the local ad network's state into the scene's objects. Each refresh handles the advert
 * first and the banner second, and each half asks the network anew, so little is kept between
 * frames: the reward decision and the unit the banner names. ViewOf works out the texts and
 * whether the advert may be closed; the code here writes them to those objects that still exist.
 */
#include "app/adverts/ad_overlay.h"

#include <utility>

#include "app/adverts/ad_overlay_view.h"

namespace redline::app {
namespace {

using toolkit::BannerPosition;
using toolkit::local::AdKind;
using toolkit::local::BannerState;
using toolkit::local::ShowingAdvert;

constexpr Color kCloseReady{1.0f, 1.0f, 1.0f, 0.95f};
constexpr Color kCloseLocked{0.45f, 0.45f, 0.48f, 0.6f};
constexpr Color kCloseLabelReady{0.08f, 0.08f, 0.1f, 1.0f};
constexpr Color kCloseLabelLocked{0.2f, 0.2f, 0.22f, 0.8f};

void SetActive(const Ref<GameObject>& object, bool active) {
  // Runs every frame, so the state is set only when it differs; an object that is gone is skipped.
  if (GameObject* found = object.get(); found && found->activeSelf() != active) found->SetActive(active);
}

void SetText(const Ref<Text>& label, const std::string& text) {
  if (Text* found = label.get(); found && found->text != text) found->text = text;
}

// A banner on a device is a strip across the screen's bottom or top edge.
void PlaceBanner(RectTransform& rect, BannerPosition position) {
  // Anchors and pivot share one edge, so the strip lies flush inside the screen. The height is not
  // touched and stays as built.
  const float edge = position == BannerPosition::TopCenter ? 1.0f : 0.0f;
  rect.anchorMin = {0.0f, edge};
  rect.anchorMax = {1.0f, edge};
  rect.pivot = {0.5f, edge};
  rect.anchoredPosition = {0.0f, 0.0f};
}

}  // namespace

AdOverlayPresenter::AdOverlayPresenter(toolkit::local::LocalAdNetwork& network, AdOverlayOptions options,
                                       AdOverlayParts parts)
    : network_(&network), options_(options), parts_(std::move(parts)) {}

void AdOverlayPresenter::Refresh() {
  PresentAdvert();
  PresentBanner();
}

void AdOverlayPresenter::CloseAdvert() {
  network_->CloseAdvert();
  // Shows the network's new state at once instead of at the next Update.
  Refresh();
}

void AdOverlayPresenter::ClickAdvert() {
  network_->ClickAdvert();
}

void AdOverlayPresenter::PresentAdvert() {
  const std::optional<ShowingAdvert> advert = network_->Showing();
  // Forgets the last decision once no advert shows or a new one is counting down, so it cannot
  // carry over.
  if (!advert || !advert->countdownDone) rewardGranted_.reset();
  if (!advert) {
    SetActive(parts_.overlay, false);
    return;
  }
  // The network decided on the reward in the update that ended the
  // countdown, before this frame's behaviours run.
  if (advert->countdownDone && !rewardGranted_) rewardGranted_ = network_->GrantsReward();

  const AdOverlayTiming timing{AdvertLength(network_->config(), advert->kind),
                               options_.interstitialCloseGrace};
  // The fallback to false applies only during the countdown, when ViewOf does not read it.
  const AdOverlayView view = ViewOf(*advert, timing, rewardGranted_.value_or(false));
  SetText(parts_.title, view.title);
  SetText(parts_.source, view.source);
  SetText(parts_.countdown, view.countdown);
  if (Button* close = parts_.closeButton.get()) close->interactable = view.closable;
  if (Image* image = parts_.closeImage.get()) image->color = view.closable ? kCloseReady : kCloseLocked;
  if (Text* label = parts_.closeLabel.get())
    label->color = view.closable ? kCloseLabelReady : kCloseLabelLocked;
  SetActive(parts_.overlay, true);
}

void AdOverlayPresenter::PresentBanner() {
  const std::optional<BannerState> banner = network_->Banner();
  // Nothing is on screen until the banner both loaded and was asked to show.
  const bool shown = banner && banner->loaded && banner->visible;
  if (shown) {
    if (RectTransform* rect = parts_.bannerRect.get()) PlaceBanner(*rect, banner->position);
    if (Image* image = parts_.bannerImage.get()) {
      const toolkit::BannerColor& c = banner->backgroundColor;
      image->color = {c.r, c.g, c.b, c.a};
    }
    if (banner->adUnitId != bannerUnitShown_) {
      bannerUnitShown_ = banner->adUnitId;
      if (Text* text = parts_.bannerText.get()) text->text = "Banner advert - " + bannerUnitShown_;
    }
  }
  // Also reached when nothing is shown, which hides the strip.
  SetActive(parts_.banner, shown);
}

}  // namespace redline::app
