#pragma once
// The pooled effects of a scene. Entry k describes the effect whose FxEnum
// value is k.
#include <vector>

#include "game/fx/fx_data.h"

namespace redline::CorvoGames::Helpers::FxManagment {

struct FxSettings {
  std::vector<FxData> fxDatas;
};

}  // namespace redline::CorvoGames::Helpers::FxManagment
