#pragma once
// The install-attribution service, told by role. The build ships a local
// stand-in (toolkit/services/local/).
#include <map>
#include <string>

namespace redline::toolkit {

class IAttributionService {
 public:
  virtual ~IAttributionService() = default;
  virtual void InitSdk(const std::string& devKey, const std::string& appId) = 0;
  virtual void StartSdk() = 0;
  virtual void SetIsDebug(bool value) = 0;
  virtual bool IsStarted() const = 0;
  virtual void SendEvent(const std::string& eventName, const std::map<std::string, std::string>& values) = 0;
};

}  // namespace redline::toolkit
