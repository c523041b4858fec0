#include "game/scenes/bike_design_loader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/resources.h"
#include "game/scenes/bike_catalogue.h"
#include "game/scenes/engine_voice_reader.h"
#include "game/world/game_settings.h"
#include "game/world/global_manager.h"

namespace redline {
namespace {

using Json = nlohmann::json;

// How far garageOffsetZ may put the back axle from the rollers' cradle
// before the tyre visibly sinks into a roller or floats off it.
constexpr float kCradleTolerance = 0.005f;

// The range of every designer number, in model units (a bike is about 1 tall
// and 2 long, its origin between the axles) unless the row says otherwise.
// Outside them the models come apart, the rider cannot reach the bar, the
// dyno or the race camera lose the bike, or a race no longer ends the way
// its times say. A list field's row bounds each of its numbers.
struct NumberRange {
  std::string_view field;
  float min;
  float max;
  std::string_view why;  // what the bound protects, for the designer
};

constexpr NumberRange kNumberRanges[] = {
    {"wheelbase", 1.0f, 2.0f, "the dyno's rollers and the garage camera frame a bike of this length"},
    {"frontRadius", 0.2f, 0.45f, "beside the back wheel's 0.33"},
    {"backTyreWidth", 0.05f, 0.35f, ""},
    {"frontTyreWidth", 0.05f, 0.35f, ""},
    {"forkRakeDegrees", 0.0f, 45.0f, "degrees; further back the fork misses the front axle"},
    {"seatHeight", 0.4f, 1.3f, "above the ground, where the rider sits"},
    {"seatLength", 0.2f, 1.0f, ""},
    {"seatZ", -0.8f, 0.8f, "within the wheelbase"},
    {"tankSize", 0.05f, 0.8f, "on every axis"},
    {"tankZ", -0.8f, 0.8f, "within the wheelbase"},
    {"barWidth", 0.2f, 1.2f, "the rider's hands reach the grips"},
    {"barHeight", 0.6f, 1.6f, "above the ground, the rider's hands reach it"},
    {"fireOffsets", -1.5f, 1.5f, "every coordinate, near the bike"},
    // Both racers' pivots are compared at the finish: a difference between
    // two bikes' offsets must stay well under the 0.04 s lead a race won
    // with exactly the demanded upgrades has (about 0.24 units at the
    // slowest race the settings allow), and a pivot far behind its bike
    // never reaches the finish line.
    {"raceOffsetZ", -0.1f, 0.1f, "the race compares the two bikes' pivots at the finish"},
};

const NumberRange& RangeOf(std::string_view field) {
  for (const NumberRange& range : kNumberRanges)
    if (range.field == field) return range;
  throw std::logic_error(fmt::format("Bikes.json reader: no range for the field \"{}\"", field));
}

// Names are matched exactly, so "sport" is refused. A new BikeStyle can't be loaded until it has a
// row here, and ExhaustTips gives it one tip unless it gets a case there.
constexpr std::pair<std::string_view, BikeStyle> kStyles[] = {
    {"Sport", BikeStyle::Sport},         {"Naked", BikeStyle::Naked},         {"Chopper", BikeStyle::Chopper},
    {"Supermoto", BikeStyle::Supermoto}, {"CafeRacer", BikeStyle::CafeRacer}, {"Hyper", BikeStyle::Hyper},
};
constexpr std::pair<std::string_view, palette::Finish> kFinishes[] = {
    {"paint", palette::Finish::Paint},
    {"chrome", palette::Finish::Chrome},
};

constexpr std::string_view kFields[] = {
    "name",           "style",           "wheelbase",   "frontRadius",   "backTyreWidth",
    "frontTyreWidth", "forkRakeDegrees", "seatHeight",  "seatLength",    "seatZ",
    "tankSize",       "tankZ",           "barWidth",    "barHeight",     "fittedColor",
    "fittedFinish",   "offeredParts",    "fireOffsets", "garageOffsetZ", "raceOffsetZ",
    "voice",
};

// Words a value so that it can follow "found" in a message. dump() keeps the quotes of a text,
// which tells the text "5" from the number 5; the default branch takes signed, unsigned and
// floating numbers alike.
std::string KindOf(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string:
      return fmt::format("the text {}", value.dump());
    case Json::value_t::boolean:
      return fmt::format("{}", value.dump());
    case Json::value_t::null:
      return "null";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "an object";
    default:
      return fmt::format("the number {}", value.dump());
  }
}

// Joins the first members of the table's pairs, each in quotes: kFinishes gives "paint", "chrome".
template <class Table>
std::string Choices(const Table& table) {
  std::string names;
  for (const auto& [name, value] : table) names += fmt::format("{}\"{}\"", names.empty() ? "" : ", ", name);
  return names;
}

// One field's fault, collected by BikeReader::Read.
struct FieldProblem {
  std::string text;  // "FIELD CAUSE"
};

// Reads the fields of one bike. Every fault of the bike is collected, so a
// designer sees them all at once; the error names the file, the bike and
// each field with its cause.
class BikeReader {
 public:
  // The source name and the JSON are held by view and reference, so both must outlive the reader.
  BikeReader(std::string_view source, std::size_t number, const Json& bike)
      : source_(source), bike_(fmt::format("bike {}", number)), json_(bike) {}

