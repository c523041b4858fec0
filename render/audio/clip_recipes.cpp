#include "render/audio/clip_recipes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "render/audio/dsp.h"

namespace redline::render {
namespace {

constexpr float kPeak = 0.7f;

float Tone(float frequency, float seconds) {
  return std::sin(kTwoPi * frequency * seconds);
}
// Rises over `attack` seconds, then decays with time constant `decay`.
float Pluck(float seconds, float attack, float decay) {
  if (seconds < 0.0f) return 0.0f;
  const float rise = seconds < attack ? seconds / attack : 1.0f;
  return rise * std::exp(-std::max(seconds - attack, 0.0f) / decay);
}
// A note of `frequency` starting at `start`, a touch of its octave for body.
float Note(float t, float start, float frequency, float decay) {
  const float local = t - start;
  if (local < 0.0f) return 0.0f;
  return Pluck(local, 0.004f, decay) * (Tone(frequency, local) + 0.3f * Tone(2.0f * frequency, local));
}
// A beep of `frequency` from `start` to `end` seconds, with soft edges.
float Beep(float t, float start, float end, float frequency) {
  if (t < start || t > end) return 0.0f;
  const float edge = std::min({(t - start) / 0.006f, (end - t) / 0.006f, 1.0f});
  return edge * (Tone(frequency, t) + 0.2f * Tone(3.0f * frequency, t));
}

// Peak to kPeak, with short fades at both ends so no clip starts or stops on a step.
void Finish(std::span<float> out, float sampleRate) {
  float peak = 0.0f;
  for (float sample : out) peak = std::max(peak, std::fabs(sample));
  const float scale = peak > 1e-6f ? kPeak / peak : 0.0f;
  const std::size_t fadeIn = std::min<std::size_t>(std::size_t(0.002f * sampleRate), out.size() / 4);
  const std::size_t fadeOut = std::min<std::size_t>(std::size_t(0.006f * sampleRate), out.size() / 4);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float edge = 1.0f;
    if (i < fadeIn) edge = float(i) / float(fadeIn);
    const std::size_t fromEnd = out.size() - 1 - i;
    if (fromEnd < fadeOut) edge = std::min(edge, float(fromEnd) / float(fadeOut));
    out[i] *= scale * edge;
  }
}

template <class Shape>
void Fill(std::span<float> out, float sampleRate, Shape shape) {
  const float length = float(out.size()) / sampleRate;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / sampleRate;
    out[i] = shape(t, t / length);
  }
  Finish(out, sampleRate);
}

// Sparks: crackling impulses thinning out over a metallic ring.
void TuningPart(std::span<float> out, float sampleRate) {
  NoiseSource noise(0x51A2u);
  float crackle = 0.0f;
  float previous = 0.0f;
  Fill(out, sampleRate, [&](float t, float u) {
    const float density = 0.02f * (1.0f - u) * (1.0f - u);
    if (noise.NextUnit() < density) crackle = noise.Next();
    crackle *= 0.97f;
    const float highPassed = crackle - previous;  // sparks are bright, not thuddy
    previous = crackle;
    const float ring =
        (Tone(2310.0f, t) + 0.6f * Tone(3730.0f, t) + 0.4f * Tone(5170.0f, t)) * std::exp(-t / 0.18f);
    return 2.5f * highPassed + 0.25f * ring;
  });
}

// Coin: the classic two-step chime, B5 then E6.
void Coin(std::span<float> out, float sampleRate) {
  const float step = 0.2f * float(out.size()) / sampleRate;
  Fill(out, sampleRate,
       [&](float t, float) { return Note(t, 0.0f, 987.8f, 0.05f) + Note(t, step, 1318.5f, 0.12f); });
}

// Button click: a tiny tick with a short tonal blip under it.
void ButtonClick(std::span<float> out, float sampleRate) {
  NoiseSource noise(0xC11Cu);
  Fill(out, sampleRate, [&](float t, float) {
    const float tick = noise.Next() * std::exp(-t / 0.0015f);
    return 0.6f * tick + Tone(1800.0f, t) * std::exp(-t / 0.008f);
  });
}

// Upgrade: a rising major arpeggio, C5 E5 G5 C6.
void Upgrade(std::span<float> out, float sampleRate) {
  const float length = float(out.size()) / sampleRate;
  const std::array<float, 4> notes{523.25f, 659.25f, 783.99f, 1046.5f};
  Fill(out, sampleRate, [&](float t, float) {
    float sum = 0.0f;
    for (std::size_t n = 0; n < notes.size(); ++n)
      sum += Note(t, length * 0.18f * float(n), notes[n], n + 1 == notes.size() ? 0.2f : 0.09f);
    return sum;
  });
}

