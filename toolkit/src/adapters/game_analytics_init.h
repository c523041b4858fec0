#pragma once
// Starts the game analytics service with the game and secret keys for
// Android. Refuses (with an error, no throw) when either key is empty.
#include "toolkit/interfaces/sdk_init.h"

namespace redline::toolkit {

class GameAnalyticsInit : public ISDKInit {
 public:
  void Initilize() override;
};

}  // namespace redline::toolkit
