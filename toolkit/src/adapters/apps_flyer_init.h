#pragma once
// Starts the install-attribution service with its developer key. Refuses
// (with an error, no throw) when the key is empty.
#include "toolkit/interfaces/sdk_init.h"

namespace redline::toolkit {

class AppsFlyerInit : public ISDKInit {
 public:
  void Initilize() override;
};

}  // namespace redline::toolkit