  // Leaves the current field by throwing, so it may be called only from within a Field call, the
  // one place that catches FieldProblem. The text is copied into the exception, so views of
  // temporary strings may be passed in.
  [[noreturn]] void Fail(std::string_view field, std::string_view cause) const {
    throw FieldProblem{fmt::format("{} {}", field, cause)};
  }

  // The message for the faults found, or nothing when the bike is sound.
  std::string Problems() const {
    // Two faults of the third bike give SOURCE: bike 2 "Bike2": seatZ is missing; tankZ is
    // missing.
    std::string joined;
    for (const std::string& problem : problems_) joined += (joined.empty() ? "" : "; ") + problem;
    return joined.empty() ? joined : fmt::format("{}: {}: {}", source_, bike_, joined);
  }

  BikeDesign Read() {
    BikeDesign d;
    if (!json_.is_object()) {
      problems_.push_back(fmt::format("the entry must be an object, found {}", KindOf(json_)));
      return d;
    }
    const bool named = Field([&] {
      d.name = Text("name");
      if (d.name.empty()) Fail("name", "must not be empty");
    });
    if (named) bike_ += fmt::format(" \"{}\"", d.name);
    for (const auto& item : json_.items())
      if (std::find(std::begin(kFields), std::end(kFields), item.key()) == std::end(kFields))
        problems_.push_back(fmt::format("\"{}\" is not a field of a bike (a misspelling?)", item.key()));
    const bool styled = Field([&] { d.style = OneOf("style", kStyles); });
    const bool wheelbase = Field([&] { d.wheelbase = Ranged("wheelbase"); });
    Field([&] { d.frontRadius = Ranged("frontRadius"); });
    Field([&] { d.backTyreWidth = Ranged("backTyreWidth"); });
    Field([&] { d.frontTyreWidth = Ranged("frontTyreWidth"); });
    Field([&] { d.forkRakeDegrees = Ranged("forkRakeDegrees"); });
    Field([&] { d.seatHeight = Ranged("seatHeight"); });
    Field([&] { d.seatLength = Ranged("seatLength"); });
    Field([&] { d.seatZ = Ranged("seatZ"); });
    Field([&] {
      d.tankSize = Point("tankSize", At("tankSize"));
      for (int axis = 0; axis < 3; ++axis)
        if (d.tankSize[axis] <= 0.0f) Fail("tankSize", "must be positive on every axis");
      for (int axis = 0; axis < 3; ++axis) InRange(fmt::format("tankSize[{}]", axis), "tankSize", d.tankSize[axis]);
    });
    Field([&] { d.tankZ = Ranged("tankZ"); });
    Field([&] { d.barWidth = Ranged("barWidth"); });
    Field([&] { d.barHeight = Ranged("barHeight"); });
    Field([&] { d.fittedColor = Colour("fittedColor"); });
    Field([&] { d.fittedFinish = OneOf("fittedFinish", kFinishes); });
    Field([&] { d.offeredParts = Parts("offeredParts"); });
    // How many fire offsets a bike needs follows from its style.
    if (styled) Field([&] { d.fireOffsets = FireOffsets(d.style); });
    Field([&] {
      d.garageOffsetZ = Number("garageOffsetZ");
      if (!wheelbase) return;
      // The back axle sits half a wheelbase behind the model's origin.
      const float onRollers = kDynoCradleZ + 0.5f * d.wheelbase;
      if (std::abs(d.garageOffsetZ - onRollers) > kCradleTolerance)
        Fail("garageOffsetZ",
             fmt::format("is {}; with a wheelbase of {} the back wheel sits on the dyno's rollers at {:.4g}",
                         d.garageOffsetZ, d.wheelbase, onRollers));
    });
    Field([&] { d.raceOffsetZ = Ranged("raceOffsetZ"); });
    Field([&] {
      if (std::string faults = ReadEngineVoice(At("voice"), d.voice); !faults.empty()) throw FieldProblem{faults};
    });
    return d;
  }

 private:
  // Runs one field's read; a fault is collected and reading goes on.
  template <class Read>
  bool Field(Read&& read) {
    // Only FieldProblem is caught; other exceptions pass through. The first fault ends the read,
    // so a field adds at most one text here.
    try {
      read();
      return true;
    } catch (const FieldProblem& problem) {
      problems_.push_back(problem.text);
      return false;
    }
  }

