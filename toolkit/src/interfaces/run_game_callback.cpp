/*
 * Runs a callback supplied by the game and turns whatever it throws into an error log line, so the
 * caller goes on with its next step; an empty callback is skipped silently.
 */
#include "toolkit/interfaces/run_game_callback.h"

#include <exception>

#include "host/toolkit_log.h"

namespace redline::toolkit {

void RunGameCallback(const ToolkitCallback& callback, std::string_view what) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& error) {
    log::Error("[SDK] The game's {} callback failed: {}", what, error.what());
  } catch (...) {
    log::Error("[SDK] The game's {} callback failed: it threw something that is not a std::exception", what);
  }
}

}  // namespace redline::toolkit
