#pragma once
// Base of the remote-configuration sources. This base has no remote values:
// GetValue only logs the request and answers empty text, which no reader
// takes as a value.
//
// An object that registers an action bound to itself passes itself as the
// owner and calls RemoveUpdates(itself) when it goes.
#include <functional>
#include <string>
#include <vector>

namespace redline::toolkit {

class RemoteConfigsHandler {
 public:
  using UpdateAction = std::function<void()>;

  virtual ~RemoteConfigsHandler() = default;

  virtual void RegisterUpdate(UpdateAction action);
  void RegisterUpdate(const void* owner, UpdateAction action);
  // Removes every action registered with `owner`.
  void RemoveUpdates(const void* owner);
  virtual std::string GetValue(const std::string& key, const std::string& defaultValue);
  virtual void LogValues(const std::string& key, const std::string& defaultValue);
  // Calls every registered action in registration order.
  void InvokeConfigUpdate();

 protected:
  struct Registration {
    const void* owner;
    UpdateAction action;
  };
  std::vector<Registration> _OnConfigUpdated;
};

}  // namespace redline::toolkit
