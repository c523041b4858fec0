/*
 * Turns the key list from plain text into encrypted Base64 and back, and overwrites strings that
 * held secrets. Decryption checks the settings, decodes, decrypts and replaces non-ASCII bytes;
 * encryption checks the same settings, encrypts and encodes. The overloads without settings fetch
 * them from CurrentSettings and call the others. Error texts carry a setting name or a position,
 * not a key or plaintext.
 */
#include "settings/encryption.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "settings/secure_wipe.h"
#include "toolkit/settings/settings_errors.h"

namespace redline::toolkit {

void SecureWipe(std::string& text) {
  // A compiler may drop an ordinary memset on memory that is not read again; OPENSSL_cleanse is
  // made to stay.
  if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
  text.clear();
}

void SecureWipe(std::map<std::string, std::string>& dictionary) {
  // Only the mapped values are overwritten, since a map's keys are const; secrets belong in the
  // values.
  for (auto& entry : dictionary) SecureWipe(entry.second);
  dictionary.clear();
}

}  // namespace redline::toolkit

namespace redline::toolkit::Encryption {
namespace {

constexpr std::size_t kKeyLength = 32;
constexpr std::size_t kIvLength = 16;
constexpr int kBlockSize = 16;

// The cause continues a sentence begun here, so it starts with a verb, as in "is empty".
[[noreturn]] void Fail(const std::string& cause) {
  throw KeyListError("The SDK key list " + cause);
}

// Plain ASCII ranges, so the result does not depend on the locale as isupper would.
bool IsKeyChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool IsSkippedSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// The result is not null: a failed allocation throws instead.
CipherContext NewContext() {
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context) Fail("cannot be processed: the cipher context could not be created");
  return context;
}

const unsigned char* Bytes(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

void ValidateKey(std::string_view key, std::string_view settingName) {
  // Length and characters are judged together, so 31 valid characters and 32 with one lower-case
  // letter give the same error.
  bool wellFormed = key.size() == kKeyLength;
  for (char c : key) wellFormed = wellFormed && IsKeyChar(c);
  if (!wellFormed)
    throw KeyListError("The SDK key list cipher setting " + std::string(settingName) +
                       " must be 32 upper-case letters or digits");
}

void ValidateIv(std::string_view iv, std::string_view settingName) {
  bool wellFormed = iv.size() == kIvLength;
  for (char c : iv) wellFormed = wellFormed && c >= '0' && c <= '9';
  if (!wellFormed)
    throw KeyListError("The SDK key list cipher setting " + std::string(settingName) +
                       " must be 16 decimal digits");
}

CipherSettings CurrentSettings() {
  CipherSettings settings{REDLINE_KEYLIST_AES_KEY, REDLINE_KEYLIST_AES_IV};
  // An empty variable counts as unset. A malformed one throws and does not fall back to the build
  // setting. Key and IV are chosen separately, so one may come from the environment and the other
  // from the build.
  if (const char* key = std::getenv("REDLINE_KEYLIST_AES_KEY"); key && *key) {
    ValidateKey(key, "REDLINE_KEYLIST_AES_KEY (environment)");
    settings.key = key;
  } else {
    ValidateKey(settings.key, "REDLINE_KEYLIST_AES_KEY (build setting)");
  }
  if (const char* iv = std::getenv("REDLINE_KEYLIST_AES_IV"); iv && *iv) {
    ValidateIv(iv, "REDLINE_KEYLIST_AES_IV (environment)");
    settings.iv = iv;
  } else {
    ValidateIv(settings.iv, "REDLINE_KEYLIST_AES_IV (build setting)");
  }
  return settings;
}

std::string DecodeBase64(std::string_view text) {
  // EVP_DecodeBlock accepts more than standard Base64 and counts padding as
  // data, so the form is checked here and the padding taken off afterwards.
  std::string compact;
  compact.reserve(text.size());
  std::size_t padding = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsSkippedSpace(c)) continue;
    if (c == '=') {
      ++padding;
    } else if (!IsBase64Char(c)) {
      // The position is an index into the text as given, counting from 0 with the skipped white
      // space included.
      Fail("is not valid Base64: unexpected character at position " + std::to_string(i));
    } else if (padding > 0) {
      // Once a '=' has been seen, only more '=' or white space may follow, so "QQ=Q" is refused.
      Fail("is not valid Base64: '=' padding before the end (position " + std::to_string(i) + ")");
    }
    compact.push_back(c);
  }
  if (compact.size() % 4 != 0) Fail("is not valid Base64: its length is not a multiple of 4");
  if (padding > 2) Fail("is not valid Base64: more than two '=' padding characters");
  // Empty or all-blank text decodes to nothing without an error; AESDecryption then refuses it as
  // empty.
  if (compact.empty()) return {};

