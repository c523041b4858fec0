#pragma once
// What goes wrong with the toolkit's settings, as catchable types. Messages
// name the thing and the cause, never a key, the IV or a decrypted value.
#include <stdexcept>

namespace redline::toolkit {

// Base of both, for callers that treat every settings failure alike.
class ToolkitSettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The settings asset is missing, unreadable or not the settings JSON. The
// message names the resource path and the cause.
class SdkSettingsError : public ToolkitSettingsError {
 public:
  using ToolkitSettingsError::ToolkitSettingsError;
};

// The SDK key list is not valid Base64, does not decrypt under the
// configured key and IV, is not the key-list JSON, holds a name twice, or the
// cipher settings themselves are malformed. Thrown out of Decrypt() and
// GetKey().
class KeyListError : public ToolkitSettingsError {
 public:
  using ToolkitSettingsError::ToolkitSettingsError;
};

}  // namespace redline::toolkit
