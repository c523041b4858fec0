/*
 * Gathers three settings sections into one record, with a default record when the settings cannot
 * be used.
 */
#include "toolkit/facade/startup_settings.h"

#include "toolkit/settings/sdk_settings.h"

namespace redline::toolkit {

StartupSettings ReadStartupSettings() {
  try {
    const SDKSettings& settings = SDKSettings::Instance();
    return {settings.adsSettings(), settings.subscriptionSettings(), settings.rateUsSettings()};
  } catch (const ToolkitSettingsError&) {
    return {};
  }
}

}  // namespace redline::toolkit
