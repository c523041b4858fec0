#pragma once
// The settings records start-up hands to the managers: the asset's, or the
// records' defaults when the asset cannot be read.
#include "toolkit/settings/settings_records.h"

namespace redline::toolkit {

struct StartupSettings {
  AdsSettings ads;
  SubscriptionSettings subscription;
  RateUsSettings rateUs;
};

// Reads SDKSettings::Instance(); any error gives the defaults (the error
// itself has already been reported by the failed start-up step).
StartupSettings ReadStartupSettings();

}  // namespace redline::toolkit
