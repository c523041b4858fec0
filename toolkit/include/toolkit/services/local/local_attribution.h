#pragma once
// The local stand-in of the install-attribution service. It records whether
// a developer key was given (never the key itself), the application id, the
// debug flag, and in-app events ("attribution event NAME key=value ...",
// keys in their sorted order). Events sent before StartSdk() are held and
// recorded when it starts, as the real client queues them.
#include <map>
#include <string>
#include <vector>

#include "toolkit/services/attribution_service.h"
#include "toolkit/services/local/event_record.h"

namespace redline::toolkit::local {

class EventLog;

class LocalAttribution final : public IAttributionService {
 public:
  explicit LocalAttribution(EventLog& events) : events_(events) {}

  void InitSdk(const std::string& devKey, const std::string& appId) override;
  // Starting before InitSdk is refused with an error in the log.
  void StartSdk() override;
  void SetIsDebug(bool value) override { debug_ = value; }
  bool IsStarted() const override { return started_; }
  void SendEvent(const std::string& eventName, const std::map<std::string, std::string>& values) override;

  bool IsInitialized() const { return initialized_; }
  bool HasDevKey() const { return hasDevKey_; }
  const std::string& AppId() const { return appId_; }
  bool IsDebug() const { return debug_; }

 private:
  EventLog& events_;
  bool initialized_ = false;
  bool hasDevKey_ = false;
  std::string appId_;
  bool started_ = false;
  bool debug_ = false;
  std::vector<EventRecord> heldUntilStarted_;
};

}  // namespace redline::toolkit::local
