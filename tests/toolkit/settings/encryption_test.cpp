/*
 * Checks the cipher and Base64 code behind the SDK key list, from known OpenSSL output down to the
 * exact wording of each error. Most cases pass kSettings explicitly, so their results do not
 * depend on the environment. The cases near the end call the forms without settings, which take
 * the key and IV from two environment variables or from built-in values. Expected failures are
 * compared as text through ErrorOf, so rewording a message in the cipher code breaks tests here.
 */
#include "settings/encryption.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "toolkit/settings/settings_errors.h"

namespace redline::toolkit {
namespace {

using Encryption::CipherSettings;

const CipherSettings kSettings{"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "0123456789012345"};
// The same plaintext encrypted by `openssl enc -aes-256-cbc` with the ASCII
// bytes of kSettings as key and IV.
constexpr const char* kPlain = R"({"keys":[{"_keyName":"GA_GameKey","_key":"g"}]})";
// The plaintext is 47 bytes, so one padding byte fills it to 48, three AES blocks, and 48 bytes
// make exactly 64 Base64 characters with no '=' at the end.
constexpr const char* kOpensslBase64 = "4JBuHhf2snRGcrB7qFdPJbZnyp15kpwKHrcuUqZMe2BwIb6+KiNwGp6XG34tK2D5";

// Turns a KeyListError into its message so a test can compare it. An action that does not throw
// yields the marker text, which then shows up in the failed comparison; an exception of another
// type passes through and fails the test.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const KeyListError& error) {
    return error.what();
  }
  return "(no KeyListError)";
}

TEST(Encryption, MatchesOpensslWithTheAsciiBytesOfKeyAndIv) {
  // Comparing ciphertext works because CBC with a fixed key and IV is deterministic; a random IV
  // per call would break this line.
  EXPECT_EQ(Encryption::AESEncryption(kPlain, kSettings), kOpensslBase64);
  EXPECT_EQ(Encryption::AESDecryption(kOpensslBase64, kSettings), kPlain);
}

TEST(Encryption, RoundTripsEveryLengthAroundTheBlockSize) {
  std::string plain;
  // The push_back runs after each pass, so the text has exactly `length` bytes when it is checked.
  // Lengths 0, 16 and 32 are the edges: the text already fills its blocks, and padding adds a
  // whole block more.
  for (int length = 0; length <= 33; ++length, plain.push_back(static_cast<char>('a' + length % 26)))
    EXPECT_EQ(Encryption::AESDecryption(Encryption::AESEncryption(plain, kSettings), kSettings), plain);
}

TEST(Encryption, BytesAbove127DecodeAsQuestionMarks) {
  // The two bytes C3 A9 are one character in UTF-8, but each byte becomes its own question mark,
  // so six bytes in give six characters out.
  EXPECT_EQ(Encryption::AESDecryption(Encryption::AESEncryption("caf\xC3\xA9.", kSettings), kSettings),
            "caf??.");
}

TEST(Encryption, WrongKeyOrIvIsRejectedOrGarbles) {
  const std::string base64 = Encryption::AESEncryption(kPlain, kSettings);
  const CipherSettings others[] = {
      {"BBCDEFGHIJKLMNOPQRSTUVWXYZ012345", kSettings.iv},
      {"ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ9", kSettings.iv},
      {kSettings.key, "9999999999999999"},
  };
  // Both outcomes are accepted. A wrong key usually breaks the padding, but a garbled last block
  // can end in valid padding by chance. A wrong IV changes just the first block in CBC, so the
  // padding at the end stays valid and the text comes back garbled without an error.
  for (const CipherSettings& other : others) {
    try {
      EXPECT_NE(Encryption::AESDecryption(base64, other), kPlain);
    } catch (const KeyListError& error) {
      EXPECT_STREQ(error.what(),
                   "The SDK key list does not decrypt: bad padding (wrong key or IV, or damaged data)");
    }
  }
}

TEST(Encryption, StrictBase64) {
  struct Case {
    const char* text;
    const char* cause;
  };
  // Positions count from zero. The last text has five characters, yet the bad character is
  // reported and not the length, so the character check has to come first.
  const Case cases[] = {
      {"abc", "its length is not a multiple of 4"},
      {"ab!d", "unexpected character at position 2"},
      {"ab-_", "unexpected character at position 2"},
      {"a=bc", "'=' padding before the end (position 2)"},
      {"AB==AB==", "'=' padding before the end (position 4)"},
      {"A===", "more than two '=' padding characters"},
      {"====", "more than two '=' padding characters"},
      {"QUJD\xC3", "unexpected character at position 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ErrorOf([&] { Encryption::DecodeBase64(c.text); }),
              std::string("The SDK key list is not valid Base64: ") + c.cause);
  }
}

TEST(Encryption, Base64DecodesPaddingAndSkipsLineBreaks) {
  EXPECT_EQ(Encryption::DecodeBase64("QQ=="), "A");
  EXPECT_EQ(Encryption::DecodeBase64("QUI="), "AB");
  // The skipped characters do not count towards the multiple of 4, and a leading space is skipped
  // like a line break.
  EXPECT_EQ(Encryption::DecodeBase64(" QUJD\r\nREVG\n"), "ABCDEF");
  EXPECT_EQ(Encryption::DecodeBase64(""), "");
  EXPECT_EQ(Encryption::EncodeBase64("AB"), "QUI=");
}

TEST(Encryption, CiphertextOfTheWrongShapeIsRejected) {
  // Empty text is valid Base64 for zero bytes, but as a key list it is an error. "QUJD" decodes to
  // the three bytes "ABC", short of a 16-byte block.
  EXPECT_EQ(ErrorOf([] { Encryption::AESDecryption("", kSettings); }), "The SDK key list is empty");
  EXPECT_EQ(ErrorOf([] { Encryption::AESDecryption("QUJD", kSettings); }),
            "The SDK key list does not decrypt: its length is not a whole number of AES blocks");
}

TEST(Encryption, MalformedCipherSettingsNameTheSettingButNotTheValue) {
  struct Case {
    CipherSettings settings;
    const char* message;
  };
  // The keys fail by being too short, in lower case, and one character too long (33); the IVs by
  // holding a letter and by having 15 digits. Each must be refused alike when encrypting and
  // decrypting.
  const Case cases[] = {
      {{"SHORTKEY", kSettings.iv},
       "The SDK key list cipher setting REDLINE_KEYLIST_AES_KEY must be 32 upper-case letters or digits"},
      {{"abcdefghijklmnopqrstuvwxyz012345", kSettings.iv},
       "The SDK key list cipher setting REDLINE_KEYLIST_AES_KEY must be 32 upper-case letters or digits"},
      {{"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456", kSettings.iv},
       "The SDK key list cipher setting REDLINE_KEYLIST_AES_KEY must be 32 upper-case letters or digits"},
      {{kSettings.key, "012345678901234A"},
       "The SDK key list cipher setting REDLINE_KEYLIST_AES_IV must be 16 decimal digits"},
      {{kSettings.key, "012345678901234"},
       "The SDK key list cipher setting REDLINE_KEYLIST_AES_IV must be 16 decimal digits"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf([&] { Encryption::AESDecryption(kOpensslBase64, c.settings); }), c.message);
    EXPECT_EQ(ErrorOf([&] { Encryption::AESEncryption(kPlain, c.settings); }), c.message);
  }
}

// Sets an environment variable for one test.
class ScopedEnv {
 public:
  // Keeps the name pointer without copying the text, so pass a literal or something else that
  // outlives the object.
  ScopedEnv(const char* name, const char* value) : name_(name) { setenv(name, value, 1); }
  ~ScopedEnv() { unsetenv(name_); }

