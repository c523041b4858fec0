#pragma once
// The local stand-in of the game analytics service. Progression, design and
// ad events go to the event log ("game_analytics ..."); events sent before
// Initialize() are held and recorded, in order, when it runs, as the real
// client queues them until it is started; at most kHeldEventLimit are held,
// the oldest dropped first (one warning says so). Settings are recorded; key values
// are not kept, only whether they were given.
//
// Remote configuration comes from remote_config.json in the data directory
// (format in remote_config_file.h). Once initialised, Update() reads it at
// the first call and then once a second of ToolkitClock time; when the
// values changed they are replaced and the update callbacks are posted to
// the main-thread queue.
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/services/ad_mediation_service.h"
#include "toolkit/services/game_analytics_service.h"
#include "toolkit/services/local/callback_list.h"
#include "toolkit/services/local/event_record.h"
#include "toolkit/services/local/remote_config_file.h"
#include "toolkit/services/toolkit_clock.h"

namespace redline::toolkit::local {

class EventLog;

const char* NameOf(ProgressionStatus status);
const char* NameOf(GAAdAction action);
const char* NameOf(GAAdType type);
const char* NameOf(AnalyticsPlatform platform);

class LocalGameAnalytics final : public IGameAnalyticsService {
 public:
  // Events held before Initialize(): a client that is never started must not
  // grow without bound.
  static constexpr std::size_t kHeldEventLimit = 1000;

  // adNetwork (may be null) is the ad mediation service whose impression
  // revenue SubscribeMaxImpressions() records; it must outlive this object.
  LocalGameAnalytics(const std::filesystem::path& dataDirectory, EventLog& events,
                     IAdMediationService* adNetwork = nullptr);
  ~LocalGameAnalytics() override;
  LocalGameAnalytics(const LocalGameAnalytics&) = delete;
  LocalGameAnalytics& operator=(const LocalGameAnalytics&) = delete;

  void AddProgressionEvent(ProgressionStatus status, const std::string& progression1,
                           const std::string& progression2, const std::string& progression3,
                           const AnalyticsFields& fields) override;
  void AddDesignEvent(const std::string& eventName, const AnalyticsFields& fields) override;
  void AddAdEvent(GAAdAction action, GAAdType adType, const std::string& adSdkName,
                  const std::string& adPlacement) override;

  void SetManualSessionHandling(bool value) override { manualSessionHandling_ = value; }
  void SetUseBuildNumber(bool value) override { useBuildNumber_ = value; }
  std::vector<AnalyticsPlatform> Platforms() const override { return platforms_; }
  void AddPlatform(AnalyticsPlatform platform) override;
  void SetKeys(std::size_t index, const std::string& gameKey, const std::string& secretKey) override;
  AnalyticsPlatform RunningPlatform() const override { return AnalyticsPlatform::Linux; }

  void Initialize() override;
  bool IsInitialized() const override { return initialized_; }
  void SubscribeMaxImpressions() override;

  std::optional<std::string> RemoteConfigValue(const std::string& key) const override;
  std::string ABTestingId() const override { return remote_.abTestingId; }
  std::string ABTestingVariantId() const override { return remote_.abTestingVariantId; }
  RemoteConfigSubscription SubscribeRemoteConfigsUpdated(std::function<void()> callback) override;
  void UnsubscribeRemoteConfigsUpdated(RemoteConfigSubscription id) override;

  // Checks the remote configuration file when it is due.
  void Update();

  bool ManualSessionHandling() const { return manualSessionHandling_; }
  bool UsesBuildNumber() const { return useBuildNumber_; }
  // Whether both keys were given for the platform at `index`.
  bool HasKeys(std::size_t index) const { return index < hasKeys_.size() && hasKeys_[index]; }
  bool SubscribedToImpressions() const { return !impressionSubscriptions_.empty(); }
  const std::filesystem::path& RemoteConfigPath() const { return remoteFile_.file(); }

 private:
  void Record(EventRecord record);

  EventLog& events_;
  IAdMediationService* adNetwork_;
  bool manualSessionHandling_ = false;
  bool useBuildNumber_ = false;
  std::vector<AnalyticsPlatform> platforms_;
  std::vector<bool> hasKeys_;
  bool initialized_ = false;
  std::deque<EventRecord> heldUntilInitialized_;
  bool reportedDroppedEvents_ = false;
  std::vector<IAdMediationService::SubscriptionId> impressionSubscriptions_;

  RemoteConfigFile remoteFile_;
  RemoteConfig remote_;
  std::optional<ToolkitClock::TimePoint> nextRemoteCheck_;
  // Shared with the work posted to the main-thread queue, which holds it
  // weakly: an update still queued when the service is gone calls nothing.
  using RemoteConfigCallbacks = CallbackList<std::function<void()>>;
  std::shared_ptr<RemoteConfigCallbacks> remoteConfigCallbacks_;
  RemoteConfigSubscription lastRemoteConfigSubscription_ = 0;
};

}  // namespace redline::toolkit::local
