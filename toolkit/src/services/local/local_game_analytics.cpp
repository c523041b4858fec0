/*
 * Stands in for a game analytics service: calls become event records that go to the log through
 * Record, which holds them until Initialize has run. It can also listen to the advert network and
 * turn paid impressions into events. Update polls a configuration file in the data directory,
 * stores changed values and tells subscribers on the main thread. The event log and the advert
 * network are borrowed and must outlive this object.
 */
#include "toolkit/services/local/local_game_analytics.h"

#include <algorithm>
#include <chrono>
#include <type_traits>
#include <utility>
#include <variant>

#include "host/main_thread.h"
#include "host/toolkit_log.h"
#include "toolkit/services/local/event_log.h"

namespace redline::toolkit::local {
namespace {

constexpr std::chrono::seconds kRemoteCheckInterval{1};

void AddFields(EventRecord& record, const AnalyticsFields& fields) {
  for (const auto& field : fields) {
    const std::string& name = field.first;  // a plain name: clang 14 cannot capture bindings
    std::visit(
        [&record, &name](const auto& held) {
          using Held = std::decay_t<decltype(held)>;
          // Strings are passed explicitly as a view; the other held types go to the Field overload
          // for their own type.
          if constexpr (std::is_same_v<Held, std::string>) {
            record.Field(name, std::string_view(held));
          } else {
            record.Field(name, held);
          }
        },
        field.second);
  }
}

}  // namespace

const char* NameOf(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "Start";
    case ProgressionStatus::Complete:
      return "Complete";
    case ProgressionStatus::Fail:
      return "Fail";
  }
  // Reached only by a value outside the listed enumerators, such as one cast from an integer.
  return "Undefined";
}

const char* NameOf(GAAdAction action) {
  switch (action) {
    case GAAdAction::Undefined:
      return "Undefined";
    case GAAdAction::Clicked:
      return "Clicked";
    case GAAdAction::Show:
      return "Show";
    case GAAdAction::FailedShow:
      return "FailedShow";
    case GAAdAction::RewardReceived:
      return "RewardReceived";
    case GAAdAction::Request:
      return "Request";
    case GAAdAction::Loaded:
      return "Loaded";
  }
  return "Undefined";
}

const char* NameOf(GAAdType type) {
  switch (type) {
    case GAAdType::Undefined:
      return "Undefined";
    case GAAdType::Video:
      return "Video";
    case GAAdType::RewardedVideo:
      return "RewardedVideo";
    case GAAdType::Playable:
      return "Playable";
    case GAAdType::Interstitial:
      return "Interstitial";
    case GAAdType::OfferWall:
      return "OfferWall";
    case GAAdType::Banner:
      return "Banner";
  }
  return "Undefined";
}

const char* NameOf(AnalyticsPlatform platform) {
  switch (platform) {
    case AnalyticsPlatform::Android:
      return "Android";
    case AnalyticsPlatform::IOS:
      return "IOS";
    case AnalyticsPlatform::Linux:
      return "Linux";
  }
  return "Unknown";
}

LocalGameAnalytics::LocalGameAnalytics(const std::filesystem::path& dataDirectory, EventLog& events,
                                       IAdMediationService* adNetwork)
    : events_(events),
      adNetwork_(adNetwork),
      remoteFile_(dataDirectory / RemoteConfigFile::kFileName),
      remoteConfigCallbacks_(std::make_shared<RemoteConfigCallbacks>()) {}

// The impression callbacks capture this, so they must be removed before the object goes. A null
// network is not touched, because then no subscription was ever stored.
LocalGameAnalytics::~LocalGameAnalytics() {
  for (auto id : impressionSubscriptions_) adNetwork_->Unsubscribe(id);
}

// Before initialisation the queue is capped at kHeldEventLimit: when it is full the oldest record
// is removed before the new one is added, so the latest events survive. The warning is logged once
// per object, not per dropped event.
void LocalGameAnalytics::Record(EventRecord record) {
  if (!initialized_) {
    if (heldUntilInitialized_.size() >= kHeldEventLimit) {
      heldUntilInitialized_.pop_front();
      if (!reportedDroppedEvents_) {
        reportedDroppedEvents_ = true;
        log::Warning(
            "[LocalGameAnalytics] the game analytics service holds {} events sent before it was "
            "initialised; the oldest are dropped",
            kHeldEventLimit);
      }
    }
    heldUntilInitialized_.push_back(std::move(record));
    return;
  }
  events_.Append(record);
}

void LocalGameAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& progression1,
                                             const std::string& progression2, const std::string& progression3,
                                             const AnalyticsFields& fields) {
  EventRecord record{"game_analytics", "progression", {NameOf(status)}, {}};
  // Unused levels of the progression are left out, as the service does.
  for (const std::string* name : {&progression1, &progression2, &progression3}) {
    // Skipping an empty name does not leave a gap: "world1", "" and "level3" after Start become
    // the words "Start world1 level3".
    if (!name->empty()) record.Word(*name);
  }
  AddFields(record, fields);
  Record(std::move(record));
}

