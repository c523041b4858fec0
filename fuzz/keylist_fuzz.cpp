// Fuzzes the SDK key list path: Base64 decoding, decryption and the
// key-list JSON parse, plus the settings asset parser and its key list. The first byte picks
// what the rest is fed to. Failures must be KeyListError / SdkSettingsError;
// anything else, and every broken round trip, aborts.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/encryption.h"
#include "toolkit/settings/keys.h"
#include "toolkit/settings/sdk_settings.h"

namespace {

using namespace redline::toolkit;

const Encryption::CipherSettings kSettings{"FUZZ0KEY1FOR2THE3SDK4KEY5LIST678", "1234567890123456"};

void Require(bool condition) {
  if (!condition) std::abort();
}

void ParseAndCheck(const std::string& plain) {
  try {
    const Keys keys = ParseKeyList(plain);
    const Keys again = ParseKeyList(KeyListJson(keys));
    Require(again.keys.size() == keys.keys.size());
    for (std::size_t i = 0; i < keys.keys.size(); ++i)
      Require(again.keys[i].keyName() == keys.keys[i].keyName() && again.keys[i].key() == keys.keys[i].key());
    KeyDictionary(keys);
  } catch (const KeyListError&) {
  }
}

void AsBase64(const std::string& text) {
  try {
    ParseAndCheck(Encryption::AESDecryption(text, kSettings));
  } catch (const KeyListError&) {
  }
  try {
    const std::string bytes = Encryption::DecodeBase64(text);
    Require(Encryption::DecodeBase64(Encryption::EncodeBase64(bytes)) == bytes);
  } catch (const KeyListError&) {
  }
}

void AsPlaintext(const std::string& plain) {
  const std::string decrypted =
      Encryption::AESDecryption(Encryption::AESEncryption(plain, kSettings), kSettings);
  Require(decrypted.size() == plain.size());
  for (std::size_t i = 0; i < plain.size(); ++i)
    Require(static_cast<unsigned char>(plain[i]) > 127 ? decrypted[i] == '?' : decrypted[i] == plain[i]);
  ParseAndCheck(decrypted);
}

// The asset parser, then the asset's key list as a lookup reads it: its
// errors are KeyListError and name the asset.
void AsSettingsAsset(const std::string& text) {
  SDKSettings settings;
  try {
    settings = SDKSettings::FromJson(text, "fuzz-asset");
  } catch (const SdkSettingsError&) {
    return;
  }
  try {
    settings.Decrypt();
  } catch (const KeyListError& error) {
    Require(std::string_view(error.what()).starts_with("fuzz-asset"));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      AsBase64(rest);
      break;
    case 1:
      AsPlaintext(rest);
      break;
    default:
      AsSettingsAsset(rest);
      break;
  }
  return 0;
}
