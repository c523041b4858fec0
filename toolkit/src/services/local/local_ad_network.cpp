/*
 * Simulates an advert network on the toolkit clock, without real adverts. Loads and initialisation
 * only set due times; Update, which has to be called regularly, compares them with the clock,
 * marks units ready and ends the countdown of the advert on screen. Each step is written to the
 * event log at once, while subscribers are told through work posted to the main thread. One
 * full-screen advert can be up at a time, and banners are tracked separately by ad unit.
 */
#include "toolkit/services/local/local_ad_network.h"

#include <algorithm>
#include <utility>

#include "host/main_thread.h"
#include "host/toolkit_log.h"
#include "toolkit/services/local/event_log.h"

namespace redline::toolkit::local {

using AdEvent = IAdMediationService::AdEvent;

// Held by shared pointer so that posted work can keep a weak one: if the network is destroyed
// before the work runs, the lock fails and no callback is called.
struct LocalAdNetwork::Subscribers {
  std::map<AdEvent, CallbackList<AdCallback>> adEvents;
  CallbackList<AdFailedCallback> interstitialDisplayFailed;
  CallbackList<AdFailedCallback> rewardedDisplayFailed;
  CallbackList<RewardCallback> rewardReceived;
  CallbackList<SdkInitializedCallback> sdkInitialized;
};

namespace {

const char* FormatOf(AdKind kind) {
  return kind == AdKind::Interstitial ? "INTER" : "REWARDED";
}

const char* NameOf(BannerPosition position) {
  return position == BannerPosition::TopCenter ? "TopCenter" : "BottomCenter";
}

EventRecord AdRecord(std::string name, const AdInfo& info) {
  EventRecord record{"ads", std::move(name), {}, {}};
  record.Field("unit", info.adUnitIdentifier);
  return record;
}

}  // namespace

const char* NameOf(AdKind kind) {
  return kind == AdKind::Interstitial ? "interstitial" : "rewarded";
}

LocalAdNetwork::LocalAdNetwork(LocalAdNetworkConfig config, EventLog& events)
    : config_(std::move(config)), events_(events), subscribers_(std::make_shared<Subscribers>()) {}

LocalAdNetwork::~LocalAdNetwork() = default;

// --- subscriptions ---

IAdMediationService::SubscriptionId LocalAdNetwork::Subscribe(AdEvent event, AdCallback callback) {
  // All the subscribe methods draw ids from the same source, which lets Unsubscribe search the
  // lists without being told the kind of event.
  SubscriptionId id = NextId();
  subscribers_->adEvents[event].Add(id, std::move(callback));
  return id;
}

IAdMediationService::SubscriptionId LocalAdNetwork::SubscribeInterstitialDisplayFailed(
    AdFailedCallback callback) {
  SubscriptionId id = NextId();
  subscribers_->interstitialDisplayFailed.Add(id, std::move(callback));
  return id;
}

IAdMediationService::SubscriptionId LocalAdNetwork::SubscribeRewardedDisplayFailed(
    AdFailedCallback callback) {
  SubscriptionId id = NextId();
  subscribers_->rewardedDisplayFailed.Add(id, std::move(callback));
  return id;
}

IAdMediationService::SubscriptionId LocalAdNetwork::SubscribeRewardReceived(RewardCallback callback) {
  SubscriptionId id = NextId();
  subscribers_->rewardReceived.Add(id, std::move(callback));
  return id;
}

IAdMediationService::SubscriptionId LocalAdNetwork::SubscribeSdkInitialized(SdkInitializedCallback callback) {
  SubscriptionId id = NextId();
  subscribers_->sdkInitialized.Add(id, std::move(callback));
  return id;
}

// Tries the lists one after another and stops at the first that held the id. An unknown id falls
// through to the last list.
void LocalAdNetwork::Unsubscribe(SubscriptionId id) {
  Subscribers& all = *subscribers_;
  for (auto& [event, list] : all.adEvents) {
    if (list.Remove(id)) return;
  }
  if (all.interstitialDisplayFailed.Remove(id) || all.rewardedDisplayFailed.Remove(id) ||
      all.rewardReceived.Remove(id)) {
    return;
  }
  all.sdkInitialized.Remove(id);
}

// The unit id and info are copied into the posted work, so callers may change or drop theirs. The
// list is looked up at delivery, so a subscriber added between posting and delivery is called too.
void LocalAdNetwork::PostAdEvent(AdEvent event, const std::string& adUnitId, const AdInfo& info) {
  std::weak_ptr<Subscribers> weak = subscribers_;
  PostToMainThread([weak, event, adUnitId, info] {
    if (auto subscribers = weak.lock()) {
      auto found = subscribers->adEvents.find(event);
      if (found != subscribers->adEvents.end()) found->second.Call(adUnitId, info);
    }
  });
}

// --- initialisation and loads ---

void LocalAdNetwork::SetSdkKey(const std::string& sdkKey) {
  // The key itself is not kept; whether one was given matters only for the warning at
  // initialisation.
  hasSdkKey_ = !sdkKey.empty();
}

// A second call is ignored, so it cannot push the due time back. The state moves from Starting to
// Done in Update.
void LocalAdNetwork::InitializeSdk() {
  if (initState_ != InitState::NotStarted) return;
  if (!hasSdkKey_) log::Warning("[LocalAdNetwork] initialising without an SDK key");
  initState_ = InitState::Starting;
  initializedAt_ = ToolkitClock::Now() + config_.sdkInitializationDelay;
}

// Before initialisation is done the request is only remembered, with started left false and no due
// time; CompleteLoads starts it later. A repeated request does not restart the timer.
void LocalAdNetwork::Request(Loading& loading) {
  if (loading.requested) return;
  loading.requested = true;
  loading.started = initState_ == InitState::Done;
  if (loading.started) loading.readyAt = ToolkitClock::Now() + config_.loadTime;
}

// Creates the unit on first use. A unit that already holds an advert is not loaded again until
// Show has used it up.
void LocalAdNetwork::Load(AdKind kind, const std::string& adUnitId) {
  Unit& unit = UnitsOf(kind)[adUnitId];
  if (unit.ready) return;
  Request(unit.loading);
}

void LocalAdNetwork::LoadBanner(const std::string& adUnitId) {
  BannerUnit& banner = banners_[adUnitId];
  if (!banner.loaded) Request(banner.loading);
}

// An override has no effect before initialisation is done. After that it wins over the real state,
// so a forced true reports even a unit that was never loaded as ready.
bool LocalAdNetwork::IsReady(AdKind kind, const std::string& adUnitId) const {
  if (initState_ != InitState::Done) return false;
  if (const std::optional<bool>& forced = overrides_[static_cast<int>(kind)]) return *forced;
  const auto& units = UnitsOf(kind);
  auto found = units.find(adUnitId);
  return found != units.end() && found->second.ready;
}

// Initialisation is handled first so that loads waiting for it start their timers in this same
// update.
void LocalAdNetwork::Update() {
  TimePoint now = ToolkitClock::Now();
  if (initState_ == InitState::Starting && now >= initializedAt_) {
    initState_ = InitState::Done;
    events_.Append({"ads", "sdk_initialized", {}, {}});
    std::weak_ptr<Subscribers> weak = subscribers_;
    PostToMainThread([weak] {
      if (auto subscribers = weak.lock()) subscribers->sdkInitialized.Call();
    });
  }
  if (initState_ == InitState::Done) CompleteLoads(now);
  if (onScreen_ && !onScreen_->countdownDone && now >= onScreen_->endsAt) {
    // The countdown ends before the advert closes, so a reward is logged and posted ahead of the
    // hidden event.
    FinishCountdown();
    if (onScreen_ && config_.advertsCloseByThemselves) Close();
  }
}

// With a load time of 2 seconds, a load requested early and started here at second 10 is finished
// by the first update at or after second 12.
void LocalAdNetwork::CompleteLoads(TimePoint now) {
  // Loads asked for before initialisation start now.
  auto startIfWaiting = [this, now](Loading& loading) {
    if (loading.requested && !loading.started) {
      loading.started = true;
      loading.readyAt = now + config_.loadTime;
    }
  };
  auto isDue = [now](const Loading& loading) {
    return loading.requested && loading.started && now >= loading.readyAt;
  };

  for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
    // An empty optional does not equal false, so only a forced "not ready" blocks. A blocked load
    // stays pending and completes on the first update after the override is lifted, if its time
    // has passed.
    bool blocked = overrides_[static_cast<int>(kind)] == false;
    for (auto& [adUnitId, unit] : UnitsOf(kind)) {
      startIfWaiting(unit.loading);
      if (blocked || !isDue(unit.loading)) continue;
      // Clearing the request lets a later Load start afresh once this advert has been shown.
      unit.loading = {};
      unit.ready = true;
      events_.Append(
          EventRecord{"ads", std::string(NameOf(kind)) + "_loaded", {}, {}}.Field("unit", adUnitId));
    }
  }
  for (auto& [adUnitId, banner] : banners_) {
    startIfWaiting(banner.loading);
    if (!isDue(banner.loading)) continue;
    banner.loading = {};
    banner.loaded = true;
    events_.Append(EventRecord{"ads", "banner_loaded", {}, {}}.Field("unit", adUnitId));
    PayBannerRevenueOnce(adUnitId, banner);
  }
}

