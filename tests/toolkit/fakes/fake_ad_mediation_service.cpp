/*
 * Stores callbacks in one table per callback kind and calls them when a test fires an event. One
 * counter hands out the ids for all tables, which lets Unsubscribe work from an id alone. Each
 * firing goes over a copy of its table, so a callback may change the subscriptions while it runs.
 */
#include "tests/toolkit/fakes/fake_ad_mediation_service.h"

namespace redline::toolkit::testing {
namespace {

// Calls over a copy, so a callback may subscribe or unsubscribe meanwhile.
template <class Table, class... Args>
void CallAll(const Table& table, const Args&... args) {
  // The copy fixes who is called in this round: a callback unsubscribed meanwhile still runs once
  // more, and one added meanwhile waits for the next firing.
  const Table snapshot = table;
  for (const auto& [id, callback] : snapshot) callback(args...);
}

}  // namespace

using SubscriptionId = IAdMediationService::SubscriptionId;

// The entry is stored under next_, which then moves on: the first subscription returns 1 and the
// next returns 2, whichever table it goes to.
SubscriptionId FakeAdMediationService::Subscribe(AdEvent event, AdCallback callback) {
  adEvents_.emplace(next_, std::make_pair(event, std::move(callback)));
  return next_++;
}
SubscriptionId FakeAdMediationService::SubscribeInterstitialDisplayFailed(AdFailedCallback callback) {
  interFailed_.emplace(next_, std::move(callback));
  return next_++;
}
SubscriptionId FakeAdMediationService::SubscribeRewardedDisplayFailed(AdFailedCallback callback) {
  rewardedFailed_.emplace(next_, std::move(callback));
  return next_++;
}
SubscriptionId FakeAdMediationService::SubscribeRewardReceived(RewardCallback callback) {
  rewardReceived_.emplace(next_, std::move(callback));
  return next_++;
}
SubscriptionId FakeAdMediationService::SubscribeSdkInitialized(SdkInitializedCallback callback) {
  sdkInitialized_.emplace(next_, std::move(callback));
  return next_++;
}

// An id is in at most one table because all tables share the counter, so at most one of these
// erases removes something. An unknown or already removed id changes nothing.
void FakeAdMediationService::Unsubscribe(SubscriptionId id) {
  adEvents_.erase(id);
  interFailed_.erase(id);
  rewardedFailed_.erase(id);
  rewardReceived_.erase(id);
  sdkInitialized_.erase(id);
}

void FakeAdMediationService::Fire(AdEvent event, const std::string& unit, const AdInfo& info) {
  // Copies for the same reason as CallAll, but needs its own loop because this table keeps all ad
  // events together and must filter by event.
  const auto snapshot = adEvents_;
  for (const auto& [id, entry] : snapshot)
    if (entry.first == event) entry.second(unit, info);
}

void FakeAdMediationService::FireInterstitialDisplayFailed(const std::string& unit, const AdErrorInfo& error,
                                                           const AdInfo& info) {
  CallAll(interFailed_, unit, error, info);
}

void FakeAdMediationService::FireRewardedDisplayFailed(const std::string& unit, const AdErrorInfo& error,
                                                       const AdInfo& info) {
  CallAll(rewardedFailed_, unit, error, info);
}

void FakeAdMediationService::FireRewardReceived(const std::string& unit, const AdReward& reward,
                                                const AdInfo& info) {
  CallAll(rewardReceived_, unit, reward, info);
}

void FakeAdMediationService::FireSdkInitialized() {
  // Set before the callbacks run, so one that asks IsInitialized gets true.
  initialized = true;
  CallAll(sdkInitialized_);
}

int FakeAdMediationService::SubscriptionCount(AdEvent event) const {
  int count = 0;
  for (const auto& [id, entry] : adEvents_) count += entry.first == event ? 1 : 0;
  return count;
}

}  // namespace redline::toolkit::testing
