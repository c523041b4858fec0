/*
 * Gives a test a clean process: it empties the toolkit's singletons, installs the four service
 * fakes, and builds settings around an encrypted key list. Construction and destruction run the
 * same reset, so toolkit state from earlier code or from the test itself does not carry over.
 * Settings must be installed after the sandbox exists, because the reset drops them.
 */
#include "tests/toolkit/fakes/toolkit_sandbox.h"

#include "hub/events_observer.h"
#include "settings/encryption.h"
#include "toolkit/adapters/impression_handler.h"
#include "toolkit/facade/corvo_tool_kit.h"
#include "toolkit/host/standalone_host.h"
#include "toolkit/services/services.h"
#include "toolkit/settings/keys.h"
#include "toolkit/settings/sdk_settings.h"

namespace redline::toolkit::testing {

ToolkitSandbox::ToolkitSandbox() {
  ResetProcessState();
  Services::Install({&adMediation, &gameAnalytics, &attribution, &platformAnalytics});
}

ToolkitSandbox::~ToolkitSandbox() {
  // Runs while the fakes are still installed and alive, so toolkit objects can take their
  // callbacks off them as they are destroyed.
  ResetProcessState();
  Services::Uninstall();
}

void ToolkitSandbox::ResetProcessState() {
  // The facade first: its managers take their registrations off the hub.
  CorvoToolKit::ResetForTests();
  ImpressionHandler::ResetForTests();
  EventsObserver::ResetForTests();
  SDKSettings::SetInstance(nullptr);
  // The repository's assets hold the shipped settings asset.
  StandaloneHost::Default().SetResourceRoot(REDLINE_TOOLKIT_TEST_ASSETS);
}

std::map<std::string, std::string> ToolkitSandbox::StandardKeys() {
  return {
      {"MAX_SdkKey", "max-sdk"},        {"MAX_InterKey", "inter-unit"}, {"MAX_RewardedKey", "rewarded-unit"},
      {"MAX_BannerKey", "banner-unit"}, {"AF_SdkKey", "af-dev"},        {"GA_GameKey", "ga-game"},
      {"GA_SecretKey", "ga-secret"},
  };
}

std::string ToolkitSandbox::EncryptedKeyList(const std::map<std::string, std::string>& keys) {
  Keys list;
  // The map iterates in name order, so AF_SdkKey comes first in the list although StandardKeys
  // writes MAX_SdkKey first.
  for (const auto& [name, key] : keys) list.keys.emplace_back(name, key);
  return Encryption::AESEncryption(KeyListJson(list));
}

void ToolkitSandbox::InstallSettings(const AdsSettings& ads, const SubscriptionSettings& subscription,
                                     const RateUsSettings& rateUs, const std::string& textKeys) {
  SDKSettings::InstallForTests(SDKSettings(ads, UserConcentSettings{}, subscription, rateUs, textKeys));
}

}  // namespace redline::toolkit::testing
