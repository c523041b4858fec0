/*
 * Keeps a list of update actions and runs them on request; value lookups are only logged and
 * answered with empty text.
 */
#include "toolkit/ads/remote_configs_handler.h"

#include <utility>

#include "toolkit/hub/corvo_games_loger.h"

namespace redline::toolkit {

void RemoteConfigsHandler::RegisterUpdate(UpdateAction action) {
  _OnConfigUpdated.push_back(std::move(action));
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
  // An action may register more actions; those run from the next update on.
  const std::vector<UpdateAction> actions = _OnConfigUpdated;
  // Looping over the member itself would break when an action registers another, since push_back
  // may reallocate the vector. Empty actions are skipped because calling one throws.
  for (const UpdateAction& action : actions)
    if (action) action();
}

}  // namespace redline::toolkit