void LocalGameAnalytics::AddDesignEvent(const std::string& eventName, const AnalyticsFields& fields) {
  EventRecord record{"game_analytics", "design", {eventName}, {}};
  AddFields(record, fields);
  Record(std::move(record));
}

void LocalGameAnalytics::AddAdEvent(GAAdAction action, GAAdType adType, const std::string& adSdkName,
                                    const std::string& adPlacement) {
  EventRecord record{"game_analytics", "ad", {NameOf(action), NameOf(adType)}, {}};
  record.Field("sdk", adSdkName).Field("placement", adPlacement);
  Record(std::move(record));
}

// platforms_ and hasKeys_ grow together, so one index is valid in both; SetKeys relies on this
// when it checks only the first.
void LocalGameAnalytics::AddPlatform(AnalyticsPlatform platform) {
  platforms_.push_back(platform);
  hasKeys_.push_back(false);
}

void LocalGameAnalytics::SetKeys(std::size_t index, const std::string& gameKey,
                                 const std::string& secretKey) {
  if (index >= platforms_.size()) {
    log::Error("[LocalGameAnalytics] cannot set the keys of platform {}: the platform list has {} entries",
               index, platforms_.size());
    return;
  }
  // Only whether both keys were given is kept. An empty one counts as having no keys.
  hasKeys_[index] = !gameKey.empty() && !secretKey.empty();
}

// The initialized event is appended before the held ones, so the log shows the start first and
// then the earlier events in the order they were sent. A second call does nothing.
void LocalGameAnalytics::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  events_.Append(
      EventRecord{"game_analytics", "initialized", {}, {}}.Field("platform", NameOf(RunningPlatform())));
  std::deque<EventRecord> held = std::move(heldUntilInitialized_);
  heldUntilInitialized_.clear();
  for (const EventRecord& record : held) events_.Append(record);
}

void LocalGameAnalytics::SubscribeMaxImpressions() {
  // The filled list doubles as the "already subscribed" mark, which keeps a repeated call from
  // recording each impression twice.
  if (adNetwork_ == nullptr || !impressionSubscriptions_.empty()) return;
  using AdEvent = IAdMediationService::AdEvent;
  for (AdEvent event : {AdEvent::InterstitialRevenuePaid, AdEvent::RewardedRevenuePaid,
                        AdEvent::BannerRevenuePaid, AdEvent::MRecRevenuePaid}) {
    impressionSubscriptions_.push_back(
        adNetwork_->Subscribe(event, [this](const std::string&, const AdInfo& info) {
          EventRecord record{"game_analytics", "impression", {}, {}};
          record.Field("unit", info.adUnitIdentifier)
              .Field("format", info.adFormat)
              .Field("network", info.networkName)
              .Field("placement", info.placement)
              .Field("revenue", info.revenue);
          // Goes through Record, so impressions paid before initialisation are held like other
          // events.
          Record(std::move(record));
        }));
  }
}

std::optional<std::string> LocalGameAnalytics::RemoteConfigValue(const std::string& key) const {
  auto found = remote_.values.find(key);
  if (found == remote_.values.end()) return std::nullopt;
  return found->second;
}

IGameAnalyticsService::RemoteConfigSubscription LocalGameAnalytics::SubscribeRemoteConfigsUpdated(
    std::function<void()> callback) {
  // Ids are raised before use and are not reused after an unsubscribe.
  remoteConfigCallbacks_->Add(++lastRemoteConfigSubscription_, std::move(callback));
  return lastRemoteConfigSubscription_;
}

void LocalGameAnalytics::UnsubscribeRemoteConfigsUpdated(RemoteConfigSubscription id) {
  remoteConfigCallbacks_->Remove(id);
}

void LocalGameAnalytics::Update() {
  // The real service fetches its configuration only once it is started.
  if (!initialized_) return;
  ToolkitClock::TimePoint now = ToolkitClock::Now();
  // Checks are at least one interval apart: after one at second 10, an update at 10.5 returns here
  // and one at 11 polls the file. The first update after initialisation checks at once.
  if (nextRemoteCheck_ && now < *nextRemoteCheck_) return;
  nextRemoteCheck_ = now + kRemoteCheckInterval;

  std::optional<RemoteConfig> read = remoteFile_.Poll();
  // No result from the poll leaves the current values in place, and a result equal to them is not
  // announced.
  if (!read || *read == remote_) return;
  // Stored before the callbacks are posted, so a callback that asks for RemoteConfigValue gets the
  // new values. The whole set is replaced, so keys missing from the new one disappear.
  remote_ = std::move(*read);
  events_.Append(EventRecord{"game_analytics", "remote_configs_updated", {}, {}}
                     .Field("keys", static_cast<std::int64_t>(remote_.values.size()))
                     .Field("ab_testing_id", remote_.abTestingId)
                     .Field("ab_testing_variant_id", remote_.abTestingVariantId));
  std::weak_ptr<RemoteConfigCallbacks> weak = remoteConfigCallbacks_;
  // A callback may subscribe another (it runs from the next update on) or
  // unsubscribe one still to come; the list outlives a service destroyed meanwhile.
  PostToMainThread([weak] {
    if (auto callbacks = weak.lock()) callbacks->Call();
  });
}

}  // namespace redline::toolkit::local
