/*
 * Turns JSON text into a GameSettings record and refuses one that the game's lookups and timers
 * could not work with. LoadGameSettings parses the text, looks up each key in a table pairing
 * field names with typed readers, and overwrites just the fields present in a default-built
 * record. The finished record then goes through Validate as a whole, so defaults and asset values
 * are checked against each other. Faults in the text or the record end in Fail, which puts the
 * source name first; an asset that cannot be read is reported before any parsing.
 */
#include "game/world/game_settings_loader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace redline {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kAssetPath = "GameSettings.json";

// Being noreturn, it serves as a guard: ToFloat can dereference its optional right after the check
// that calls this.
[[noreturn]] void Fail(std::string_view source, std::string_view message) {
  throw SettingsError(fmt::format("{}: {}", source, message));
}

// The float test comes first because is_number() holds for floats too, so what reaches the second
// test is an integer. A 2.5 reads as "the number 2.5", a list as "an array", a text as "a string".
std::string Describe(const Json& value) {
  if (value.is_number_float()) return fmt::format("the number {}", value.dump());
  if (value.is_number()) return fmt::format("the integer {}", value.dump());
  const std::string_view type = value.type_name();
  return fmt::format("{} {}", type == "array" || type == "object" ? "an" : "a", type);
}

int ToInt(const Json& value, std::string_view source, std::string_view field) {
  // Goes by how the number was written: 5.0 is parsed as a float and refused although it is whole.
  if (!value.is_number_integer())
    Fail(source, fmt::format("{} must be an integer, found {}", field, Describe(value)));
  // The parser keeps non-negative integers as unsigned and negative ones as signed, so each is
  // compared in its own type before narrowing. 3000000000 takes the first branch and fails against
  // 2147483647; -3000000000 takes the second and fails against the minimum.
  const bool fits = value.is_number_unsigned()
                        ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                        : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                              value.get<int64_t>() <= std::numeric_limits<int>::max();
  if (!fits) Fail(source, fmt::format("{} is {}, outside the 32-bit integer range", field, value.dump()));
  return value.get<int>();
}

// Integers are welcome here, so 2 reads as 2.0f. The value is fetched as a double so that its
// range is checked before it is narrowed.
float ToFloat(const Json& value, std::string_view source, std::string_view field) {
  if (!value.is_number()) Fail(source, fmt::format("{} must be a number, found {}", field, Describe(value)));
  const std::optional<float> number = FloatInRange(value.get<double>());
  if (!number) Fail(source, fmt::format("{} is {}, outside the float range", field, value.dump()));
  return *number;
}

// Each entry is converted under its own indexed name, so a bad third entry of cof is reported as
// cof[2]. Length is not judged here: an empty list is returned as it is and refused later by
// Validate.
template <class T, class Convert>
std::vector<T> ToList(const Json& value, std::string_view source, std::string_view field, Convert convert) {
  if (!value.is_array()) Fail(source, fmt::format("{} must be a list, found {}", field, Describe(value)));
  std::vector<T> list;
  list.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i)
    list.push_back(convert(value[i], source, fmt::format("{}[{}]", field, i)));
  return list;
}

// The overload is picked by the type of the GameSettings member, so changing a field's type also
// changes how its JSON value is read and checked.
void ReadValue(const Json& v, std::string_view s, std::string_view f, int& out) {
  out = ToInt(v, s, f);
}
void ReadValue(const Json& v, std::string_view s, std::string_view f, float& out) {
  out = ToFloat(v, s, f);
}
void ReadValue(const Json& v, std::string_view s, std::string_view f, std::vector<int>& out) {
  out = ToList<int>(v, s, f, ToInt);
}
void ReadValue(const Json& v, std::string_view s, std::string_view f, std::vector<float>& out) {
  out = ToList<float>(v, s, f, ToFloat);
}

// With the member pointer as a template argument, each field gets a plain function of its own,
// whose address fits Field::read and can stand in a constexpr table.
template <auto Member>
void ReadMember(const Json& value, std::string_view source, std::string_view field, GameSettings& out) {
  ReadValue(value, source, field, out.*Member);
}

// Every field the asset may carry, with how to read it into the record.
struct Field {
  // Serves both as the JSON key to match and as the name shown in errors.
  std::string_view name;
  void (*read)(const Json& value, std::string_view source, std::string_view field, GameSettings& out);
};