  // Four characters make three bytes, with padding decoded as zero bits. "QUI=" gives 3 bytes
  // here, and the resize below takes off one for its '=', leaving "AB".
  std::string bytes(compact.size() / 4 * 3, '\0');
  const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()), Bytes(compact),
                                      static_cast<int>(compact.size()));
  if (written < 0 || static_cast<std::size_t>(written) != bytes.size())
    Fail("is not valid Base64: it could not be decoded");
  bytes.resize(bytes.size() - padding);
  return bytes;
}

std::string EncodeBase64(std::string_view bytes) {
  // Four characters for each started group of three bytes, plus one for the terminating NUL that
  // EVP_EncodeBlock writes. 16 bytes need 24 characters and a buffer of 25; the count returned
  // leaves out the NUL, so the resize drops it.
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int written =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(written));
  return text;
}

std::string AESDecryption(std::string_view inputData) {
  // The settings are read anew on each call, so a changed environment variable counts from the
  // next one.
  return AESDecryption(inputData, CurrentSettings());
}

std::string AESDecryption(std::string_view inputData, const CipherSettings& settings) {
  // OpenSSL takes bare pointers and reads 32 key and 16 IV bytes, so shorter strings would be read
  // past their end. Settings passed in by a caller are therefore checked here too.
  ValidateKey(settings.key);
  ValidateIv(settings.iv);
  const std::string cipherText = DecodeBase64(inputData);
  if (cipherText.empty()) Fail("is empty");
  if (cipherText.size() % kBlockSize != 0)
    Fail("does not decrypt: its length is not a whole number of AES blocks");

  CipherContext context = NewContext();
  // EVP_DecryptUpdate may need up to one block more than its input, hence the extra room.
  std::string plain(cipherText.size() + kBlockSize, '\0');
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  int updated = 0;
  int finished = 0;
  // The steps must run in this order, and && stops at the first failure. The final step checks the
  // padding and writes behind the bytes already produced.
  const bool ok = EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, Bytes(settings.key),
                                     Bytes(settings.iv)) == 1 &&
                  EVP_DecryptUpdate(context.get(), out, &updated, Bytes(cipherText),
                                    static_cast<int>(cipherText.size())) == 1 &&
                  EVP_DecryptFinal_ex(context.get(), out + updated, &finished) == 1;
  if (!ok) {
    // Blocks decrypted before the failure may already be in the buffer, so it is wiped before the
    // throw.
    SecureWipe(plain);
    Fail("does not decrypt: bad padding (wrong key or IV, or damaged data)");
  }
  // The padding is not in these counts: one 16-byte block holding "AB" gives 0 bytes from the
  // update and 2 from the final step.
  plain.resize(static_cast<std::size_t>(updated + finished));
  for (char& c : plain)
    if (static_cast<unsigned char>(c) > 127) c = '?';
  return plain;
}

std::string AESEncryption(std::string_view plainText) {
  return AESEncryption(plainText, CurrentSettings());
}

std::string AESEncryption(std::string_view plainText, const CipherSettings& settings) {
  ValidateKey(settings.key);
  ValidateIv(settings.iv);
  CipherContext context = NewContext();
  // PKCS#7 adds 1 to 16 bytes: 5 bytes of text become 16, and 16 become 32, which this size just
  // holds.
  std::string cipherText(plainText.size() + kBlockSize, '\0');
  auto* out = reinterpret_cast<unsigned char*>(cipherText.data());
  int updated = 0;
  int finished = 0;
  const bool ok = EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, Bytes(settings.key),
                                     Bytes(settings.iv)) == 1 &&
                  EVP_EncryptUpdate(context.get(), out, &updated,
                                    reinterpret_cast<const unsigned char*>(plainText.data()),
                                    static_cast<int>(plainText.size())) == 1 &&
                  EVP_EncryptFinal_ex(context.get(), out + updated, &finished) == 1;
  if (!ok) Fail("could not be encrypted");
  cipherText.resize(static_cast<std::size_t>(updated + finished));
  return EncodeBase64(cipherText);
}

}  // namespace redline::toolkit::Encryption
