/*
 * Polls a JSON file and returns a new configuration when its content has changed. Poll compares
 * the file's stamp first, then its text, and parses what is new. No change and failure both return
 * nothing, which tells the caller to keep its values; a failure is logged as well.
 */
#include "toolkit/services/local/remote_config_file.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "toolkit/base/bounded_file.h"
#include "host/toolkit_log.h"

namespace redline::toolkit::local {
namespace {

constexpr const char* kAbTestingId = "ab_testing_id";
constexpr const char* kAbTestingVariantId = "ab_testing_variant_id";

// "null", "an array", "an object", "a number", ...
std::string KindOf(const nlohmann::json& value) {
  // Null takes no article, unlike the other type names.
  if (value.is_null()) return "null";
  return fmt::format("{} {}", value.is_array() || value.is_object() ? "an" : "a", value.type_name());
}

// Strings come out without JSON quotes and numbers as JSON writes them, so 1.50 becomes "1.5".
// Null, arrays and objects throw, which rejects the whole file.
std::string ValueText(const std::string& name, const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::string:
      return value.get<std::string>();
    case nlohmann::json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
      return value.dump();
    default:
      throw RemoteConfigError(fmt::format("member \"{}\" is {}; values must be strings, numbers or booleans",
                                          name, KindOf(value)));
  }
}

// What a check of the file sees before reading it: nothing when it does not
// exist. Throws FileReadError when it cannot even be looked at.
std::optional<RemoteConfigFile::Stamp> StampOf(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) {
    // ENOTDIR means that a parent in the path is not a directory, so the file cannot exist there
    // either.
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    throw FileReadError(file, std::strerror(errno));
  }
  // The inode lets a file swapped in by rename differ even at equal size and time, and the mode
  // lets a change of permissions lead to a new read.
  return RemoteConfigFile::Stamp{static_cast<std::uint64_t>(status.st_mode), static_cast<std::uint64_t>(status.st_ino),
                                 static_cast<std::int64_t>(status.st_size),
                                 static_cast<std::int64_t>(status.st_mtim.tv_sec),
                                 static_cast<std::int64_t>(status.st_mtim.tv_nsec)};
}

}  // namespace

RemoteConfig ParseRemoteConfig(std::string_view text) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    throw RemoteConfigError(fmt::format("not valid JSON: {}", error.what()));
  } catch (const nlohmann::json::exception& error) {
    // A number no number type holds (1e400) is reported apart from syntax.
    throw RemoteConfigError(fmt::format("not valid JSON: {}", error.what()));
  }
  if (!document.is_object()) {
    throw RemoteConfigError(fmt::format("the top level is {}, not an object", KindOf(document)));
  }
  RemoteConfig config;
  for (const auto& [name, value] : document.items()) {
    std::string text = ValueText(name, value);
    // The two test identifiers go to fields of their own and do not appear among the general
    // values.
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

void RemoteConfigFile::Report(const std::string& cause) {
  // The same cause twice in a row is logged once, so frequent polling does not flood the log.
  if (cause == lastError_) return;
  lastError_ = cause;
  log::Error("[LocalGameAnalytics] remote configuration \"{}\" ignored, keeping the previous values: {}",
             file_.string(), cause);
}

std::optional<RemoteConfig> RemoteConfigFile::Poll() {
  std::optional<std::string> seen;
  try {
    const std::optional<Stamp> stamp = StampOf(file_);
    // Unchanged size and modification time: the file is not read again.
    if (checked_ && stamp == lastStamp_) return std::nullopt;
    // Without this flag, a file missing at the first poll would look unchanged, as its empty stamp
    // equals an unset one. Both are stored before the read, so a failed read is not repeated until
    // the stamp changes.
    checked_ = true;
    lastStamp_ = stamp;
    if (stamp) seen = ReadBoundedFile(file_, kMaxBytes);
  } catch (const FileReadError& error) {
    Report(error.cause());
    return std::nullopt;
  }
  // The outer optional is empty until a first look has succeeded; the inner one is empty when the
  // file was missing. A file touched but holding the same text stops here.
  if (lastSeen_ && *lastSeen_ == seen) return std::nullopt;
  lastSeen_ = seen;
  // New content: its faults are its own, reported even if an earlier
  // content had the same.
  lastError_.clear();
  // A missing file counts as an empty configuration, so deleting it replaces the earlier values
  // instead of keeping them.
  if (!seen) return RemoteConfig{};
  try {
    return ParseRemoteConfig(*seen);
  } catch (const RemoteConfigError& error) {
    Report(error.what());
    return std::nullopt;
  }
}

}  // namespace redline::toolkit::local
