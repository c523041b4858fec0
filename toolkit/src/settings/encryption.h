#pragma once
// The SDK key list cipher: AES-256-CBC with PKCS#7 padding over standard
// Base64. The key (32 upper-case letters or digits) and the IV (16 decimal
// digits) are build settings, REDLINE_KEYLIST_AES_KEY and
// REDLINE_KEYLIST_AES_IV, which environment variables of the same names
// override at run time. Failures throw KeyListError.
#include <string>
#include <string_view>

namespace redline::toolkit::Encryption {

struct CipherSettings {
  std::string key;  // 32 ASCII bytes
  std::string iv;   // 16 ASCII bytes
};

// The settings in force: the environment's if set, else the built-in ones.
// Throws KeyListError naming the setting (never its value) when malformed.
CipherSettings CurrentSettings();
// Throws KeyListError naming `settingName` if the value has not the form.
void ValidateKey(std::string_view key, std::string_view settingName = "REDLINE_KEYLIST_AES_KEY");
void ValidateIv(std::string_view iv, std::string_view settingName = "REDLINE_KEYLIST_AES_IV");

// Base64 text -> plaintext; plaintext bytes above 127 become '?'.
std::string AESDecryption(std::string_view inputData);
std::string AESDecryption(std::string_view inputData, const CipherSettings& settings);
// Plaintext -> Base64 text; what the key-list tool writes.
std::string AESEncryption(std::string_view plainText);
std::string AESEncryption(std::string_view plainText, const CipherSettings& settings);

// Strict standard Base64 (A-Z a-z 0-9 + /, '=' padding only at the end,
// length a multiple of 4); ASCII white space is skipped. Throws KeyListError.
std::string DecodeBase64(std::string_view text);
std::string EncodeBase64(std::string_view bytes);

}  // namespace redline::toolkit::Encryption
