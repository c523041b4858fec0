#pragma once
// Something whose values can be overridden by remote configuration: Init
// connects it to a source, UpdateConfigs re-reads the values from it.

namespace redline::toolkit {

class RemoteConfigsHandler;

class IRemoteConfig {
 public:
  virtual ~IRemoteConfig();
  virtual void UpdateConfigs() = 0;
  virtual void Init(RemoteConfigsHandler& handler) = 0;
};

}  // namespace redline::toolkit