// A field added to GameSettings needs a row here, otherwise its key in the asset is treated as
// unknown and the default stays. Rows are found by name, so their order has no effect on reading.
constexpr Field kFields[] = {
    {"startMoney", &ReadMember<&GameSettings::startMoney>},
    {"startBonusMoney", &ReadMember<&GameSettings::startBonusMoney>},
    {"moneyForWin", &ReadMember<&GameSettings::moneyForWin>},
    {"moneyAddedPerWin", &ReadMember<&GameSettings::moneyAddedPerWin>},
    {"startMoneyEarnTimer", &ReadMember<&GameSettings::startMoneyEarnTimer>},
    {"moneyEarnTimer", &ReadMember<&GameSettings::moneyEarnTimer>},
    {"startCost", &ReadMember<&GameSettings::startCost>},
    {"cof", &ReadMember<&GameSettings::cof>},
    {"cofPerLevel", &ReadMember<&GameSettings::cofPerLevel>},
    {"tuningStartCost", &ReadMember<&GameSettings::tuningStartCost>},
    {"tuningCof", &ReadMember<&GameSettings::tuningCof>},
    {"tuningIncomeMoney", &ReadMember<&GameSettings::tuningIncomeMoney>},
    {"upgradesNeedToWin", &ReadMember<&GameSettings::upgradesNeedToWin>},
    {"upgradesNeedPerLevel", &ReadMember<&GameSettings::upgradesNeedPerLevel>},
    {"raceTime", &ReadMember<&GameSettings::raceTime>},
    {"winsToOpen", &ReadMember<&GameSettings::winsToOpen>},
};

// Templated so a float prints as written in the asset (-0.1, not -0.10000000149).
template <class T>
void CheckNotNegative(std::string_view source, std::string_view field, T value) {
  if (value < 0) Fail(source, fmt::format("{} is {}, must not be negative", field, value));
}

// When the asset left a list out, its built-in default is what fell short; say so.
struct ListCheck {
  std::string_view source;
  const Json* asset;  // null when checking a record built in code

  template <class T>
  void operator()(std::string_view field, const std::vector<T>& list, std::size_t needed,
                  std::string_view why) const {
    // The length must match exactly, so a list that is too long is refused as well. With
    // winsToOpen set to 7 and upgradesNeedPerLevel left out of the asset, the default's 5 entries
    // fall short of 7, and the message adds that the default was used.
    if (list.size() != needed) {
      const bool fromDefault = asset && !asset->contains(field);
      Fail(source,
           fmt::format("{} has {} entries, needs {} ({}){}", field, list.size(), needed, why,
                       fromDefault ? "; the asset has no such field, so the built-in default was used" : ""));
    }
    for (std::size_t i = 0; i < list.size(); ++i)
      CheckNotNegative(source, fmt::format("{}[{}]", field, i), list[i]);
  }
};

// Lists whose entries must also lie in a range for the game to keep working.
struct IntListRange {
  std::string_view field;
  std::vector<int> GameSettings::*list;
  // Both bounds are inclusive: a raceTime entry of 1 or 30 passes, 0 or 31 fails.
  int min;
  int max;
  std::string_view why;
};

const IntListRange kIntListRanges[] = {
    // A race's times and the finish the two bikes are compared at follow
    // from these seconds; a longer race would outlast any player, and the
    // bike catalogue's race offsets are bounded for races up to this long.
    {"raceTime", &GameSettings::raceTime, 1, 30, "seconds of a race at that level"},
};

// Numbers that must lie in a range for the game to keep working.
struct FloatRange {
  std::string_view field;
  float GameSettings::*value;
  float max;  // from 0, which the not-negative check already asks
  std::string_view why;
};

const FloatRange kFloatRanges[] = {
    // Revving pays nothing until these run out: a longer wait would leave a
    // player revving for no money, with no error anywhere.
    {"startMoneyEarnTimer", &GameSettings::startMoneyEarnTimer, 10.0f, "seconds of revving before the first pay"},
    {"moneyEarnTimer", &GameSettings::moneyEarnTimer, 10.0f, "seconds between two pays while revving"},
};

// Relies on Validate having refused negative values first, as the float ranges test only the upper
// bound. The float comparison is negated so that a NaN, for which it is false, fails too.
void CheckRanges(const GameSettings& s, std::string_view source) {
  for (const FloatRange& range : kFloatRanges)
    if (!(s.*range.value <= range.max))
      Fail(source, fmt::format("{} is {}, must be from 0 to {} ({})", range.field, s.*range.value, range.max,
                               range.why));
  for (const IntListRange& range : kIntListRanges) {
    const std::vector<int>& list = s.*range.list;
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i] < range.min || list[i] > range.max)
        Fail(source, fmt::format("{}[{}] is {}, must be from {} to {} ({})", range.field, i, list[i], range.min,
                                 range.max, range.why));
  }
}

