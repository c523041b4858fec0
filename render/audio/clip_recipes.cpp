#include "render/audio/clip_recipes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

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

// Tap: a crisp, short tick with a bright body, for any button that did something.
void Tap(std::span<float> out, float sampleRate) {
  NoiseSource noise(0x7A9u);
  Fill(out, sampleRate, [&](float t, float) {
    const float tick = noise.Next() * std::exp(-t / 0.001f);
    return 0.5f * tick + (Tone(2200.0f, t) + 0.4f * Tone(3300.0f, t)) * std::exp(-t / 0.012f);
  });
}

// Refused: two low, dull blips: the press did nothing.
void Refused(std::span<float> out, float sampleRate) {
  const float length = float(out.size()) / sampleRate;
  Fill(out, sampleRate, [length](float t, float) {
    const auto blip = [](float local) {
      if (local < 0.0f) return 0.0f;
      const float square = std::tanh(4.0f * Tone(190.0f, local));  // a soft square: buzzy, not bright
      return square * Pluck(local, 0.003f, 0.035f);
    };
    return blip(t) + blip(t - 0.45f * length);
  });
}

// Purchase: a cash-till "ka-ching": a noisy clack, then two bright bells.
void Purchase(std::span<float> out, float sampleRate) {
  NoiseSource noise(0xCA5Bu);
  float previous = 0.0f;
  const float length = float(out.size()) / sampleRate;
  Fill(out, sampleRate, [&](float t, float) {
    const float white = noise.Next();
    const float clack = (white - previous) * std::exp(-t / 0.01f);
    previous = white;
    const float bells = Note(t, 0.06f * length / 0.5f, 1567.98f, 0.08f) + Note(t, 0.14f * length / 0.5f, 2093.0f, 0.18f);
    return 0.8f * clack + bells;
  });
}

// Part fitted: a wrench's ratchet, three clicks, then the part seating with a clunk.
void PartFitted(std::span<float> out, float sampleRate) {
  NoiseSource noise(0xF17u);
  float low = 0.0f;
  const float length = float(out.size()) / sampleRate;
  Fill(out, sampleRate, [&](float t, float) {
    float sum = 0.0f;
    for (int k = 0; k < 3; ++k) {
      const float local = t - length * 0.12f * float(k);
      if (local >= 0.0f) sum += noise.Next() * std::exp(-local / 0.002f) + 0.5f * Tone(3400.0f, local) * std::exp(-local / 0.006f);
    }
    const float seat = t - length * 0.45f;
    if (seat >= 0.0f) {
      low += 0.15f * (noise.Next() - low);
      sum += 1.2f * Tone(110.0f, seat) * std::exp(-seat / 0.05f) + 2.0f * low * std::exp(-seat / 0.01f) +
             0.3f * Tone(1250.0f, seat) * std::exp(-seat / 0.06f);
    }
    return sum;
  });
}

// Coins landing: a run of small bright ticks, quick at first and thinning
// out, each a little higher, as the coins drop into the wallet.
void CoinsLanding(std::span<float> out, float sampleRate) {
  const float length = float(out.size()) / sampleRate;
  constexpr int kTicks = 12;
  Fill(out, sampleRate, [length](float t, float) {
    float sum = 0.0f;
    for (int k = 0; k < kTicks; ++k) {
      const float u = float(k) / float(kTicks);
      const float start = length * 0.85f * u * (0.6f + 0.4f * u);  // the gaps widen
      const float local = t - start;
      if (local < 0.0f || local > 0.06f) continue;
      const float pitch = 2637.0f * (1.0f + 0.02f * float(k % 4));
      sum += (Tone(pitch, local) + 0.5f * Tone(pitch * 1.5f, local)) * Pluck(local, 0.001f, 0.012f) * (1.0f - 0.4f * u);
    }
    return sum;
  });
}

// Countdown beep: one clean mid beep.
void CountdownBeep(std::span<float> out, float sampleRate) {
  const float length = float(out.size()) / sampleRate;
  Fill(out, sampleRate, [length](float t, float) { return Beep(t, 0.0f, length, 660.0f); });
}

// "GO!": a long, high beep with its fifth over it.
void RaceGo(std::span<float> out, float sampleRate) {
  const float length = float(out.size()) / sampleRate;
  Fill(out, sampleRate, [length](float t, float) {
    return Beep(t, 0.0f, length, 1320.0f) + 0.5f * Beep(t, 0.0f, length, 1980.0f);
  });
}

