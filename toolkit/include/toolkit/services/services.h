#pragma once
// Where the toolkit's adapters find the outside services. The process (or a
// test) installs one implementation of each before the toolkit starts;
// asking for one that is not installed is a programming error and throws
// std::logic_error naming the service. The platform's prompts are optional:
// the toolkit works without them, so they are only ever asked for as
// "installed or not".
#include "toolkit/services/ad_mediation_service.h"
#include "toolkit/services/attribution_service.h"
#include "toolkit/services/game_analytics_service.h"
#include "toolkit/services/platform_analytics_service.h"
#include "toolkit/services/platform_prompts_service.h"

namespace redline::toolkit {

struct OutsideServices {
  IAdMediationService* adMediation = nullptr;
  IGameAnalyticsService* gameAnalytics = nullptr;
  IAttributionService* attribution = nullptr;
  IPlatformAnalyticsService* platformAnalytics = nullptr;
  IPlatformPromptsService* platformPrompts = nullptr;  // optional
};

class Services {
 public:
  // Installs a set (not owned); nullptr members uninstall that service.
  static void Install(const OutsideServices& services);
  static void Uninstall() { Install({}); }

  static IAdMediationService& AdMediation();
  static IGameAnalyticsService& GameAnalytics();
  static IAttributionService& Attribution();
  static IPlatformAnalyticsService& PlatformAnalytics();

  // The installed service, or nullptr: for code that may outlive it (a
  // destructor taking back its subscriptions).
  static IAdMediationService* InstalledAdMediation();
  static IGameAnalyticsService* InstalledGameAnalytics();
  // The rating request and subscription sheet, or nullptr when none is installed.
  static IPlatformPromptsService* InstalledPlatformPrompts();
};

}  // namespace redline::toolkit