// --- interstitial and rewarded adverts ---

AdInfo LocalAdNetwork::InfoFor(AdKind kind, const std::string& adUnitId, const std::string& placement) const {
  double revenue = kind == AdKind::Interstitial ? config_.interstitialRevenue : config_.rewardedRevenue;
  return AdInfo{adUnitId, FormatOf(kind), config_.networkName, placement, revenue};
}

// The checks run in a fixed order and the first that fails sets the error code: an advert already
// on screen is reported even if the unit is not ready either. A successful show logs and posts the
// display and then the revenue before the countdown starts.
void LocalAdNetwork::Show(AdKind kind, const std::string& adUnitId, const std::string& placement) {
  AdInfo info = InfoFor(kind, adUnitId, placement);
  if (onScreen_) {
    FailDisplay(kind, info, kErrorAdvertAlreadyOnScreen, "another advert is on screen");
    return;
  }
  if (initState_ != InitState::Done) {
    FailDisplay(kind, info, kErrorSdkNotInitialized, "the SDK is not initialised");
    return;
  }
  if (!IsReady(kind, adUnitId)) {
    FailDisplay(kind, info, kErrorNoAdvertReady, "no advert is ready for this ad unit");
    return;
  }
  // Shown once: the unit needs a new load for its next show.
  UnitsOf(kind)[adUnitId].ready = false;

  const std::string prefix = NameOf(kind);
  bool interstitial = kind == AdKind::Interstitial;
  events_.Append(AdRecord(prefix + "_shown", info).Field("placement", placement));
  PostAdEvent(interstitial ? AdEvent::InterstitialDisplayed : AdEvent::RewardedDisplayed, adUnitId, info);
  events_.Append(AdRecord(prefix + "_revenue_paid", info)
                     .Field("placement", placement)
                     .Field("network", info.networkName)
                     .Field("revenue", info.revenue));
  PostAdEvent(interstitial ? AdEvent::InterstitialRevenuePaid : AdEvent::RewardedRevenuePaid, adUnitId, info);

  auto duration = interstitial ? config_.interstitialDuration : config_.rewardedDuration;
  // The final false is countdownDone; Update sets it through FinishCountdown once the end time is
  // reached.
  onScreen_ = OnScreen{kind, info, ToolkitClock::Now() + duration, false};
}