// Gear shift: a low mechanical clunk with a click on top.
void GearShift(std::span<float> out, float sampleRate) {
  NoiseSource noise(0x6EA2u);
  float low = 0.0f;
  Fill(out, sampleRate, [&](float t, float) {
    low += 0.2f * (noise.Next() - low);
    const float clunk = Tone(70.0f, t) * std::exp(-t / 0.04f);
    const float click = low * std::exp(-t / 0.006f);
    const float ping = Tone(910.0f, t) * std::exp(-t / 0.02f);
    return clunk + 1.5f * click + 0.15f * ping;
  });
}

// Race start: two low beeps and a long high one.
void RaceStart(std::span<float> out, float sampleRate) {
  const float length = float(out.size()) / sampleRate;
  Fill(out, sampleRate, [length](float t, float) {
    return Beep(t, 0.0f, 0.12f * length, 620.0f) + Beep(t, 0.3f * length, 0.42f * length, 620.0f) +
           Beep(t, 0.6f * length, length, 1240.0f);
  });
}

// Win: a bright fanfare climbing to a held top note.
void Win(std::span<float> out, float sampleRate) {
  const float length = float(out.size()) / sampleRate;
  const std::array<float, 4> notes{523.25f, 659.25f, 783.99f, 1046.5f};
  Fill(out, sampleRate, [&](float t, float) {
    float sum = 0.0f;
    for (std::size_t n = 0; n < notes.size(); ++n) {
      const bool last = n + 1 == notes.size();
      sum += Note(t, length * 0.12f * float(n), notes[n], last ? length * 0.4f : 0.12f);
      if (last) sum += 0.5f * Note(t, length * 0.36f, notes[n] * 1.5f, length * 0.35f);
    }
    return sum;
  });
}

// Lose: three falling notes, the last one sagging.
void Lose(std::span<float> out, float sampleRate) {
  const float length = float(out.size()) / sampleRate;
  float sagPhase = 0.0f;
  Fill(out, sampleRate, [&](float t, float u) {
    float sum = Note(t, 0.0f, 392.0f, 0.12f) + Note(t, length * 0.22f, 329.63f, 0.12f);
    const float start = length * 0.44f;
    if (t >= start) {
      const float frequency = 261.63f * (1.0f - 0.12f * (u - 0.44f) / 0.56f);
      sagPhase += frequency / sampleRate;
      sum += Pluck(t - start, 0.004f, length * 0.25f) * std::sin(kTwoPi * sagPhase);
    }
    return sum;
  });
}

// Whoosh: noise through a band-pass sweeping up and back down.
void Whoosh(std::span<float> out, float sampleRate) {
  NoiseSource noise(0x3005u);
  float low = 0.0f;
  float band = 0.0f;
  Fill(out, sampleRate, [&](float, float u) {
    const float centre = 300.0f + 2200.0f * std::sin(3.14159265f * u);
    const float f = 2.0f * std::sin(3.14159265f * centre / sampleRate);  // state-variable filter
    const float q = 0.5f;
    const float high = noise.Next() - low - q * band;
    band += f * high;
    low += f * band;
    const float swell = std::sin(3.14159265f * u);
    return band * swell * swell;
  });
}

// The stand-in for a clip nobody made: short, soft, neither good news nor bad.
void NeutralBlip(std::span<float> out, float sampleRate) {
  Fill(out, sampleRate, [](float t, float u) {
    const float window = std::sin(3.14159265f * u);
    return window * window * Tone(880.0f, t);
  });
}

constexpr std::array<ClipRecipe, 9> kRecipes{{
    {"tuning_part", 0.6f, TuningPart},
    {"coin", 0.4f, Coin},
    {"button_click", 0.06f, ButtonClick},
    {"upgrade", 0.6f, Upgrade},
    {"gear_shift", 0.2f, GearShift},
    {"race_start", 1.2f, RaceStart},
    {"win", 1.4f, Win},
    {"lose", 1.1f, Lose},
    {"whoosh", 0.5f, Whoosh},
}};
constexpr ClipRecipe kNeutralBlip{"", 0.12f, NeutralBlip};

}  // namespace

std::span<const ClipRecipe> ClipRecipes() {
  return kRecipes;
}

const ClipRecipe* FindClipRecipe(std::string_view name) {
  for (const auto& recipe : kRecipes)
    if (recipe.name == name) return &recipe;
  return nullptr;
}

const ClipRecipe& NeutralBlipRecipe() {
  return kNeutralBlip;
}

}  // namespace redline::render
