#pragma once
// Starts one outside SDK during toolkit start-up.

namespace redline::toolkit {

class ISDKInit {
 public:
  virtual ~ISDKInit();
  virtual void Initilize() = 0;
};

}  // namespace redline::toolkit
