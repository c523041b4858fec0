/*
 * Passes design events on to the install-attribution service, name and values unchanged, keeping
 * no state.
 */
#include "adapters/apps_flyer_design_events.h"

#include "toolkit/services/services.h"

namespace redline::toolkit {

void AppsFlyerDesignEvents::SendDesignEvent(const std::string& eventName, const DesignEventValues& values) {
  Services::Attribution().SendEvent(eventName, values);
}

}  // namespace redline::toolkit
