// Fuzzes the remote configuration parser (remote_config.json's text). A
// refused text must fail with RemoteConfigError only; an accepted one must
// survive a round trip: written back as a JSON object of its text values,
// it parses to the same configuration. Anything else aborts.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "toolkit/services/local/remote_config_file.h"

namespace {

using redline::toolkit::local::ParseRemoteConfig;
using redline::toolkit::local::RemoteConfig;
using redline::toolkit::local::RemoteConfigError;

void Require(bool condition) {
  if (!condition) std::abort();
}

// The configuration as the file would hold it, every value as text.
std::string AsText(const RemoteConfig& config) {
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [name, value] : config.values) document[name] = value;
  if (!config.abTestingId.empty()) document["ab_testing_id"] = config.abTestingId;
  if (!config.abTestingVariantId.empty()) document["ab_testing_variant_id"] = config.abTestingVariantId;
  return document.dump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  RemoteConfig config;
  try {
    config = ParseRemoteConfig(text);
  } catch (const RemoteConfigError&) {
    return 0;
  }
  Require(config.values.find("ab_testing_id") == config.values.end());
  Require(config.values.find("ab_testing_variant_id") == config.values.end());
  Require(ParseRemoteConfig(AsText(config)) == config);
  return 0;
}
