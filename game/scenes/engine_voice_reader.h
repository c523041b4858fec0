#pragma once
// Reads a bike's engine voice (its cylinders, firing angles and exhaust) from
// the catalogue's "voice" object.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/graphics/engine_voice.h"

namespace redline {

// Fills `voice` from `value`. Returns every fault found, each naming its
// field ("voice.cylinders is 0, must be a whole number from 1 to 8"), joined
// with "; "; empty when the voice is sound.
std::string ReadEngineVoice(const nlohmann::json& value, EngineVoice& voice);

}  // namespace redline