// Roulette tick: the arrow clicking past a band: tiny and woody.
void RouletteTick(std::span<float> out, float sampleRate) {
  NoiseSource noise(0x2011u);
  Fill(out, sampleRate, [&](float t, float) {
    return 0.6f * noise.Next() * std::exp(-t / 0.0008f) + Tone(1200.0f, t) * std::exp(-t / 0.005f) +
           0.4f * Tone(3100.0f, t) * std::exp(-t / 0.003f);
  });
}

// Bike unlock: a sparkling run up two octaves over a warm held chord.
void BikeUnlock(std::span<float> out, float sampleRate) {
  const float length = float(out.size()) / sampleRate;
  const std::array<float, 6> run{523.25f, 659.25f, 783.99f, 1046.5f, 1318.5f, 1568.0f};
  Fill(out, sampleRate, [&](float t, float) {
    float sum = 0.0f;
    for (std::size_t n = 0; n < run.size(); ++n) sum += 0.7f * Note(t, length * 0.07f * float(n), run[n], 0.12f);
    const float held = t - length * 0.42f;
    if (held >= 0.0f)
      for (float f : {261.63f, 329.63f, 392.0f, 523.25f}) sum += 0.35f * Pluck(held, 0.02f, length * 0.3f) * Tone(f, held);
    return sum;
  });
}

// Gift: a little bell chord, struck twice.
void Gift(std::span<float> out, float sampleRate) {
  const float length = float(out.size()) / sampleRate;
  Fill(out, sampleRate, [length](float t, float) {
    float sum = 0.0f;
    for (float f : {1046.5f, 1318.5f, 1568.0f}) sum += Note(t, 0.0f, f, 0.09f) + Note(t, 0.25f * length, f * 2.0f, 0.25f);
    return sum;
  });
}

// A tone sliding between two pitches with an airy rush: a boost starting (up) or ending (down).
void Sweep(std::span<float> out, float sampleRate, float from, float to, std::uint32_t seed) {
  NoiseSource noise(seed);
  float phase = 0.0f;
  float band = 0.0f, low = 0.0f;
  Fill(out, sampleRate, [&](float, float u) {
    const float frequency = from * std::pow(to / from, u);
    phase += frequency / sampleRate;
    if (phase >= 1.0f) phase -= 1.0f;
    const float f = 2.0f * std::sin(3.14159265f * std::min(frequency * 3.0f, 0.2f * sampleRate) / sampleRate);
    const float high = noise.Next() - low - 0.7f * band;
    band += f * high;
    low += f * band;
    const float swell = std::sin(3.14159265f * u);
    return swell * (std::sin(kTwoPi * phase) + 0.3f * std::sin(2.0f * kTwoPi * phase) + 0.5f * band);
  });
}
void BoostStart(std::span<float> out, float sampleRate) {
  Sweep(out, sampleRate, 300.0f, 1200.0f, 0xB005u);
}
void BoostEnd(std::span<float> out, float sampleRate) {
  Sweep(out, sampleRate, 900.0f, 300.0f, 0xB00Eu);
}

// Ambience: a loop that joins its end to its start (the tail is crossfaded
// into the head), at a quiet peak so it sits well under the effects.
constexpr float kAmbiencePeak = 0.05f;
template <class Shape>
void FillLoop(std::span<float> out, float sampleRate, Shape shape) {
  const std::size_t overlap = std::min<std::size_t>(std::size_t(0.5f * sampleRate), out.size() / 2);
  std::vector<float> raw(out.size() + overlap);
  for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = shape(float(i) / sampleRate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = raw[i];
    if (i < overlap) {
      const float w = float(i) / float(overlap);
      out[i] = raw[i] * w + raw[out.size() + i] * (1.0f - w);
    }
  }
  float peak = 0.0f;
  for (float sample : out) peak = std::max(peak, std::fabs(sample));
  const float scale = peak > 1e-6f ? kAmbiencePeak / peak : 0.0f;
  for (float& sample : out) sample *= scale;
}

