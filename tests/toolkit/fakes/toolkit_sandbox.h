#pragma once
// Everything a toolkit test needs around it, set up fresh and torn down in
// reverse: a temporary save, a hand-driven clock, recording fakes of the
// four outside services, and an empty hub, facade and settings slot, with
// the stand-alone host's data folder on the repository's assets.
//
//   ToolkitSandbox sandbox;
//   sandbox.InstallSettings(AdsSettings{}, {}, {}, sandbox.StandardKeys());
//   CorvoToolKit::Instance().Initilize();
#include <map>
#include <string>

#include "tests/toolkit/fakes/fake_ad_mediation_service.h"
#include "tests/toolkit/fakes/fake_analytics_services.h"
#include "tests/toolkit/fakes/test_store.h"
#include "toolkit/services/toolkit_clock.h"
#include "toolkit/settings/settings_records.h"

namespace redline::toolkit::testing {

class ToolkitSandbox {
 public:
  ToolkitSandbox();
  ~ToolkitSandbox();
  ToolkitSandbox(const ToolkitSandbox&) = delete;
  ToolkitSandbox& operator=(const ToolkitSandbox&) = delete;

  // The seven SDK keys with recognisable values ("max-sdk", "inter-unit", ...).
  static std::map<std::string, std::string> StandardKeys();
  // The Base64 key list for `keys`, encrypted under the build's cipher settings.
  static std::string EncryptedKeyList(const std::map<std::string, std::string>& keys);
  // Installs in-memory settings with the key list `textKeys` (already encrypted).
  static void InstallSettings(const AdsSettings& ads, const SubscriptionSettings& subscription,
                              const RateUsSettings& rateUs, const std::string& textKeys);

  TestStore store;
  ManualToolkitClock clock;
  FakeAdMediationService adMediation;
  FakeGameAnalyticsService gameAnalytics;
  FakeAttributionService attribution;
  FakePlatformAnalyticsService platformAnalytics;

 private:
  static void ResetProcessState();
};

}  // namespace redline::toolkit::testing
