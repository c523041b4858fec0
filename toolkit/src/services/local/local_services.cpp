/*
 * Builds the local services around one shared event log and registers them as the installed
 * outside services. Update passes the tick on to the three services that need it.
 */
#include "toolkit/services/local/local_services.h"

#include <utility>

#include "toolkit/host/toolkit_host.h"
#include "toolkit/services/services.h"

namespace redline::toolkit::local {
namespace {

EventLog OpenEventLog() {
  // Without a database connection from the host, the log is built with its default constructor
  // instead.
  if (EventDatabase database = ToolkitHost::Get().EventLogDatabase(); database.connection != nullptr)
    return EventLog(database);
  return EventLog();
}

}  // namespace

LocalServices::LocalServices(LocalServicesConfig config)
    : events_(OpenEventLog()),
      adNetwork_(std::move(config.adNetwork), events_),
      gameAnalytics_(config.dataDirectory, events_, &adNetwork_),
      attribution_(events_),
      platformAnalytics_(events_, config.dependencyCheckResult),
      platformPrompts_(config.prompts, events_) {}

LocalServices::~LocalServices() {
  // An object that was never installed must not remove services installed by another.
  if (installed_) Services::Uninstall();
}

void LocalServices::Install() {
  Services::Install({&adNetwork_, &gameAnalytics_, &attribution_, &platformAnalytics_, &platformPrompts_});
  installed_ = true;
}

void LocalServices::Update() {
  adNetwork_.Update();
  gameAnalytics_.Update();
  platformAnalytics_.Update();
}

}  // namespace redline::toolkit::local
