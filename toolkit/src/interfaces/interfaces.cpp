// Out-of-line destructors give each interface one home for its vtable.
#include "toolkit/interfaces/ad_availability.h"
#include "toolkit/interfaces/ad_events.h"
#include "toolkit/interfaces/analytics.h"
#include "toolkit/interfaces/banner_ad.h"
#include "toolkit/interfaces/design_event.h"
#include "toolkit/interfaces/interstitial.h"
#include "toolkit/interfaces/rate_us.h"
#include "toolkit/interfaces/remote_config.h"
#include "toolkit/interfaces/rewarded_ad.h"
#include "toolkit/interfaces/sdk_init.h"
#include "toolkit/interfaces/subscription.h"

namespace redline::toolkit {

// A derived destructor ends by calling its interface's destructor, so these definitions must exist
// for implementations to link, even where a header declares the destructor pure. A new interface
// whose header just declares its destructor needs a line here as well.
ISDKInit::~ISDKInit() = default;
IInterstial::~IInterstial() = default;
IRewardedAd::~IRewardedAd() = default;
IAdAvaliability::~IAdAvaliability() = default;
IBannerAd::~IBannerAd() = default;
IAnalytics::~IAnalytics() = default;
IDesignEvent::~IDesignEvent() = default;
IRateUs::~IRateUs() = default;
ISubscription::~ISubscription() = default;
IRemoteConfig::~IRemoteConfig() = default;
IAdEvents::~IAdEvents() = default;

}  // namespace redline::toolkit
