#pragma once
// The toolkit's process-wide objects (the facade, the impression handler, the
// hub and the settings) back to nothing, so a test starts the toolkit afresh.
#include "hub/events_observer.h"
#include "toolkit/adapters/impression_handler.h"
#include "toolkit/facade/corvo_tool_kit.h"
#include "toolkit/settings/sdk_settings.h"

namespace redline::testing {

inline void ResetToolkit() {
  toolkit::CorvoToolKit::ResetForTests();
  toolkit::ImpressionHandler::ResetForTests();
  toolkit::EventsObserver::ResetForTests();
  toolkit::SDKSettings::SetInstance(nullptr);
}

}  // namespace redline::testing
