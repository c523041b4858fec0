#include "tools/balance/profile_file.h"


#include <nlohmann/json.hpp>

#include "toolkit/base/bounded_file.h"

namespace redline::balance {
namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& source, const std::string& field, const std::string& why) {
  throw ProfileError(source + ": " + field + ": " + why);
}

double Number(const json& value, const std::string& source, const std::string& field, double low, double high) {
  if (!value.is_number()) Fail(source, field, "must be a number");
  const double number = value.get<double>();
  if (!(number >= low && number <= high))
    Fail(source, field, "must lie between " + json(low).dump() + " and " + json(high).dump());
  return number;
}

autoplay::TraitRange Range(const json& value, const std::string& source, const std::string& field, double low,
                           double high) {
  if (value.is_number()) {
    const double number = Number(value, source, field, low, high);
    return {number, number};
  }
  if (!value.is_array() || value.size() != 2) Fail(source, field, "must be a number or [low, high]");
  const autoplay::TraitRange range{Number(value[0], source, field + "[0]", low, high),
                                   Number(value[1], source, field + "[1]", low, high)};
  if (range.low > range.high) Fail(source, field, "low is above high");
  return range;
}

}  // namespace

autoplay::PlayerProfile ParseProfile(std::string_view jsonText, const std::string& sourceName) {
  json document;
  try {
    document = json::parse(jsonText);
  } catch (const json::parse_error& error) {
    throw ProfileError(sourceName + ": not valid JSON: " + error.what());
  }
  if (!document.is_object()) throw ProfileError(sourceName + ": the profile must be a JSON object");
  autoplay::PlayerProfile profile;
  for (const auto& [field, value] : document.items()) {
    if (field == "name") {
      if (!value.is_string() || value.get<std::string>().empty()) Fail(sourceName, field, "must be a non-empty text");
      profile.name = value.get<std::string>();
    } else if (field == "comment") {
      // a note for the designer
    } else if (field == "reactionSeconds") {
      profile.reactionSeconds = Range(value, sourceName, field, 1.0 / 60.0, 10.0);
    } else if (field == "revStopAt") {
      profile.revStopAt = Range(value, sourceName, field, 0.05, 1.0);
    } else if (field == "revStartAt") {
      profile.revStartAt = Range(value, sourceName, field, 0.0, 0.95);
    } else if (field == "raceChance") {
      if (!value.is_object()) Fail(sourceName, field, "must be an object of badge words");
      for (const auto& [word, chance] : value.items()) {
        std::size_t index = 0;
        while (index < autoplay::kDifficultyWordCount && word != autoplay::kDifficultyWords[index]) ++index;
        if (index == autoplay::kDifficultyWordCount)
          Fail(sourceName, field + "." + word, "is not a badge word (IMPOSSIBLE, HARD, CHALLENGING, EASY)");
        profile.raceChance[index] = Number(chance, sourceName, field + "." + word, 0.0, 1.0);
      }
    } else if (field == "spendBeforeRaceChance") {
      profile.spendBeforeRaceChance = Number(value, sourceName, field, 0.0, 1.0);
    } else if (field == "rouletteAdvertChance") {
      profile.rouletteAdvertChance = Number(value, sourceName, field, 0.0, 1.0);
    } else if (field == "freeUpgradeAdvertChance") {
      profile.freeUpgradeAdvertChance = Number(value, sourceName, field, 0.0, 1.0);
    } else if (field == "boostAdvertChance") {
      profile.boostAdvertChance = Number(value, sourceName, field, 0.0, 1.0);
    } else if (field == "rouletteStopSeconds") {
      profile.rouletteStopSeconds = Range(value, sourceName, field, 0.0, 10.0);
    } else if (field == "sessionMinutes") {
      profile.sessionMinutes = Range(value, sourceName, field, 0.0, 100000.0);
      if (profile.sessionMinutes.low > 0.0 && profile.sessionMinutes.low < 1.0)
        Fail(sourceName, field, "a sitting lasts at least a minute (0: one sitting)");
    } else if (field == "incomeWorthCounters") {
      profile.incomeWorthCounters = Range(value, sourceName, field, 0.0, 100.0);
    } else {
      Fail(sourceName, field, "is not a profile field");
    }
  }
  if (profile.name.empty()) Fail(sourceName, "name", "is missing");
  return profile;
}

autoplay::PlayerProfile LoadProfileFile(const std::filesystem::path& file) {
  std::string text;
  try {
    text = toolkit::ReadBoundedFile(file);
  } catch (const toolkit::FileReadError& error) {
    throw ProfileError(file.string() + ": cannot be read: " + error.cause());
  }
  return ParseProfile(text, file.string());
}

std::filesystem::path ProfilePath(const std::string& nameOrPath, const std::filesystem::path& folder) {
  if (nameOrPath.find('/') != std::string::npos || nameOrPath.ends_with(".json")) return nameOrPath;
  return folder / (nameOrPath + ".json");
}

}  // namespace redline::balance
