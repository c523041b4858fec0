#pragma once
// Design events as in-app events of the install-attribution service.
#include "toolkit/interfaces/design_event.h"

namespace redline::toolkit {

class AppsFlyerDesignEvents : public IDesignEvent {
 public:
  void SendDesignEvent(const std::string& eventName, const DesignEventValues& values) override;
};

}  // namespace redline::toolkit