 private:
  const char* name_;
};

TEST(Encryption, EnvironmentOverridesTheBuiltInSettings) {
  ScopedEnv key("REDLINE_KEYLIST_AES_KEY", kSettings.key.c_str());
  ScopedEnv iv("REDLINE_KEYLIST_AES_IV", kSettings.iv.c_str());
  EXPECT_EQ(Encryption::AESEncryption(kPlain), kOpensslBase64);
  EXPECT_EQ(Encryption::AESDecryption(kOpensslBase64), kPlain);
}

TEST(Encryption, MalformedEnvironmentSettingIsNamed) {
  ScopedEnv iv("REDLINE_KEYLIST_AES_IV", "12ab");
  // The added "(environment)" tells this message apart from the one for settings passed by the
  // caller.
  EXPECT_EQ(ErrorOf([] { Encryption::CurrentSettings(); }),
            "The SDK key list cipher setting REDLINE_KEYLIST_AES_IV (environment) must be 16 decimal digits");
}

TEST(Encryption, BuiltInSettingsHaveTheirForm) {
  const CipherSettings settings = Encryption::CurrentSettings();
  EXPECT_NO_THROW(Encryption::ValidateKey(settings.key));
  EXPECT_NO_THROW(Encryption::ValidateIv(settings.iv));
}

}  // namespace
}  // namespace redline::toolkit
