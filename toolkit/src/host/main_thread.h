#pragma once
// Work from other threads (the stand-in services' callbacks, background
// checks) reaches the toolkit's state through the host's main thread.
#include <functional>
#include <utility>

#include "toolkit/host/toolkit_host.h"

namespace redline::toolkit {

inline void PostToMainThread(std::function<void()> work) {
  ToolkitHost::Get().PostToMainThread(std::move(work));
}

}  // namespace redline::toolkit
