#pragma once
// Keys of the pooled particle effects. An effect's pool key is its member
// name ("PSRed", ...); a value without a name is keyed by its decimal digits.
#include <cstdint>
#include <string>

namespace redline::CorvoGames::Helpers::FxManagment {

enum class FxEnum : int32_t { PSRed = 0, PSGreen = 1, PSBlue = 2 };

inline std::string PoolKey(FxEnum fx) {
  switch (fx) {
    case FxEnum::PSRed:
      return "PSRed";
    case FxEnum::PSGreen:
      return "PSGreen";
    case FxEnum::PSBlue:
      return "PSBlue";
  }
  return std::to_string(static_cast<int32_t>(fx));
}

}  // namespace redline::CorvoGames::Helpers::FxManagment
