/*
 * Looks up the developer key in the settings and uses it to set up and start the
 * install-attribution service.
 */
#include "adapters/apps_flyer_init.h"

#include <string>

#include "adapters/sdk_key_names.h"
#include "hub/corvo_games_loger.h"
#include "toolkit/services/services.h"
#include "toolkit/settings/sdk_settings.h"

namespace redline::toolkit {

void AppsFlyerInit::Initilize() {
  const std::string devKey = SDKSettings::Instance().GetKey(SdkKeyNames::kAppsFlyerSdkKey);
  // With no key the method leaves before the service is even fetched, so nothing is half started.
  if (devKey.empty()) {
    CorvoGamesLoger::DebugError("[SDK] Can't connect to AppsFlyer. Key is empty. Check the initial data");
    return;
  }
  IAttributionService& service = Services::Attribution();
  service.InitSdk(devKey, "");
  service.StartSdk();
  service.SetIsDebug(true);
}

}  // namespace redline::toolkit
