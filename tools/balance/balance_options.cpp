#include "tools/balance/balance_options.h"

#include <regex>

#include <nlohmann/json.hpp>

#include "game/scenes/bike_design_loader.h"
#include "game/world/game_settings_loader.h"
#include "toolkit/base/bounded_file.h"

namespace redline::balance {
namespace {

GameSettings CheckedSettings(const std::string& text, const std::string& source) {
  try {
    return LoadGameSettings(text, source);
  } catch (const SettingsError& error) {
    throw BalanceInputError(error.what());
  }
}

void CheckBikes(const std::filesystem::path& file) {
  try {
    LoadBikeDesigns(ReadInputFile(file, "bikes"), file.string());
  } catch (const SettingsError& error) {
    throw BalanceInputError(error.what());
  }
}

std::vector<std::string> SplitValues(const std::string& list) {
  std::vector<std::string> values;
  std::stringstream in(list);
  for (std::string value; std::getline(in, value, ',');)
    if (!value.empty()) values.push_back(value);
  return values;
}

}  // namespace

std::string WithSetting(const std::string& settingsJson, const std::string& field, const std::string& value,
                        const std::string& sourceName) {
  static const std::regex kField(R"(([A-Za-z]+)(?:\[(\d+)\])?)");
  std::smatch parts;
  if (!std::regex_match(field, parts, kField))
    throw BalanceInputError("--sweep: " + field + " is not a setting name (name or name[index])");
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(settingsJson);
  } catch (const nlohmann::json::parse_error& error) {
    throw BalanceInputError(sourceName + ": not valid JSON: " + error.what());
  }
  nlohmann::json number;
  try {
    number = nlohmann::json::parse(value);
  } catch (const nlohmann::json::parse_error&) {
  }
  if (!number.is_number()) throw BalanceInputError("--sweep: " + value + " is not a number");
  const std::string name = parts[1];
  if (!document.is_object() || !document.contains(name))
    throw BalanceInputError("--sweep: " + sourceName + " has no setting " + name);
  if (parts[2].matched) {
    const std::size_t index = std::stoul(parts[2]);
    if (!document[name].is_array() || index >= document[name].size())
      throw BalanceInputError("--sweep: " + name + " in " + sourceName + " has no entry " + std::to_string(index));
    document[name][index] = number;
  } else {
    if (document[name].is_array()) throw BalanceInputError("--sweep: " + name + " is a list: give name[index]");
    document[name] = number;
  }
  return document.dump(2);
}

std::filesystem::path AssetFolder(const std::filesystem::path& shippedAssets, const std::filesystem::path& bikes,
                                  const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  for (const auto& entry : std::filesystem::directory_iterator(shippedAssets)) {
    const std::string name = entry.path().filename().string();
    if (name == std::string(kBikeCatalogueAsset)) continue;
    std::filesystem::create_symlink(std::filesystem::absolute(entry.path()), folder / name);
  }
  std::filesystem::copy_file(bikes, folder / std::string(kBikeCatalogueAsset));
  return folder;
}

std::string ReadInputFile(const std::filesystem::path& file, const std::string& what) {
  try {
    return toolkit::ReadBoundedFile(file);
  } catch (const toolkit::FileReadError& error) {
    throw BalanceInputError(file.string() + ": the " + what + " file cannot be read: " + error.cause());
  }
}

std::vector<PreparedVariant> PrepareVariants(const BalanceOptions& options, const std::filesystem::path& shippedAssets) {
  const std::filesystem::path settingsA = options.settings.empty() ? shippedAssets / "GameSettings.json" : options.settings;
  const std::filesystem::path bikesA =
      options.bikes.empty() ? shippedAssets / std::string(kBikeCatalogueAsset) : options.bikes;
  const std::string textA = ReadInputFile(settingsA, "settings");
  CheckBikes(bikesA);
  std::vector<PreparedVariant> variants;
  if (options.sweep) {
    const std::size_t equals = options.sweep->find('=');
    if (equals == std::string::npos) throw BalanceInputError("--sweep: give field=value1,value2,...");
    const std::string field = options.sweep->substr(0, equals);
    const std::vector<std::string> values = SplitValues(options.sweep->substr(equals + 1));
    if (values.empty()) throw BalanceInputError("--sweep: no values for " + field);
    CheckedSettings(textA, settingsA.string());
    for (const std::string& value : values) {
      const std::string source = settingsA.string() + " with " + field + "=" + value;
      variants.push_back({field + "=" + value, CheckedSettings(WithSetting(textA, field, value, settingsA.string()), source), bikesA});
    }
    return variants;
  }
  variants.push_back({options.compareSettings ? "A: " + settingsA.filename().string() : settingsA.filename().string(),
                      CheckedSettings(textA, settingsA.string()), bikesA});
  if (options.compareSettings) {
    const std::filesystem::path bikesB = options.compareBikes ? *options.compareBikes : bikesA;
    CheckBikes(bikesB);
    std::string label = "B: " + options.compareSettings->filename().string();
    if (label == "B: " + settingsA.filename().string()) label = "B: " + options.compareSettings->string();
    variants.push_back({label, CheckedSettings(ReadInputFile(*options.compareSettings, "settings"),
                                               options.compareSettings->string()),
                        bikesB});
  }
  return variants;
}

}  // namespace redline::balance