// Works on a copy with zero revenue, because nothing was shown to be paid for. The advert on
// screen, if there is one, is left untouched.
void LocalAdNetwork::FailDisplay(AdKind kind, const AdInfo& info, int code, const std::string& message) {
  AdInfo failed = info;
  failed.revenue = 0;
  AdErrorInfo error{code, message};
  events_.Append(AdRecord(std::string(NameOf(kind)) + "_display_failed", failed)
                     .Field("placement", failed.placement)
                     .Field("code", std::int64_t{code})
                     .Field("message", message));
  std::weak_ptr<Subscribers> weak = subscribers_;
  PostToMainThread([weak, kind, failed, error] {
    if (auto subscribers = weak.lock()) {
      auto& list = kind == AdKind::Interstitial ? subscribers->interstitialDisplayFailed
                                                : subscribers->rewardedDisplayFailed;
      list.Call(failed.adUnitIdentifier, error, failed);
    }
  });
}

void LocalAdNetwork::FinishCountdown() {
  // Set first, and for interstitials too, so that Update does not finish the same countdown twice.
  // Closing a rewarded advert before this point gives no reward.
  onScreen_->countdownDone = true;
  if (onScreen_->kind != AdKind::Rewarded || !grantReward_) return;
  const AdInfo& info = onScreen_->info;
  AdReward reward = config_.reward;
  events_.Append(AdRecord("rewarded_reward_received", info)
                     .Field("placement", info.placement)
                     .Field("label", reward.label)
                     .Field("amount", std::int64_t{reward.amount}));
  std::weak_ptr<Subscribers> weak = subscribers_;
  // info refers into onScreen_, but the capture copies it, so the posted work survives Close
  // clearing the advert.
  PostToMainThread([weak, info, reward] {
    if (auto subscribers = weak.lock()) subscribers->rewardReceived.Call(info.adUnitIdentifier, reward, info);
  });
}

// Requires an advert on screen; both callers check. It is moved out before the reset because the
// log record and the posted event still need its details.
void LocalAdNetwork::Close() {
  OnScreen closing = std::move(*onScreen_);
  onScreen_.reset();
  events_.Append(AdRecord(std::string(NameOf(closing.kind)) + "_hidden", closing.info)
                     .Field("placement", closing.info.placement));
  PostAdEvent(closing.kind == AdKind::Interstitial ? AdEvent::InterstitialHidden : AdEvent::RewardedHidden,
              closing.info.adUnitIdentifier, closing.info);
}

