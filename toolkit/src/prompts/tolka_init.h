#pragma once
// Start-up of another publisher's SDK; nothing to start in this build.
#include "toolkit/interfaces/sdk_init.h"

namespace redline::toolkit {

class TolkaInit : public ISDKInit {
 public:
  void Initilize() override {}
};

}  // namespace redline::toolkit
