#pragma once
// The parameterless callbacks the toolkit hands around (advert completed or
// closed, offer window closed). An empty function stands for "none".
#include <functional>

namespace redline::toolkit {

using ToolkitCallback = std::function<void()>;

}  // namespace redline::toolkit
