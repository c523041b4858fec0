#include "toolkit/host/toolkit_host.h"

#include <atomic>

#include "toolkit/host/standalone_host.h"

namespace redline::toolkit {
namespace {

// Read from the stand-in services' threads too.
std::atomic<IToolkitHost*>& Installed() {
  static std::atomic<IToolkitHost*> host = nullptr;
  return host;
}

}  // namespace

void ToolkitHost::Install(IToolkitHost* host) {
  Installed() = host;
}

IToolkitHost& ToolkitHost::Get() {
  IToolkitHost* host = Installed();
  return host != nullptr ? *host : StandaloneHost::Default();
}

}  // namespace redline::toolkit