// Stops at the first fault, so the order of the checks decides which one is reported.
void Validate(const GameSettings& s, std::string_view source, const Json* asset) {
  CheckNotNegative(source, "startMoney", s.startMoney);
  CheckNotNegative(source, "startBonusMoney", s.startBonusMoney);
  CheckNotNegative(source, "moneyForWin", s.moneyForWin);
  CheckNotNegative(source, "moneyAddedPerWin", s.moneyAddedPerWin);
  CheckNotNegative(source, "startMoneyEarnTimer", s.startMoneyEarnTimer);
  CheckNotNegative(source, "moneyEarnTimer", s.moneyEarnTimer);
  // Has to come before the list checks, where winsToOpen is cast to an unsigned length: a -1 would
  // turn into a huge one.
  if (s.winsToOpen < 1) Fail(source, fmt::format("winsToOpen is {}, needs at least 1", s.winsToOpen));

  constexpr std::size_t kTypes = GameSettings::kUpgradeTypeCount;
  constexpr std::size_t kBikes = GameSettings::kBikeCount;
  constexpr std::size_t kLevels = GameSettings::kLevelCount;
  const ListCheck check{source, asset};
  check("startCost", s.startCost, kTypes, "one per upgrade type");
  check("cof", s.cof, kTypes, "one per upgrade type");
  check("cofPerLevel", s.cofPerLevel, kBikes, "one per bike 0 to 5");
  check("tuningStartCost", s.tuningStartCost, GameSettings::kTuningPartCount, "one per tuning part 0 to 9");
  check("tuningCof", s.tuningCof, kBikes, "one per bike 0 to 5");
  check("tuningIncomeMoney", s.tuningIncomeMoney, kBikes, "one per bike 0 to 5");
  check("upgradesNeedToWin", s.upgradesNeedToWin, kLevels, "one per level 0 to 5");
  check("raceTime", s.raceTime, kLevels, "one per level 0 to 5");
  // The one list whose length depends on another setting. GetCurrentProgression runs from 0 to
  // winsToOpen - 1 and indexes it, so raising winsToOpen in the asset means lengthening this list
  // too.
  check("upgradesNeedPerLevel", s.upgradesNeedPerLevel, static_cast<std::size_t>(s.winsToOpen),
        fmt::format("one per win toward an unlock, winsToOpen is {}", s.winsToOpen));
  CheckRanges(s, source);
}

}  // namespace

// Testing the magnitude covers both signs: 1e39 and -1e39 both give nothing. A value too small for
// a float, such as 1e-50, is accepted and becomes 0.
std::optional<float> FloatInRange(double number) {
  if (std::abs(number) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(number);
}

void ValidateGameSettings(const GameSettings& settings, std::string_view sourceName) {
  // Without an asset there are no left-out fields to blame, so a length error carries no note
  // about defaults.
  Validate(settings, sourceName, nullptr);
}

GameSettings LoadGameSettings(std::string_view jsonText, std::string_view sourceName) {
  Json root;
  // parse_error derives from Json::exception, so its handler must stay first; it is also the one
  // that has a byte position to report.
  try {
    root = Json::parse(jsonText);
  } catch (const Json::parse_error& e) {
    Fail(sourceName, fmt::format("invalid JSON at byte {}: {}", e.byte, e.what()));
  } catch (const Json::exception& e) {
    // Not a syntax error but still unreadable: a number beyond the double range ("1e400").
    Fail(sourceName, fmt::format("invalid JSON: {}", e.what()));
  }
  // items() walks lists too, with the indexes as keys. Without this check a top-level [] would
  // match no field and come back as a full set of defaults.
  if (!root.is_object())
    Fail(sourceName, fmt::format("the settings must be an object, found {}", Describe(root)));

  GameSettings settings;
  for (const auto& item : root.items()) {
    const std::string& name = item.key();
    const Json& value = item.value();
    const auto field = std::find_if(std::begin(kFields), std::end(kFields),
                                    [&name](const Field& f) { return f.name == name; });
    if (field == std::end(kFields)) {
      // A misspelt key ends up here, and the field it was meant for keeps its default; this
      // warning may be the only sign of it.
      log::Warning("{}: unknown field \"{}\" ignored", sourceName, name);
      continue;
    }
    // Throws on a bad value. The record is still local at this point, so a caller never receives a
    // half-read one.
    field->read(value, sourceName, field->name, settings);
  }
  // Passing the root lets a length error tell a list missing from the asset from one written with
  // the wrong length.
  Validate(settings, sourceName, &root);
  return settings;
}

// Only returns the record; making it the game's current settings is left to the caller.
GameSettings LoadGameSettingsAsset() {
  std::string error;
  const auto text = resources::LoadText(kAssetPath, &error);
  // `error` is "PATH: CAUSE" (missing, a directory or FIFO in its place, too large, ...).
  if (!text) throw SettingsError(fmt::format("cannot read the settings asset {}: {}", kAssetPath, error));
  // Errors in the text name the file by its full path, so the player's report says which one.
  return LoadGameSettings(*text, resources::PathOf(kAssetPath).string());
}

}  // namespace redline
