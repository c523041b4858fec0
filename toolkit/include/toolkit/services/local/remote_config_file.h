#pragma once
// The local game analytics service's remote configuration: a JSON file
// (remote_config.json in the data directory) that stands in for what the
// real service downloads. The file holds one object:
//
//   {
//     "inters_cd": 60,
//     "inters_level": "3",
//     "inters_uselvls": true,
//     "ab_testing_id": "pacing_test",
//     "ab_testing_variant_id": "B"
//   }
//
// Every member is a configuration value under its name, except the two A/B
// testing ids "ab_testing_id" and "ab_testing_variant_id". Values may be
// strings (kept as they are), numbers (in JSON form: integers in decimal,
// others in the shortest form that reads back the same, "0.5", "60.0") or
// booleans ("true", "false"); a file with null, array or object values is
// refused as a whole. A missing file means no remote values.
//
// Only a regular file of at most kMaxBytes is read: a directory, FIFO or
// device in its place is an error, never a hang or an unbounded read.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace redline::toolkit::local {

struct RemoteConfig {
  std::map<std::string, std::string> values;
  std::string abTestingId;
  std::string abTestingVariantId;
  friend bool operator==(const RemoteConfig&, const RemoteConfig&) = default;
};

class RemoteConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws RemoteConfigError saying what is wrong with the text.
RemoteConfig ParseRemoteConfig(std::string_view text);

class RemoteConfigFile {
 public:
  static constexpr const char* kFileName = "remote_config.json";
  // Far above any real configuration of a few dozen values.
  static constexpr std::size_t kMaxBytes = 256u << 10;  // 256 KiB

  // What a check sees of the file without reading it.
  struct Stamp {
    std::uint64_t mode = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };

  explicit RemoteConfigFile(std::filesystem::path file) : file_(std::move(file)) {}

  // Checks the file. It is read again only when its size, modification time
  // or identity changed since the last check. Returns its configuration when
  // the content differs from the last read (an empty one when the file is
  // gone), or nothing when it is unchanged or unusable. An unusable file is
  // reported to the log once per cause, naming the file and the
  // cause; it is ignored and the previous values stay in force.
  std::optional<RemoteConfig> Poll();

  const std::filesystem::path& file() const { return file_; }

 private:
  void Report(const std::string& cause);

  std::filesystem::path file_;
  bool checked_ = false;
  std::optional<Stamp> lastStamp_;
  // What the last read saw: the text, or nothing for a missing file.
  std::optional<std::optional<std::string>> lastSeen_;
  std::string lastError_;
};

}  // namespace redline::toolkit::local
