#include "toolkit/ads/remote_configs_handler.h"

#include <algorithm>
#include <utility>

#include "hub/corvo_games_loger.h"

namespace redline::toolkit {

void RemoteConfigsHandler::RegisterUpdate(UpdateAction action) {
  RegisterUpdate(nullptr, std::move(action));
}

void RemoteConfigsHandler::RegisterUpdate(const void* owner, UpdateAction action) {
  _OnConfigUpdated.push_back({owner, std::move(action)});
}

void RemoteConfigsHandler::RemoveUpdates(const void* owner) {
  std::erase_if(_OnConfigUpdated, [owner](const Registration& entry) { return entry.owner == owner; });
}

std::string RemoteConfigsHandler::GetValue(const std::string& key, const std::string& defaultValue) {
  LogValues(key, defaultValue);
  return {};
}

void RemoteConfigsHandler::LogValues(const std::string& key, const std::string& defaultValue) {
  CorvoGamesLoger::DebugLog("DummyRemoteConfig Handler tried to get name = " + key +
                            " with defaul value = " + defaultValue);
}

void RemoteConfigsHandler::InvokeConfigUpdate() {
  // An action may register more actions (they run from the next update on)
  // or remove some: the owners are looked up again before each call, so a
  // removed action is never called.
  const std::vector<Registration> actions = _OnConfigUpdated;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    const void* owner = actions[i].owner;
    if (owner != nullptr && std::none_of(_OnConfigUpdated.begin(), _OnConfigUpdated.end(),
                                         [owner](const Registration& entry) { return entry.owner == owner; }))
      continue;
    if (actions[i].action) actions[i].action();
  }
}

}  // namespace redline::toolkit