  // A key whose value is null counts as present; the caller's type check then refuses it as "found
  // null". The reference points into the parsed document.
  const Json& At(std::string_view field) const {
    const auto found = json_.find(field);
    if (found == json_.end()) Fail(field, "is missing");
    return *found;
  }

  std::string Text(std::string_view field) const {
    const Json& value = At(field);
    if (!value.is_string()) Fail(field, fmt::format("must be a text, found {}", KindOf(value)));
    return value.get<std::string>();
  }

  float Number(std::string_view field, const Json& value) const {
    if (!value.is_number()) Fail(field, fmt::format("must be a number, found {}", KindOf(value)));
    // Taken as a double first, so that a number such as 1e39 is reported instead of being narrowed
    // to a float.
    const std::optional<float> number = FloatInRange(value.get<double>());
    if (!number) Fail(field, fmt::format("is {}, beyond the range of a float", value.dump()));
    return *number;
  }
  float Number(std::string_view field) const { return Number(field, At(field)); }

  // A number within its row of kNumberRanges; a size (a row from above 0)
  // that is not positive says so first.
  float Ranged(std::string_view field) const {
    const float number = Number(field);
    if (RangeOf(field).min > 0.0f && number <= 0.0f) Fail(field, fmt::format("is {}, must be positive", number));
    return InRange(field, field, number);
  }

  // `value` of `field` (a name or a list entry) within the range of `row`.
  float InRange(std::string_view field, std::string_view row, float value) const {
    const NumberRange& range = RangeOf(row);
    if (!(value >= range.min && value <= range.max))
      Fail(field, fmt::format("is {}, must be from {} to {}{}{}", value, range.min, range.max,
                              range.why.empty() ? "" : ": ", range.why));
    return value;
  }

  // A list of exactly `count` numbers.
  std::vector<float> Numbers(std::string_view field, const Json& value, std::size_t count) const {
    // The size is checked before any indexing, and a longer list is refused rather than cut short.
    if (!value.is_array() || value.size() != count)
      Fail(field, fmt::format("must be a list of {} numbers, found {}{}", count, KindOf(value),
                              value.is_array() ? fmt::format(" of {}", value.size()) : ""));
    std::vector<float> numbers;
    for (std::size_t i = 0; i < count; ++i)
      numbers.push_back(Number(fmt::format("{}[{}]", field, i), value[i]));
    return numbers;
  }

  Vector3 Point(std::string_view field, const Json& value) const {
    const std::vector<float> xyz = Numbers(field, value, 3);
    return {xyz[0], xyz[1], xyz[2]};
  }

  Color Colour(std::string_view field) const {
    const std::vector<float> rgba = Numbers(field, At(field), 4);
    // Alpha is required and checked like the colours; 0 and 1 themselves are allowed.
    for (float channel : rgba)
      if (channel < 0.0f || channel > 1.0f)
        Fail(field, fmt::format("has {}, every channel must be from 0 to 1", channel));
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
  }

  template <class Value, std::size_t N>
  Value OneOf(std::string_view field, const std::pair<std::string_view, Value> (&table)[N]) const {
    const std::string name = Text(field);
    for (const auto& [known, value] : table)
      if (known == name) return value;
    // Fail never returns, so no value is needed after it.
    Fail(field, fmt::format("is \"{}\", must be one of {}", name, Choices(table)));
  }

  // Part names with a tuning button (the wheels are sold as a pair by the
  // FrontWheel button), each at most once.
  std::array<bool, kTuningButtonCount> Parts(std::string_view field) const {
    const Json& value = At(field);
    if (!value.is_array()) Fail(field, fmt::format("must be a list of part names, found {}", KindOf(value)));
    std::array<bool, kTuningButtonCount> offered{};
    for (std::size_t i = 0; i < value.size(); ++i) {
      const std::string entry = fmt::format("{}[{}]", field, i);
      if (!value[i].is_string()) Fail(entry, fmt::format("must be a part name, found {}", KindOf(value[i])));
      const std::string name = value[i].get<std::string>();
      // Comparing with a std::string compares the characters, not the pointers held in kPartNames.
      const auto part = std::find(kPartNames.begin(), kPartNames.end(), name);
      // "Seat" is part 3 and so button 2; "BackWheel" gives -1 and is refused. An unknown name
      // would give 9, one past the last button, hence the separate test for end().
      const auto button = part - kPartNames.begin() - 1;
      if (part == kPartNames.end() || button < 0)
        Fail(entry, fmt::format("is \"{}\", not a part sold on its own ({} to {})", name, kPartNames[1],
                                kPartNames[GameSettings::kTuningPartCount - 1]));
      if (offered[std::size_t(button)]) Fail(entry, fmt::format("offers \"{}\" a second time", name));
      offered[std::size_t(button)] = true;
    }
    return offered;
  }

