#pragma once
// Ad unit ids come from the encrypted key list, so log lines name the key
// an id was read from instead of the id itself.
#include <string>
#include <string_view>

namespace redline::toolkit {

inline std::string AdUnitForLog(std::string_view keyName) {
  return "<" + std::string(keyName) + ">";
}

}  // namespace redline::toolkit
