/*
 * Turns a clip name and length into samples by running the matching recipe. Get renders once per
 * distinct name and frame count, then answers from cache_. DefaultSeconds and Get share the
 * neutral blip as fallback, so both agree on the default length of an unknown name.
 */
#include "render/audio/clip_synth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "render/audio/clip_recipes.h"

namespace redline::render {

bool ClipSynth::IsKnown(std::string_view name) {
  return FindClipRecipe(name) != nullptr;
}

float ClipSynth::DefaultSeconds(std::string_view name) {
  const ClipRecipe* recipe = FindClipRecipe(name);
  return (recipe ? *recipe : NeutralBlipRecipe()).defaultSeconds;
}

const ClipBuffer& ClipSynth::Get(const AudioClip& clip) {
  const ClipRecipe* recipe = FindClipRecipe(clip.name);
  if (!recipe) {
    if (reportedUnknown_.insert(clip.name).second)
      log::Warning("Audio clip '{}' has no sound; playing a neutral blip instead", clip.name);
    recipe = &NeutralBlipRecipe();
  }
  const float wanted =
      std::isfinite(clip.length) && clip.length > 0.0f ? clip.length : recipe->defaultSeconds;
  const float seconds = std::min(wanted, kMaxSeconds);
  const std::size_t frames = std::max<std::size_t>(1, std::size_t(std::lround(seconds * sampleRate_)));

  // The frame count is part of the key because a recipe shapes itself to its buffer: at 48 kHz,
  // 0.5 s gives 24000 frames and 1 s a separate buffer of 48000.
  auto key = std::make_pair(clip.name, frames);
  auto found = cache_.find(key);
  if (found != cache_.end()) return *found->second;
  auto buffer = std::make_unique<ClipBuffer>();
  buffer->name = clip.name;
  buffer->samples.assign(frames, 0.0f);
  recipe->render(buffer->samples, sampleRate_);
  return *cache_.emplace(std::move(key), std::move(buffer)).first->second;
}

}  // namespace redline::render
