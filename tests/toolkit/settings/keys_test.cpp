/*
 * Checks the way from key-list JSON to a dictionary and back: ParseKeyList turns text into an
 * ordered Keys record, KeyListJson writes it out again, and KeyDictionary makes a map of it. Bad
 * structure is refused while parsing, a repeated name while the map is built, both with
 * KeyListError.
 */
#include "toolkit/settings/keys.h"

#include <gtest/gtest.h>

#include "toolkit/settings/settings_errors.h"

namespace redline::toolkit {
namespace {

TEST(KeyList, ParsesTheKeysRecordInOrder) {
  const Keys keys = ParseKeyList(
      R"({"keys":[{"_keyName":"MAX_SdkKey","_key":"sdk"},{"_key":"","_keyName":"GA_GameKey","extra":1}]})");
  ASSERT_EQ(keys.keys.size(), 2u);
  EXPECT_EQ(keys.keys[0].keyName(), "MAX_SdkKey");
  EXPECT_EQ(keys.keys[0].key(), "sdk");
  EXPECT_EQ(keys.keys[1].keyName(), "GA_GameKey");
  EXPECT_EQ(keys.keys[1].key(), "");
  EXPECT_TRUE(ParseKeyList(R"({"keys":[]})").keys.empty());
}

TEST(KeyList, JsonRoundTrips) {
  const Keys keys{{KeyNamePair("A", "1"), KeyNamePair("B", "with \"quote\"")}};
  const std::string json = KeyListJson(keys);
  EXPECT_EQ(json, R"({"keys":[{"_keyName":"A","_key":"1"},{"_keyName":"B","_key":"with \"quote\""}]})");
  // The extra parentheses keep the preprocessor from splitting the macro argument at the commas of
  // the map.
  EXPECT_EQ(KeyDictionary(ParseKeyList(json)),
            (std::map<std::string, std::string>{{"A", "1"}, {"B", "with \"quote\""}}));
}

TEST(KeyList, AnythingButTheKeysRecordIsRefused) {
  struct Case {
    const char* json;
    const char* cause;
  };
  // JSON positions count from 1 and may lie one past the end: the cut-off text has 46 bytes and
  // fails at byte 47. Entry numbers count from 0. The number 1e999 is too large for a double and
  // fails the parse although its member is not used.
  const Case cases[] = {
      {"", "not valid JSON (at byte 1)"},
      {"garbage", "not valid JSON (at byte 1)"},
      {R"({"keys":[{"_keyName":"A","_key":"secret-value")", "not valid JSON (at byte 47)"},
      {R"({"keys":[],"n":1e999})", "not valid JSON (a number is out of range)"},
      {"[]", "the text is not a JSON object"},
      {"{}", "it has no \"keys\" array"},
      {R"({"keys":{}})", "it has no \"keys\" array"},
      {R"({"keys":[1]})", "entry 0 is not an object"},
      {R"({"keys":[{"_keyName":"A","_key":"a"},{"_keyName":"B"}]})", "entry 1 has no text member \"_key\""},
      {R"({"keys":[{"_key":"a"}]})", "entry 0 has no text member \"_keyName\""},
      {R"({"keys":[{"_keyName":"A","_key":5}]})", "entry 0 has no text member \"_key\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      ParseKeyList(c.json);
      ADD_FAILURE() << "accepted";
    } catch (const KeyListError& error) {
      EXPECT_EQ(error.what(), std::string("The SDK key list is not the key-list JSON: ") + c.cause);
      EXPECT_EQ(std::string(error.what()).find("secret-value"), std::string::npos);
    }
  }
}

TEST(KeyList, ANameGivenTwiceIsRefused) {
  // The repeated name is not next to its first use, so comparing neighbours would not find it.
  const Keys keys{
      {KeyNamePair("MAX_SdkKey", "1"), KeyNamePair("GA_GameKey", "2"), KeyNamePair("MAX_SdkKey", "3")}};
  try {
    KeyDictionary(keys);
    ADD_FAILURE() << "accepted";
  } catch (const KeyListError& error) {
    EXPECT_STREQ(error.what(), "The SDK key list holds the key name \"MAX_SdkKey\" twice");
  }
}

}  // namespace
}  // namespace redline::toolkit
