#include "toolkit/facade/startup_settings.h"

#include <exception>

#include "toolkit/settings/sdk_settings.h"

namespace redline::toolkit {

StartupSettings ReadStartupSettings() {
  try {
    const SDKSettings& settings = SDKSettings::Instance();
    return {settings.adsSettings(), settings.subscriptionSettings(), settings.rateUsSettings()};
  } catch (const std::exception&) {
    // Whatever went wrong reading them: the start-up already reported it.
    return {};
  }
}

}  // namespace redline::toolkit
