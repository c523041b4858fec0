#pragma once
// The outside services as this build ships them: one local stand-in of
// each, sharing one event log. The game creates this at start-up (after it
// installed its toolkit host, whose event database then also keeps the event
// log), calls Install() before the toolkit starts and Update() once a frame
// before its own frame.
#include <filesystem>

#include "toolkit/services/local/event_log.h"
#include "toolkit/services/local/local_ad_network.h"
#include "toolkit/services/local/local_attribution.h"
#include "toolkit/services/local/local_game_analytics.h"
#include "toolkit/services/local/local_platform_analytics.h"
#include "toolkit/services/local/local_platform_prompts.h"

namespace redline::toolkit::local {

struct LocalServicesConfig {
  // Where remote_config.json is looked for.
  std::filesystem::path dataDirectory;
  LocalAdNetworkConfig adNetwork;
  DependencyStatus dependencyCheckResult = DependencyStatus::Available;
  LocalPlatformPromptsConfig prompts = {};
};

class LocalServices {
 public:
  // The event log saves to the host's event database when it gives one now
  // (it must then outlive this object), else keeps events in memory only.
  explicit LocalServices(LocalServicesConfig config);
  // Uninstalls the services if Install() put them in place.
  ~LocalServices();
  LocalServices(const LocalServices&) = delete;
  LocalServices& operator=(const LocalServices&) = delete;

  // Makes these the services toolkit::Services hands out.
  void Install();
  // Drives the ad network's timers and the remote configuration check, and
  // lets a dependency check post its continuation before the frame's drain.
  void Update();

  LocalAdNetwork& AdNetwork() { return adNetwork_; }
  LocalGameAnalytics& GameAnalytics() { return gameAnalytics_; }
  LocalAttribution& Attribution() { return attribution_; }
  LocalPlatformAnalytics& PlatformAnalytics() { return platformAnalytics_; }
  LocalPlatformPrompts& PlatformPrompts() { return platformPrompts_; }
  const EventLog& Events() const { return events_; }

 private:
  // Declared in dependency order: members are destroyed in reverse, so the
  // event log and the ad network outlive the services that use them.
  EventLog events_;
  LocalAdNetwork adNetwork_;
  LocalGameAnalytics gameAnalytics_;
  LocalAttribution attribution_;
  LocalPlatformAnalytics platformAnalytics_;
  LocalPlatformPrompts platformPrompts_;
  bool installed_ = false;
};

}  // namespace redline::toolkit::local