// Noise through a resonant band-pass whose level swells slowly: wind, a crowd, a room.
struct SwellingNoise {
  NoiseSource noise;
  float centre;
  float q;
  float swellHz;
  float band = 0.0f, low = 0.0f;
  float Next(float t, float sampleRate) {
    const float f = 2.0f * std::sin(3.14159265f * centre / sampleRate);
    const float high = noise.Next() - low - q * band;
    band += f * high;
    low += f * band;
    return band * (0.65f + 0.35f * std::sin(kTwoPi * swellHz * t));
  }
};

// The garage: a strip light's buzz, a fan's hiss and, now and then, a far-off clank.
void AmbienceGarage(std::span<float> out, float sampleRate) {
  SwellingNoise fan{NoiseSource(0x6A4u), 900.0f, 1.2f, 0.25f};
  FillLoop(out, sampleRate, [&](float t) {
    const float hum = 0.3f * Tone(120.0f, t) + 0.2f * Tone(240.0f, t) + 0.1f * Tone(360.0f, t);
    const float clankAt = std::fmod(t, 3.7f);
    const float clank = Tone(610.0f, clankAt) * std::exp(-clankAt / 0.08f) * (std::fmod(t, 7.4f) < 3.7f ? 0.6f : 0.0f);
    return 0.35f * hum + 0.8f * fan.Next(t, sampleRate) + 0.25f * clank;
  });
}

// The race settings: wind over an open road, a crowd's murmur, an evening's cicadas.
void AmbienceRace(std::span<float> out, float sampleRate, float centre, float swellHz, float chirpHz, std::uint32_t seed) {
  SwellingNoise air{NoiseSource(seed), centre, 0.9f, swellHz};
  SwellingNoise rumble{NoiseSource(seed ^ 0xFFFFu), 120.0f, 1.5f, swellHz * 0.5f};
  FillLoop(out, sampleRate, [&](float t) {
    const float chirp = chirpHz > 0.0f ? Tone(4200.0f, t) * std::max(0.0f, std::sin(kTwoPi * chirpHz * t)) : 0.0f;
    return air.Next(t, sampleRate) + 0.6f * rumble.Next(t, sampleRate) + 0.08f * chirp;
  });
}
void AmbienceRace0(std::span<float> out, float sampleRate) {
  AmbienceRace(out, sampleRate, 500.0f, 0.2f, 0.0f, 0xA0u);
}
void AmbienceRace1(std::span<float> out, float sampleRate) {
  AmbienceRace(out, sampleRate, 1200.0f, 0.5f, 0.0f, 0xA1u);
}
void AmbienceRace2(std::span<float> out, float sampleRate) {
  AmbienceRace(out, sampleRate, 700.0f, 0.15f, 6.0f, 0xA2u);
}

// The stand-in for a clip nobody made: short, soft, neither good news nor bad.
void NeutralBlip(std::span<float> out, float sampleRate) {
  Fill(out, sampleRate, [](float t, float u) {
    const float window = std::sin(3.14159265f * u);
    return window * window * Tone(880.0f, t);
  });
}

constexpr std::array<ClipRecipe, 26> kRecipes{{
    {"tuning_part", 0.6f, TuningPart},
    {"coin", 0.4f, Coin},
    {"button_click", 0.06f, ButtonClick},
    {"upgrade", 0.6f, Upgrade},
    {"gear_shift", 0.2f, GearShift},
    {"race_start", 1.2f, RaceStart},
    {"win", 1.4f, Win},
    {"lose", 1.1f, Lose},
    {"whoosh", 0.5f, Whoosh},
    // The game's sound cues.
    {"tap", 0.05f, Tap},
    {"refused", 0.2f, Refused},
    {"purchase", 0.5f, Purchase},
    {"part_fitted", 0.5f, PartFitted},
    {"level_up", 0.6f, Upgrade},
    {"coins_landing", 0.8f, CoinsLanding},
    {"countdown_beep", 0.16f, CountdownBeep},
    {"race_go", 0.5f, RaceGo},
    {"roulette_tick", 0.03f, RouletteTick},
    {"bike_unlock", 1.3f, BikeUnlock},
    {"gift", 0.8f, Gift},
    {"boost_start", 0.6f, BoostStart},
    {"boost_end", 0.5f, BoostEnd},
    // Ambience loops, under the effects.
    {"ambience_garage", 8.0f, AmbienceGarage},
    {"ambience_race_0", 8.0f, AmbienceRace0},
    {"ambience_race_1", 8.0f, AmbienceRace1},
    {"ambience_race_2", 8.0f, AmbienceRace2},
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
