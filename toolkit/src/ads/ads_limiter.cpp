/*
 * Paces interstitials with two tests: a one-time gate, by level reached or by total time played,
 * and a cooldown since the last advert closed. Limits start from the local settings and are then
 * overwritten by remote values, at construction and again on each remote update. Hub events supply
 * the current level and the moment an advert closes. The handler is held by address and used in
 * the destructor, so it must outlive this object.
 */
#include "ads/ads_limiter.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>

#include "ads/remote_int.h"
#include "hub/ad_events_name_creator.h"
#include "hub/events_observer.h"
#include "hub/hub_action.h"
#include "toolkit/ads/remote_configs_handler.h"
#include "toolkit/host/toolkit_host.h"
#include "toolkit/settings/sdk_settings.h"

namespace redline::toolkit {
namespace {

// Whole seconds from `from` to `to`, truncated towards zero.
std::int64_t WholeSecondsBetween(ToolkitClock::TimePoint from, ToolkitClock::TimePoint to) {
  return std::chrono::duration_cast<std::chrono::seconds>(to - from).count();
}

// Clamps instead of wrapping: 2147483650 becomes 2147483647, not a negative number.
int SaturatedInt(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void ReadRemoteInt(RemoteConfigsHandler& handler, const char* key, int& field) {
  // The present value is handed over as the default, and text that does not parse leaves the field
  // as it was, so a bad remote entry cannot wipe out a working limit.
  if (std::optional<int> value = ParseRemoteInt(handler.GetValue(key, std::to_string(field)))) field = *value;
}

std::string InterHidenName() {
  return AdEventsNameCreator::GetName(AdTypes::Interstitial, AdActionsEnum::Hiden);
}
std::string RewardedHidenName() {
  return AdEventsNameCreator::GetName(AdTypes::Rewarded, AdActionsEnum::Hiden);
}
std::string StartName() {
  return AdEventsNameCreator::GetName(GameLoopEnum::Start);
}

}  // namespace

AdsLimiter::AdsLimiter(RemoteConfigsHandler& handler)
    : AdsLimiter(handler, SDKSettings::Instance().adsSettings()) {}

AdsLimiter::AdsLimiter(RemoteConfigsHandler& handler, const AdsSettings& settings) {
  // The order matters: Init reads remote values over the ones set here. Run the other way round,
  // the local settings would overwrite the remote ones.
  InitValues(settings);
  InitEvents();
  Init(handler);
}

AdsLimiter::~AdsLimiter() {
  RemoveEvents();
  // The registered update captures this object, so it has to be withdrawn before the object goes.
  if (_handler) _handler->RemoveUpdates(this);
}

void AdsLimiter::InitValues(const AdsSettings& settings) {
  // The field still holds its default here, so pacing starts as if an
  // interstitial had closed that long before start-up.
  const ToolkitClock::TimePoint now = ToolkitClock::Now();
  _lastAdTime = now - std::chrono::seconds(_interstitialCD_aInter);
  _startUpTime = now;
  _useMinLevels = settings.useMinLevels;
  _minLevelToShowAd = settings.minLevelToShowAd;
  _minPlaytimeToShowAd = settings.minPlaytimeToShowAd;
  _interstitialCD_aInter = settings.interstitialCD_aInter;
  _interstitialCD_aRewarded = settings.interstitialCD_aRewarded;
}

void AdsLimiter::InitEvents() {
  EventsObserver& hub = EventsObserver::Instance();
  hub.RegisterAction(InterHidenName(), HubAction::Bind(this, &AdsLimiter::OnInterHiden));
  hub.RegisterAction(RewardedHidenName(), HubAction::Bind(this, &AdsLimiter::OnRewardedHiden));
  hub.RegisterAction(StartName(), HubAction::Bind(this, &AdsLimiter::OnLevelStarted));
}

void AdsLimiter::RemoveEvents() {
  // Only where the events still exist: a hub reset between runs must not
  // turn a clean shutdown into "wasnt Added" errors.
  EventsObserver& hub = EventsObserver::Instance();
  if (hub.HasEvent(InterHidenName()))
    hub.RemoveAction(InterHidenName(), HubAction::Bind(this, &AdsLimiter::OnInterHiden));
  if (hub.HasEvent(RewardedHidenName()))
    hub.RemoveAction(RewardedHidenName(), HubAction::Bind(this, &AdsLimiter::OnRewardedHiden));
  if (hub.HasEvent(StartName()))
    hub.RemoveAction(StartName(), HubAction::Bind(this, &AdsLimiter::OnLevelStarted));
}

void AdsLimiter::Init(RemoteConfigsHandler& handler) {
  // Drops the earlier registration first, so a repeated Init does not leave an update with the old
  // handler.
  if (_handler) _handler->RemoveUpdates(this);
  _handler = &handler;
  handler.RegisterUpdate(this, [this] { UpdateConfigs(); });
  // Applies the values the handler has now, without waiting for its next update.
  UpdateConfigs();
}

void AdsLimiter::UpdateConfigs() {
  if (!_handler) return;
  ReadRemoteInt(*_handler, "inters_cd", _interstitialCD_aInter);
  ReadRemoteInt(*_handler, "inters_cd_rv", _interstitialCD_aRewarded);
  ReadRemoteInt(*_handler, "inters_level", _minLevelToShowAd);
  ReadRemoteInt(*_handler, "inters_cd_afterfirstlaunch", _minPlaytimeToShowAd);
  // Only 1 selects the level gate. Any other number, such as 0 or 2, selects the playtime gate,
  // and unreadable text keeps the current choice.
  if (std::optional<int> value =
          ParseRemoteInt(_handler->GetValue("inters_uselvls", _useMinLevels ? "1" : "0")))
    _useMinLevels = *value == 1;
}

// Adds the seconds since the last reading to the stored total and saves it. With 100 stored and 40
// seconds gone it saves and returns 140; called again 5 seconds later, it gives 145.
int AdsLimiter::_playedTime() {
  IToolkitHost& store = ToolkitHost::Get();
  const ToolkitClock::TimePoint now = ToolkitClock::Now();
  // Summed in 64 bits, so a stored total near the int limit cannot overflow before SaturatedInt
  // clamps it.
  const std::int64_t total =
      std::int64_t{store.GetInt(kPlayedTimeKey, 0)} + WholeSecondsBetween(_startUpTime, now);
  // Moves the starting point up, or the next call would count the same stretch again.
  _startUpTime = now;
  const int saved = SaturatedInt(total);
  store.SetInt(kPlayedTimeKey, saved);
  return saved;
}

bool AdsLimiter::IsFirstInterAvaliable() {
  // One gate replaces the other. While the level gate is on, played time is neither read nor
  // saved.
  if (_useMinLevels) return _curLevel >= _minLevelToShowAd;
  return _playedTime() >= _minPlaytimeToShowAd;
}

bool AdsLimiter::IsInterOffCD() {
  // The kind of the last advert picks the cooldown, so the wait after a rewarded advert can differ
  // from that after an interstitial.
  const int cd = _lastAdIsInter ? _interstitialCD_aInter : _interstitialCD_aRewarded;
  // Strictly less, on truncated seconds: with a cooldown of 30, 30.9 seconds count as 30 and are
  // refused, and the interstitial is allowed from 31.
  return cd < WholeSecondsBetween(_lastAdTime, ToolkitClock::Now());
}

bool AdsLimiter::CanShowInter() {
  // The cooldown is looked at only once the gate is open.
  return IsFirstInterAvaliable() && IsInterOffCD();
}

// Rewarded adverts are not held back by level, playtime or cooldown; those limits apply to
// interstitials alone.
bool AdsLimiter::CanShowRW() {
  return true;
}

// The cooldown starts at the close, so time spent watching the advert does not shorten it.
void AdsLimiter::OnInterHiden(const std::string&, const EventValue&) {
  _lastAdIsInter = true;
  _lastAdTime = ToolkitClock::Now();
}

void AdsLimiter::OnRewardedHiden(const std::string&, const EventValue&) {
  _lastAdIsInter = false;
  _lastAdTime = ToolkitClock::Now();
}

void AdsLimiter::OnLevelStarted(const std::string&, const EventValue& value) {
  // Adapters send the level as a number or as text, so it is read through its text form. A value
  // that does not parse keeps the last known level.
  if (std::optional<int> level = ParseRemoteInt(EventValueText(value))) _curLevel = *level;
}

}  // namespace redline::toolkit
