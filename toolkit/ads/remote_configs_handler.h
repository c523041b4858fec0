#pragma once
// Base of the remote-configuration sources. This base has no remote values:
// GetValue only logs the request and answers empty text, which no reader
// takes as a value.
#include <functional>
#include <string>
#include <vector>

namespace redline::toolkit {

class RemoteConfigsHandler {
 public:
  using UpdateAction = std::function<void()>;

  virtual ~RemoteConfigsHandler() = default;

  virtual void RegisterUpdate(UpdateAction action);
  virtual std::string GetValue(const std::string& key, const std::string& defaultValue);
  virtual void LogValues(const std::string& key, const std::string& defaultValue);
  // Calls every registered action in registration order.
  void InvokeConfigUpdate();

 protected:
  std::vector<UpdateAction> _OnConfigUpdated;
};

}  // namespace redline::toolkit
