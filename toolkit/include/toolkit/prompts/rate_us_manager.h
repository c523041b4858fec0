#pragma once
// Counts finished levels (Win and Fail on the hub) and asks for a store
// rating on every M-th one, except where the subscription offer is due.
#include <memory>
#include <string>

#include "toolkit/hub/event_value.h"
#include "toolkit/interfaces/rate_us.h"
#include "toolkit/settings/settings_records.h"

namespace redline::toolkit {

class RateUsManager {
 public:
  // Reads the period from SDKSettings::Instance().
  explicit RateUsManager(std::shared_ptr<IRateUs> implementation);
  RateUsManager(std::shared_ptr<IRateUs> implementation, const RateUsSettings& settings);
  ~RateUsManager();
  RateUsManager(const RateUsManager&) = delete;
  RateUsManager& operator=(const RateUsManager&) = delete;

  void ShowRateUs(const std::string& name, const EventValue& parametrs);

  int playedLvls() const { return _playedLvls; }

 private:
  std::shared_ptr<IRateUs> _rateUsImplementation;
  int _playedLvls = 0;
  int _shouldShowEveryN = 0;
};

}  // namespace redline::toolkit
