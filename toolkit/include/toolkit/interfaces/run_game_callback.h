#pragma once
// Where the toolkit calls back into the game. What a game callback throws
// stops here: it is logged with its cause, and the toolkit's own bookkeeping
// around the call (hub events, the pacing cooldown, ending a show) still
// runs. The toolkit does its bookkeeping first wherever it can, so even a
// callback that never returns normally leaves no state half-done.
#include <string_view>

#include "toolkit/interfaces/toolkit_callback.h"

namespace redline::toolkit {

// Runs `callback` if set; `what` names it in the log ("rewarded close").
void RunGameCallback(const ToolkitCallback& callback, std::string_view what);

}  // namespace redline::toolkit
