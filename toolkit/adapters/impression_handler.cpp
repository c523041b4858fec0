/*
 * Turns paid advert revenue into analytics events. Init() starts a dependency check, its
 * continuation subscribes one handler to four revenue events, and that handler builds a single
 * parameter list for both the analytics event and the log line.
 */
#include "toolkit/adapters/impression_handler.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "toolkit/services/services.h"

namespace redline::toolkit {
namespace {

using AdEvent = IAdMediationService::AdEvent;

// Anything that is not text must be a double, or std::get throws; a revenue of 0.25 gives "0.25".
std::string TextOf(const AnalyticsParameter& parameter) {
  if (const auto* text = std::get_if<std::string>(&parameter.value)) return *text;
  return fmt::format("{}", std::get<double>(parameter.value));
}

}  // namespace

void ImpressionHandler::Init() {
  if (_isInited) return;
  // Set before the check finishes, so a second Init() meanwhile cannot subscribe twice. It stays
  // set when the check fails, so there is no retry.
  _isInited = true;
  Services::PlatformAnalytics().CheckAndFixDependenciesAsync(&ImpressionHandler::OnDependenciesChecked);
}

void ImpressionHandler::OnDependenciesChecked(DependencyStatus status) {
  if (status != DependencyStatus::Available) {
    log::Error("Could not resolve all Firebase dependencies: {0}", NameOf(status));
    return;
  }
  _app = Services::PlatformAnalytics().DefaultInstance();
  IAdMediationService& ads = Services::AdMediation();
  for (AdEvent event : {AdEvent::InterstitialRevenuePaid, AdEvent::RewardedRevenuePaid,
                        AdEvent::BannerRevenuePaid, AdEvent::MRecRevenuePaid})
    ads.Subscribe(event, &ImpressionHandler::OnAdRevenuePaidEvent);
}

void ImpressionHandler::OnAdRevenuePaidEvent(const std::string&, const AdInfo& impressionData) {
  log::Info("[ImpressionHandler] start event");
  const std::vector<AnalyticsParameter> parameters = {
      {"ad_platform", std::string("AppLovin")},
      {"ad_source", impressionData.networkName},
      {"ad_unit_name", impressionData.adUnitIdentifier},
      {"ad_format", impressionData.adFormat},
      {"value", impressionData.revenue},
      {"currency", std::string("USD")},
  };
  Services::PlatformAnalytics().LogEvent("ad_impression", parameters);

  // The ad unit id is one of the SDK keys; the log line leaves it out.
  std::string line = "[ImpressionHandler] ad_impression";
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (i > 0) line += ' ';
    line += parameters[i].name == "ad_unit_name" ? std::string("<ad unit>") : TextOf(parameters[i]);
  }
  // The line is passed as an argument, not as the format, so braces in a network name print
  // unchanged.
  log::Info("{}", line);
}

void ImpressionHandler::ResetForTests() {
  _isInited = false;
  _app.reset();
}

}  // namespace redline::toolkit
