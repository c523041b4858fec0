/*
 * Polls a JSON file and hands back a RemoteConfig only when there is something new to apply. Poll
 * reads the text, compares it with the last text it saw and passes a changed one to
 * ParseRemoteConfig, which turns each value into text. Read and parse failures are logged and come
 * back as an empty optional, just like "no change", so the caller has one case to handle.
 */
#include "toolkit/services/local/remote_config_file.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"

namespace redline::toolkit::local {
namespace {

constexpr const char* kAbTestingId = "ab_testing_id";
constexpr const char* kAbTestingVariantId = "ab_testing_variant_id";

// "null", "an array", "an object", "a number", ...
std::string KindOf(const nlohmann::json& value) {
  if (value.is_null()) return "null";
  return fmt::format("{} {}", value.is_array() || value.is_object() ? "an" : "a", value.type_name());
}

std::string ValueText(const std::string& name, const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::string:
      return value.get<std::string>();
    case nlohmann::json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
      // Numbers keep their JSON spelling as text: 3 becomes "3" and 2.5 becomes "2.5".
      return value.dump();
    default:
      // Null, arrays and objects end up here. The exception leaves ParseRemoteConfig too, so one
      // such member rejects the whole file rather than just itself.
      throw RemoteConfigError(fmt::format("member \"{}\" is {}; values must be strings, numbers or booleans",
                                          name, KindOf(value)));
  }
}

// The file's text, or nothing when it does not exist. Throws
// std::system_error when it exists but cannot be read.
std::optional<std::string> ReadIfPresent(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    // A missing file leaves the error code clear; a set code means the check itself failed, which
    // must not pass for "no file".
    if (error) throw std::system_error(error);
    return std::nullopt;
  }
  // Tested before opening, since some platforms open a directory as a stream and fail only when it
  // is read.
  if (std::filesystem::is_directory(file, error)) {
    throw std::system_error(std::make_error_code(std::errc::is_a_directory));
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::system_error(errno, std::generic_category());
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw std::system_error(errno, std::generic_category());
  return std::move(text).str();
}

}  // namespace

RemoteConfig ParseRemoteConfig(std::string_view text) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    throw RemoteConfigError(fmt::format("not valid JSON: {}", error.what()));
  }
  if (!document.is_object()) {
    throw RemoteConfigError(fmt::format("the top level is {}, not an object", KindOf(document)));
  }
  RemoteConfig config;
  for (const auto& [name, value] : document.items()) {
    std::string text = ValueText(name, value);
    // The two test ids go to their own fields and do not appear in values.
    if (name == kAbTestingId) {
      config.abTestingId = std::move(text);
    } else if (name == kAbTestingVariantId) {
      config.abTestingVariantId = std::move(text);
    } else {
      config.values[name] = std::move(text);
    }
  }
  return config;
}

std::optional<RemoteConfig> RemoteConfigFile::Poll() {
  std::optional<std::string> seen;
  try {
    seen = ReadIfPresent(file_);
  } catch (const std::system_error& error) {
    std::string cause = error.code().message();
    // A cause that repeats from poll to poll is logged once; a different cause is logged again.
    if (cause != lastReadError_) {
      log::Error(
          "[LocalGameAnalytics] cannot read the remote configuration \"{}\": {}; keeping the previous values",
          file_.string(), cause);
    }
    lastReadError_ = cause;
    return std::nullopt;
  }
  // Forgetting the cause after a good read lets the same failure be logged if it returns later.
  lastReadError_.clear();
  if (lastSeen_ && *lastSeen_ == seen) return std::nullopt;
  // Stored before parsing, so a malformed text is reported once and then skipped until the file
  // changes.
  lastSeen_ = seen;
  // A file that is gone gives an empty configuration rather than "no change", so earlier values do
  // not linger.
  if (!seen) return RemoteConfig{};
  try {
    return ParseRemoteConfig(*seen);
  } catch (const RemoteConfigError& error) {
    log::Error("[LocalGameAnalytics] remote configuration \"{}\" ignored: {}; keeping the previous values",
               file_.string(), error.what());
    return std::nullopt;
  }
}

}  // namespace redline::toolkit::local
