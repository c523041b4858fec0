#pragma once
// The procedural sound effects, one recipe per clip name. A recipe fills a
// buffer of any length, shaping itself to the time it is given.
#include <span>
#include <string_view>

namespace redline::render {

struct ClipRecipe {
  std::string_view name;
  float defaultSeconds;
  void (*render)(std::span<float> out, float sampleRate);
};

// The named clips ("tuning_part", "coin", "button_click", ...).
std::span<const ClipRecipe> ClipRecipes();
// The recipe for `name`, or nullptr.
const ClipRecipe* FindClipRecipe(std::string_view name);
// The short neutral blip that stands in for a clip nobody made.
const ClipRecipe& NeutralBlipRecipe();

}  // namespace redline::render
