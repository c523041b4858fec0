/*
 * Converts a bike's record to JSON and back, repairing damaged input instead of rejecting it.
 * FromJson starts from an all-zero record, and the two readers overwrite just the entries they
 * accept, so whatever they skip keeps its default. What they find wrong is gathered as text for
 * the caller.
 */
#include "game/world/bike_info.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

namespace redline {
namespace {

using Json = nlohmann::json;

void Note(std::vector<std::string>& problems, std::string text) {
  problems.push_back(std::move(text));
}

// A wrong length is noted but does not stop the reading: with N = 4, the array [3,1] gives 3, 1,
// 0, 0, and a fifth entry would be ignored.
template <std::size_t N>
void ReadUpgrades(const Json& record, std::array<int, N>& out, std::vector<std::string>& problems) {
  const auto it = record.find("upgrades");
  if (it == record.end()) return Note(problems, "upgrades is missing");
  if (!it->is_array()) return Note(problems, fmt::format("upgrades is a {}, not an array", it->type_name()));
  if (it->size() != N) Note(problems, fmt::format("upgrades has {} entries, needs {}", it->size(), N));
  for (std::size_t i = 0; i < N && i < it->size(); ++i) {
    const Json& entry = (*it)[i];
    // A number written as 2.0 is a float in this library, so it is refused too and its level stays
    // 0.
    if (!entry.is_number_integer()) {
      Note(problems, fmt::format("upgrades[{}] is not an integer", i));
      continue;
    }
    // Unsigned values above int64 range read as negative here; they are junk either way.
    const int64_t level = entry.is_number_unsigned() && entry.get<uint64_t>() > INT64_MAX
                              ? std::numeric_limits<int64_t>::max()
                              : entry.get<int64_t>();
    // A level of -3 is noted and leaves 0, while 3000000000 is stored as 2147483647.
    if (level < 0) {
      Note(problems, fmt::format("upgrades[{}] is {}, a level cannot be negative", i, level));
    } else if (level > std::numeric_limits<int>::max()) {
      Note(problems, fmt::format("upgrades[{}] is {}, above the integer range", i, level));
      out[i] = std::numeric_limits<int>::max();
    } else {
      out[i] = static_cast<int>(level);
    }
  }
}

template <std::size_t N>
void ReadTunings(const Json& record, std::array<bool, N>& out, std::vector<std::string>& problems) {
  const auto it = record.find("tunings");
  if (it == record.end()) return Note(problems, "tunings is missing");
  if (!it->is_array()) return Note(problems, fmt::format("tunings is a {}, not an array", it->type_name()));
  if (it->size() != N) Note(problems, fmt::format("tunings has {} entries, needs {}", it->size(), N));
  for (std::size_t i = 0; i < N && i < it->size(); ++i) {
    const Json& entry = (*it)[i];
    // Numbers are not converted: a 1 is noted and the part stays unfitted.
    if (entry.is_boolean()) {
      out[i] = entry.get<bool>();
    } else {
      Note(problems, fmt::format("tunings[{}] is not true or false", i));
    }
  }
}

}  // namespace

std::string BikeInfo::ToJson() const {
  // ordered_json keeps the member order the save format uses.
  nlohmann::ordered_json record;
  // The plain json type sorts its keys, which would put tunings ahead of upgrades.
  record["upgrades"] = upgrades;
  record["tunings"] = tunings;
  return record.dump();
}

BikeInfo BikeInfo::FromJson(std::string_view text, std::string* problem) {
  BikeInfo info;
  std::vector<std::string> problems;
  // With exceptions off, a syntax error yields a discarded value, which the next test catches.
  const Json record = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (record.is_discarded()) {
    Note(problems, "not valid JSON");
  } else if (!record.is_object()) {
    Note(problems, fmt::format("the record is a {}, not an object", record.type_name()));
  } else {
    // The members are read independently, so a damaged upgrades array does not cost the fitted
    // parts.
    ReadUpgrades(record, info.upgrades, problems);
    ReadTunings(record, info.tunings, problems);
  }
  // With no problems the join is empty, which clears any text the caller's string held before.
  if (problem) *problem = fmt::format("{}", fmt::join(problems, "; "));
  return info;
}

}  // namespace redline
