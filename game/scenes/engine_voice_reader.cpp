/*
 * Checks a JSON voice field by field and gathers the faults in one string instead of stopping at
 * the first. A reader lives for one call: it looks for unknown keys, then reads the fields in
 * turn, the cylinder count before the firing angles that depend on it. A number that fails its
 * check leaves the caller's value as it was.
 */
#include "game/scenes/engine_voice_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

namespace redline {
namespace {

using Json = nlohmann::json;

// Must match the names Read asks for: a field read there but absent here would be reported as a
// misspelling.
constexpr std::array<std::string_view, 8> kVoiceFields{
    "cylinders", "firingAngles", "exhaustLength", "bodyResonance", "brightResonance",
    "intake",    "mechanical",   "crackle",
};

struct Range {
  float low;
  float high;
  // Starts with its own space, since messages put it straight after the number, as in "0.2 m".
  std::string_view unit;
};

class VoiceReader {
 public:
  explicit VoiceReader(const Json& value) : json_(value) {}

  std::string Read(EngineVoice& voice) {
    if (!json_.is_object()) return "voice must be an object";
    // An unknown key does not stop the reading, so "intak" for "intake" gives two faults: the
    // unknown key and the missing field.
    for (const auto& item : json_.items())
      if (std::find(kVoiceFields.begin(), kVoiceFields.end(), item.key()) == kVoiceFields.end())
        Note(fmt::format("voice.{} is not a field of a voice (a misspelling?)", item.key()));
    const bool counted = Cylinders(voice.cylinders);
    // The angles are skipped without a valid count, which also keeps their index within the array.
    if (counted) FiringAngles(voice.cylinders, voice.firingAngles);
    Number("exhaustLength", {0.2f, 3.0f, " m"}, voice.exhaustLength);
    Number("bodyResonance", {40.0f, 4000.0f, " Hz"}, voice.bodyResonance);
    Number("brightResonance", {200.0f, 12000.0f, " Hz"}, voice.brightResonance);
    Number("intake", {0.0f, 1.0f, ""}, voice.intake);
    Number("mechanical", {0.0f, 1.0f, ""}, voice.mechanical);
    Number("crackle", {0.0f, 1.0f, ""}, voice.crackle);
    return problems_;
  }

 private:
  void Note(const std::string& problem) { problems_ += (problems_.empty() ? "" : "; ") + problem; }

  // Notes a missing field itself, so callers just return on null. A JSON null counts as present
  // and fails the caller's type check.
  const Json* At(std::string_view field) {
    const auto found = json_.find(field);
    if (found != json_.end()) return &*found;
    Note(fmt::format("voice.{} is missing", field));
    return nullptr;
  }

  bool Cylinders(int& cylinders) {
    const Json* value = At("cylinders");
    if (!value) return false;
    // The type test comes first because get throws on a string; 4.0 is refused too. Comparing as
    // long long stops 4294967297 from narrowing to 1.
    if (!value->is_number_integer() || value->get<long long>() < 1 ||
        value->get<long long>() > EngineVoice::kMaxCylinders) {
      Note(fmt::format("voice.cylinders is {}, must be a whole number from 1 to {}", value->dump(),
                       EngineVoice::kMaxCylinders));
      return false;
    }
    cylinders = value->get<int>();
    return true;
  }

  void FiringAngles(int cylinders, std::array<float, EngineVoice::kMaxCylinders>& angles) {
    const Json* value = At("firingAngles");
    if (!value) return;
    if (!value->is_array() || value->size() != std::size_t(cylinders)) {
      Note(fmt::format("voice.firingAngles must list {} crank angle{}, one per cylinder, found {}", cylinders,
                       cylinders == 1 ? "" : "s", value->dump()));
      return;
    }
    float previous = -1.0f;
    for (std::size_t i = 0; i < value->size(); ++i) {
      const Json& entry = (*value)[i];
      const double angle = entry.is_number() ? entry.get<double>() : std::nan("");
      // NaN fails the range test, so non-numbers land here too. With 0, 180, 90 the third entry is
      // refused, but 0 and 180 are already stored.
      if (!(angle >= 0.0 && angle < 720.0) || (i == 0 && angle != 0.0) || float(angle) <= previous) {
        Note(fmt::format("voice.firingAngles[{}] is {}: the angles start at 0 and rise below 720 degrees "
                         "(one four-stroke cycle)",
                         i, entry.dump()));
        return;
      }
      previous = float(angle);
      angles[i] = previous;
    }
  }

  void Number(std::string_view field, Range range, float& out) {
    const Json* value = At(field);
    if (!value) return;
    const double number = value->is_number() ? value->get<double>() : std::nan("");
    // Negated so that NaN, standing for a non-number, is refused.
    if (!(number >= range.low && number <= range.high)) {
      Note(fmt::format("voice.{} is {}, must be a number from {}{} to {}{}", field, value->dump(), range.low,
                       range.unit, range.high, range.unit));
      return;
    }
    out = float(number);
  }

  const Json& json_;
  std::string problems_;
};

}  // namespace

std::string ReadEngineVoice(const nlohmann::json& value, EngineVoice& voice) {
  return VoiceReader(value).Read(voice);
}

}  // namespace redline
