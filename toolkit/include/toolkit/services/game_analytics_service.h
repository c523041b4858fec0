#pragma once
// The game analytics service, told by role: progression, design and ad
// events, its settings and start-up, and its remote configuration with A/B
// testing. The build ships a local stand-in (toolkit/services/local/).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace redline::toolkit {

// Custom fields keep the order they were added in.
using AnalyticsFieldValue = std::variant<std::int64_t, double, std::string>;
using AnalyticsFields = std::vector<std::pair<std::string, AnalyticsFieldValue>>;

enum class ProgressionStatus { Start, Complete, Fail };

// The service's ad vocabulary; the action values match the toolkit's
// AdActionsEnum up to Loaded.
enum class GAAdAction { Undefined = 0, Clicked = 1, Show = 2, FailedShow = 3, RewardReceived = 4, Request = 5, Loaded = 6 };
enum class GAAdType { Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

enum class AnalyticsPlatform { Android, IOS, Linux };

class IGameAnalyticsService {
 public:
  virtual ~IGameAnalyticsService() = default;

  virtual void AddProgressionEvent(ProgressionStatus status, const std::string& progression1,
                                   const std::string& progression2, const std::string& progression3,
                                   const AnalyticsFields& fields) = 0;
  virtual void AddDesignEvent(const std::string& eventName, const AnalyticsFields& fields) = 0;
  virtual void AddAdEvent(GAAdAction action, GAAdType adType, const std::string& adSdkName,
                          const std::string& adPlacement) = 0;

  // Settings, applied before Initialize.
  virtual void SetManualSessionHandling(bool value) = 0;
  virtual void SetUseBuildNumber(bool value) = 0;
  virtual std::vector<AnalyticsPlatform> Platforms() const = 0;
  virtual void AddPlatform(AnalyticsPlatform platform) = 0;
  // Keys of the platform at `index` of Platforms().
  virtual void SetKeys(std::size_t index, const std::string& gameKey, const std::string& secretKey) = 0;
  // The platform this build runs on; tracking authorisation exists only on iOS.
  virtual AnalyticsPlatform RunningPlatform() const = 0;

  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  // Lets the service read the ad mediation service's impression revenue.
  virtual void SubscribeMaxImpressions() = 0;

  // Remote configuration and A/B testing.
  virtual std::optional<std::string> RemoteConfigValue(const std::string& key) const = 0;
  virtual std::string ABTestingId() const = 0;
  virtual std::string ABTestingVariantId() const = 0;
  // Called on the main thread whenever the remote configuration changed.
  // Returns an id for UnsubscribeRemoteConfigsUpdated.
  using RemoteConfigSubscription = std::uint64_t;
  virtual RemoteConfigSubscription SubscribeRemoteConfigsUpdated(std::function<void()> callback) = 0;
  // An unknown or already removed id is ignored.
  virtual void UnsubscribeRemoteConfigsUpdated(RemoteConfigSubscription id) = 0;
};

}  // namespace redline::toolkit
