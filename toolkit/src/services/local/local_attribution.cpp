/*
 * Stands in for an attribution service by writing its calls to the event log. Events sent before
 * StartSdk are held and written in order right after the start record, and later ones are written
 * directly. StartSdk is refused with an error until InitSdk has run.
 */
#include "toolkit/services/local/local_attribution.h"

#include <utility>

#include "host/toolkit_log.h"
#include "toolkit/services/local/event_log.h"

namespace redline::toolkit::local {

void LocalAttribution::InitSdk(const std::string& devKey, const std::string& appId) {
  initialized_ = true;
  hasDevKey_ = !devKey.empty();
  appId_ = appId;
  // Logs whether a key was given, not the key.
  events_.Append(EventRecord{"attribution", "init", {}, {}}
                     .Field("dev_key", hasDevKey_ ? "given" : "empty")
                     .Field("app_id", appId));
}

void LocalAttribution::StartSdk() {
  if (started_) return;
  if (!initialized_) {
    log::Error("[LocalAttribution] cannot start the attribution service before it is initialised");
    return;
  }
  started_ = true;
  events_.Append({"attribution", "start", {}, {}});
  std::vector<EventRecord> held = std::move(heldUntilStarted_);
  // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
  heldUntilStarted_.clear();
  for (const EventRecord& record : held) events_.Append(record);
}

void LocalAttribution::SendEvent(const std::string& eventName,
                                 const std::map<std::string, std::string>& values) {
  EventRecord record{"attribution", "event", {eventName}, {}};
  for (const auto& [key, value] : values) record.Field(key, std::string_view(value));
  if (!started_) {
    heldUntilStarted_.push_back(std::move(record));
    return;
  }
  events_.Append(record);
}

}  // namespace redline::toolkit::local