  std::vector<Vector3> FireOffsets(BikeStyle style) const {
    constexpr std::string_view field = "fireOffsets";
    const Json& value = At(field);
    const std::size_t tips = std::size_t(ExhaustTips(style));
    if (!value.is_array() || value.size() != tips)
      Fail(field, fmt::format("must list {} point{}, one per exhaust tip of a {} bike, found {}{}", tips,
                              tips == 1 ? "" : "s", Text("style"), KindOf(value),
                              value.is_array() ? fmt::format(" of {}", value.size()) : ""));
    std::vector<Vector3> offsets;
    for (std::size_t i = 0; i < tips; ++i) {
      const std::string tip = fmt::format("{}[{}]", field, i);
      offsets.push_back(Point(tip, value[i]));
      for (int axis = 0; axis < 3; ++axis) InRange(fmt::format("{}[{}]", tip, axis), field, offsets.back()[axis]);
    }
    return offsets;
  }

  std::string_view source_;
  std::string bike_;
  const Json& json_;
  std::vector<std::string> problems_;
};

// For faults of the document as a whole: unlike BikeReader::Fail, this isn't collected but ends
// the load.
[[noreturn]] void Fail(std::string_view source, std::string_view message) {
  throw BikeCatalogueError(fmt::format("{}: {}", source, message));
}

}  // namespace

// Must agree with the tips that BikeBuilder::ExhaustPart uses for each style.
int ExhaustTips(BikeStyle style) {
  switch (style) {
    case BikeStyle::Chopper:
    case BikeStyle::CafeRacer:
    case BikeStyle::Hyper:
      return 2;
    default:
      return 1;
  }
}

BikeDesigns LoadBikeDesigns(std::string_view jsonText, std::string_view sourceName) {
  Json root;
  try {
    root = Json::parse(jsonText);
  } catch (const Json::exception& e) {
    Fail(sourceName, fmt::format("invalid JSON: {}", e.what()));
  }
  if (!root.is_object() || !root.contains("bikes"))
    Fail(sourceName, "must be an object with the list \"bikes\"");
  for (const auto& item : root.items())
    if (item.key() != "bikes")
      Fail(sourceName, fmt::format("\"{}\" is not a field of the catalogue", item.key()));
  // On a non-const object operator[] would insert a missing key as null; the contains test above
  // rules that out.
  const Json& bikes = root["bikes"];
  if (!bikes.is_array()) Fail(sourceName, fmt::format("bikes must be a list, found {}", KindOf(bikes)));

  // Every broken bike gets one line of the error, so nothing is found only
  // after the first fault is mended.
  BikeDesigns designs;
  // Holds the names of bikes without faults; a broken bike neither enters its name nor is tested
  // against the others.
  std::set<std::string> names;
  std::string problems;
  const auto report = [&problems](const std::string& line) { problems += (problems.empty() ? "" : "\n") + line; };
  for (std::size_t number = 0; number < bikes.size(); ++number) {
    BikeReader reader(sourceName, number, bikes[number]);
    // Kept even when faulty, so an index in designs stays the bike's number and the size equals
    // the number of entries in the file.
    designs.push_back(reader.Read());
    if (const std::string found = reader.Problems(); !found.empty()) {
      report(found);
    } else if (!names.insert(designs.back().name).second) {
      report(fmt::format("{}: bike {} \"{}\": name is already the name of an earlier bike", sourceName, number,
                         designs.back().name));
    }
  }
  if (designs.size() != std::size_t(GameSettings::kBikeCount))
    report(fmt::format("{}: bikes has {} entries, needs {} (the settings give every bike its prices)", sourceName,
                       designs.size(), GameSettings::kBikeCount));
  // The caller gets either the full list or an exception, never a partly read catalogue.
  if (!problems.empty()) throw BikeCatalogueError(problems);
  return designs;
}

BikeDesigns LoadBikeDesignsAsset() {
  std::string error;
  const auto text = resources::LoadText(kBikeCatalogueAsset, &error);
  if (!text) throw BikeCatalogueError(fmt::format("cannot read the bike catalogue: {}", error));
  // Errors name the file by the path it was read from.
  return LoadBikeDesigns(*text, resources::PathOf(kBikeCatalogueAsset).string());
}

const BikeDesigns& ShippedBikeDesigns() {
  // Loaded on the first call and kept until the program ends, so later changes to the asset aren't
  // seen. If loading throws, the static stays uninitialised and the next call tries again.
  static const BikeDesigns designs = LoadBikeDesignsAsset();
  return designs;
}

}  // namespace redline