bool LocalAdNetwork::CloseAdvert() {
  if (!onScreen_) return false;
  Close();
  return true;
}

// A click leaves the advert up, so repeated clicks are logged and posted one by one.
bool LocalAdNetwork::ClickAdvert() {
  if (!onScreen_) return false;
  const AdInfo& info = onScreen_->info;
  events_.Append(
      AdRecord(std::string(NameOf(onScreen_->kind)) + "_clicked", info).Field("placement", info.placement));
  PostAdEvent(
      onScreen_->kind == AdKind::Interstitial ? AdEvent::InterstitialClicked : AdEvent::RewardedClicked,
      info.adUnitIdentifier, info);
  return true;
}

std::optional<ShowingAdvert> LocalAdNetwork::Showing() const {
  if (!onScreen_) return std::nullopt;
  std::chrono::duration<double> left = onScreen_->endsAt - ToolkitClock::Now();
  // The remaining time is clamped: an advert whose end passed 1.5 seconds ago reports 0, not -1.5.
  return ShowingAdvert{onScreen_->kind, onScreen_->info.adUnitIdentifier, onScreen_->info.placement,
                       std::max(0.0, left.count()), onScreen_->countdownDone};
}

// An empty value removes the override and brings back the real load state.
void LocalAdNetwork::SetReadinessOverride(AdKind kind, std::optional<bool> ready) {
  overrides_[static_cast<int>(kind)] = ready;
}

std::optional<bool> LocalAdNetwork::ReadinessOverride(AdKind kind) const {
  return overrides_[static_cast<int>(kind)];
}

// --- banners ---

void LocalAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  // Calling this again for the same unit updates its position and logs another creation, but keeps
  // its loaded and visible state.
  BannerUnit& banner = banners_[adUnitId];
  banner.created = true;
  banner.position = position;
  lastBanner_ = adUnitId;
  events_.Append(EventRecord{"ads", "banner_created", {}, {}}
                     .Field("unit", adUnitId)
                     .Field("position", NameOf(position)));
  // A created banner loads by itself.
  if (!banner.loaded) Request(banner.loading);
}

void LocalAdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, BannerColor color) {
  // May come before CreateBanner: the entry is made here without being marked as created, so
  // showing it is still refused.
  banners_[adUnitId].color = color;
}

void LocalAdNetwork::ShowBanner(const std::string& adUnitId) {
  auto found = banners_.find(adUnitId);
  if (found == banners_.end() || !found->second.created) {
    log::Warning("[LocalAdNetwork] cannot show the banner of ad unit \"{}\": it was never created", adUnitId);
    return;
  }
  BannerUnit& banner = found->second;
  // Showing a visible banner again logs nothing.
  if (banner.visible) return;
  banner.visible = true;
  events_.Append(EventRecord{"ads", "banner_shown", {}, {}}.Field("unit", adUnitId));
  PayBannerRevenueOnce(adUnitId, banner);
}

void LocalAdNetwork::HideBanner(const std::string& adUnitId) {
  auto found = banners_.find(adUnitId);
  if (found == banners_.end() || !found->second.visible) return;
  found->second.visible = false;
  events_.Append(EventRecord{"ads", "banner_hidden", {}, {}}.Field("unit", adUnitId));
}

// Called both when a load completes and when a banner is shown, and the later of the two pays. A
// banner loaded at second 2 and shown at second 5 pays at second 5; hiding and showing it again
// pays nothing more.
void LocalAdNetwork::PayBannerRevenueOnce(const std::string& adUnitId, BannerUnit& banner) {
  // The first impression is when the banner is both loaded and on screen.
  if (banner.revenuePaid || !banner.loaded || !banner.visible) return;
  banner.revenuePaid = true;
  AdInfo info{adUnitId, "BANNER", config_.networkName, "", config_.bannerRevenue};
  events_.Append(AdRecord("banner_revenue_paid", info)
                     .Field("network", info.networkName)
                     .Field("revenue", info.revenue));
  PostAdEvent(AdEvent::BannerRevenuePaid, adUnitId, info);
}

// Reports the banner created last, even if it is hidden or another one is on screen.
std::optional<BannerState> LocalAdNetwork::Banner() const {
  if (!lastBanner_) return std::nullopt;
  return Banner(*lastBanner_);
}

std::optional<BannerState> LocalAdNetwork::Banner(const std::string& adUnitId) const {
  auto found = banners_.find(adUnitId);
  // An entry made only by a load or a colour setting does not count as a banner yet.
  if (found == banners_.end() || !found->second.created) return std::nullopt;
  const BannerUnit& banner = found->second;
  return BannerState{adUnitId, banner.position, banner.color, banner.loaded, banner.visible};
}

}  // namespace redline::toolkit::local
