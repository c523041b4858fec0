/*
 * Stores the arguments of outgoing calls in public fields, so a test runs toolkit code and then
 * compares plain lists, flags and counters. State that the toolkit reads back, such as remote
 * config values, platforms and the running platform, sits in the same kind of public fields and is
 * set by the test beforehand. Nothing calls back on its own: remote config listeners run only in
 * FireRemoteConfigsUpdated, and dependency callbacks only in CompleteChecks. The lists grow in
 * call order and are not trimmed, except for the listeners and pending checks.
 */
#pragma once
// Recording fakes of the game analytics, attribution and platform analytics
// services.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/services/attribution_service.h"
#include "toolkit/services/game_analytics_service.h"
#include "toolkit/services/platform_analytics_service.h"

namespace redline::toolkit::testing {

struct ProgressionRecord {
  ProgressionStatus status;
  std::string progression1, progression2, progression3;
  AnalyticsFields fields;
};

struct DesignRecord {
  std::string eventName;
  AnalyticsFields fields;
};

struct AdEventRecord {
  GAAdAction action;
  GAAdType adType;
  std::string sdkName, placement;
};

class FakeGameAnalyticsService : public IGameAnalyticsService {
 public:
  void AddProgressionEvent(ProgressionStatus status, const std::string& p1, const std::string& p2,
                           const std::string& p3, const AnalyticsFields& fields) override {
    progressions.push_back({status, p1, p2, p3, fields});
  }
  void AddDesignEvent(const std::string& eventName, const AnalyticsFields& fields) override {
    designs.push_back({eventName, fields});
  }
  void AddAdEvent(GAAdAction action, GAAdType adType, const std::string& sdk,
                  const std::string& placement) override {
    adEvents.push_back({action, adType, sdk, placement});
  }
  void SetManualSessionHandling(bool value) override { manualSessionHandling = value; }
  void SetUseBuildNumber(bool value) override { useBuildNumber = value; }
  // Shares its list with AddPlatform, so platforms a test puts in beforehand and platforms the
  // toolkit adds appear together, in order of arrival.
  std::vector<AnalyticsPlatform> Platforms() const override { return platforms; }
  void AddPlatform(AnalyticsPlatform platform) override { platforms.push_back(platform); }
  void SetKeys(std::size_t index, const std::string& gameKey, const std::string& secretKey) override {
    // The index is stored as given and not checked against platforms, so a wrong index shows up in
    // the test's comparison rather than as a failure here.
    keysSet.push_back({index, gameKey, secretKey});
  }
  AnalyticsPlatform RunningPlatform() const override { return runningPlatform; }
  void Initialize() override { ++initializeCalls; }
  // True from the first Initialize on; the counter behind it also lets a test notice a second
  // call.
  bool IsInitialized() const override { return initializeCalls > 0; }
  void SubscribeMaxImpressions() override { ++maxImpressionSubscriptions; }
  // A missing key gives nullopt, which keeps it distinct from a key whose stored value is empty
  // text.
  std::optional<std::string> RemoteConfigValue(const std::string& key) const override {
    auto found = remoteConfig.find(key);
    if (found == remoteConfig.end()) return std::nullopt;
    return found->second;
  }
  std::string ABTestingId() const override { return abTestingId; }
  std::string ABTestingVariantId() const override { return abTestingVariantId; }
  RemoteConfigSubscription SubscribeRemoteConfigsUpdated(std::function<void()> callback) override {
    // The counter is raised before use, so the first id is 1 and 0 is never handed out. Ids only
    // grow, so a removed id is not reused, and the ordered map fires listeners in the order they
    // subscribed.
    remoteConfigListeners.emplace(++lastRemoteConfigSubscription, std::move(callback));
    return lastRemoteConfigSubscription;
  }
  void UnsubscribeRemoteConfigsUpdated(RemoteConfigSubscription id) override { remoteConfigListeners.erase(id); }
  void FireRemoteConfigsUpdated() {
    // Iterates over a copy because a listener may subscribe or unsubscribe while it runs, which
    // would change the map under the loop. A listener removed during the round is therefore still
    // called in it, and one added waits for the next.
    const auto listeners = remoteConfigListeners;
    for (const auto& [id, listener] : listeners) listener();
  }

  struct KeysSet {
    std::size_t index;
    std::string gameKey, secretKey;
  };

  std::vector<ProgressionRecord> progressions;
  std::vector<DesignRecord> designs;
  std::vector<AdEventRecord> adEvents;
  // Empty until the setter is called, so a test can tell "never set" from "set to false".
  std::optional<bool> manualSessionHandling;
  std::optional<bool> useBuildNumber;
  std::vector<AnalyticsPlatform> platforms;
  std::vector<KeysSet> keysSet;
  AnalyticsPlatform runningPlatform = AnalyticsPlatform::Linux;
  int initializeCalls = 0;
  int maxImpressionSubscriptions = 0;
  std::map<std::string, std::string> remoteConfig;
  std::string abTestingId = "ab";
  std::string abTestingVariantId = "variant";
  std::map<RemoteConfigSubscription, std::function<void()>> remoteConfigListeners;
  RemoteConfigSubscription lastRemoteConfigSubscription = 0;
};

class FakeAttributionService : public IAttributionService {
 public:
  void InitSdk(const std::string& devKey, const std::string& appId) override {
    initCalls.push_back({devKey, appId});
  }
  void StartSdk() override { started = true; }
  void SetIsDebug(bool value) override { debug = value; }
  bool IsStarted() const override { return started; }
  void SendEvent(const std::string& eventName, const std::map<std::string, std::string>& values) override {
    events.push_back({eventName, values});
  }

  struct InitCall {
    std::string devKey, appId;
  };
  struct Event {
    std::string name;
    std::map<std::string, std::string> values;
  };
  std::vector<InitCall> initCalls;
  bool started = false;
  std::optional<bool> debug;
  std::vector<Event> events;
};

// The dependency check stays pending until the test completes it, as the
// real service's check would end at a later frame.
class FakePlatformAnalyticsService : public IPlatformAnalyticsService {
 public:
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
    ++checks;
    // The callback waits here while checks keeps the running total: after two requests and one
    // CompleteChecks, checks is 2 and pending is empty.
    pending.push_back(std::move(done));
  }
  PlatformApp DefaultInstance() override { return {"[DEFAULT]"}; }
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override {
    events.push_back({name, parameters});
  }
  void CompleteChecks(DependencyStatus status) {
    // Takes the whole batch out before calling anything, so a callback that requests another check
    // appends to the emptied member and not to the list being walked. With two waiting and the
    // first asking again, two callbacks run and one stays pending.
    auto done = std::move(pending);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    pending.clear();
    for (const auto& callback : done) callback(status);
  }

  struct Event {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
  };
  int checks = 0;
  std::vector<std::function<void(DependencyStatus)>> pending;
  std::vector<Event> events;
};

}  // namespace redline::toolkit::testing
