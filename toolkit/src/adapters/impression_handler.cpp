/*
 * Reports the revenue of each paid advert to platform analytics as an "ad_impression" event. Init
 * asks for a dependency check, whose answer is moved to the main thread; only if it is good are
 * the ad service's revenue events subscribed to. From then on the ad service drives the class
 * through one static handler.
 */
#include "toolkit/adapters/impression_handler.h"

#include <fmt/format.h>

#include "host/main_thread.h"
#include "host/toolkit_log.h"
#include "toolkit/services/services.h"

namespace redline::toolkit {
namespace {

using AdEvent = IAdMediationService::AdEvent;

// Expects text or a double. std::get throws on any other alternative, so a new parameter type
// needs its own branch here.
std::string TextOf(const AnalyticsParameter& parameter) {
  if (const auto* text = std::get_if<std::string>(&parameter.value)) return *text;
  return fmt::format("{}", std::get<double>(parameter.value));
}

}  // namespace

void ImpressionHandler::Init() {
  if (_isInited) return;
  // Set before the check is requested, so a second Init while the answer is pending cannot
  // subscribe the handler twice.
  _isInited = true;
  // The service may complete the check on any thread; the continuation
  // touches the ad service and this class's state, so it always waits for
  // the main thread.
  Services::PlatformAnalytics().CheckAndFixDependenciesAsync([](DependencyStatus status) {
    PostToMainThread([status] { OnDependenciesChecked(status); });
  });
}

void ImpressionHandler::OnDependenciesChecked(DependencyStatus status) {
  // Without the dependencies nothing is subscribed, and so no impression is reported.
  if (status != DependencyStatus::Available) {
    log::Error("Could not resolve all Firebase dependencies: {0}", NameOf(status));
    return;
  }
  _app = Services::PlatformAnalytics().DefaultInstance();
  IAdMediationService& ads = Services::AdMediation();
  // One handler serves all four kinds of advert; the ad_format parameter tells them apart in the
  // report.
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

  std::string line = "[ImpressionHandler] ad_impression";
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    // A space goes before each value but the first, so the line has none left over at its end.
    if (i > 0) line += ' ';
    line += TextOf(parameters[i]);
  }
  // The line is an argument and not the format itself, so a brace in a network or ad unit name is
  // not taken for a placeholder.
  log::Info("{}", line);
}

void ImpressionHandler::ResetForTests() {
  _isInited = false;
  _app.reset();
}

}  // namespace redline::toolkit
