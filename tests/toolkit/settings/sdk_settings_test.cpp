/*
 * Drives SDKSettings through its whole life: loading the JSON asset, handing out its records,
 * decrypting its key list on lookup, and unloading. The settings live in one shared instance,
 * loaded on the first Instance() call from the resource root of the default StandaloneHost. The
 * fixture therefore points that root at a temporary directory and unloads the instance around each
 * test. Faults come in two stages: a malformed asset throws SdkSettingsError on load, while a bad
 * key list loads without complaint and throws KeyListError on lookup.
 */
#include "toolkit/settings/sdk_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "hub/corvo_games_loger.h"
#include "settings/encryption.h"
#include "tests/support/temp_dir.h"
#include "toolkit/host/standalone_host.h"

namespace redline::toolkit {
namespace {

// Encrypts under the key and IV in force at the call, the same ones a later lookup uses, so the
// list can be read back as long as the environment does not change in between.
std::string EncryptedList(const Keys& keys) {
  return Encryption::AESEncryption(KeyListJson(keys));
}

// A resources root of its own holding the settings asset the test writes.
class SdkSettingsTest : public ::testing::Test {
 protected:
  // The directory member already exists when this body runs. Unloading here makes the first
  // Instance() call of the test read from the new root, whatever an earlier test had loaded.
  SdkSettingsTest() {
    StandaloneHost::Default().SetResourceRoot(dir_.path());
    SDKSettings::SetInstance(nullptr);
  }
  // Runs before dir_ is destroyed, so neither the shared instance nor the host keeps pointing at
  // this test's directory.
  ~SdkSettingsTest() override {
    SDKSettings::SetInstance(nullptr);
    StandaloneHost::Default().SetResourceRoot({});
  }

  // Replaces the whole file. The stream is a temporary, closed at the end of its statement, so a
  // following Instance() call sees the full text. Binary mode keeps the bytes as given, which the
  // byte position in the JSON error relies on.
  void WriteAsset(const std::string& text) {
    const auto path = StandaloneHost::Default().ResourcePath(SDKSettings::kResourcePath);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }
  void WriteAssetWithKeys(const Keys& keys) {
    // The ciphertext can be pasted between the quotes because Base64 has no character that JSON
    // needs escaped.
    WriteAsset(R"({"_textKeys":")" + EncryptedList(keys) + R"("})");
  }

  testing::TempDir dir_{"redline-sdk-settings"};
};

TEST_F(SdkSettingsTest, LoadsTheRecordsAndKeepsDefaultsForWhatIsMissing) {
  // Covers a record given in part, an unknown member, which is ignored, and a record left out
  // altogether. The empty key list does not stop the load; it would fail on the first lookup.
  WriteAsset(R"({
    "_textKeys": "",
    "_adsSettings": {"isEnabled": false, "minLevelToShowAd": 4, "interstitialCD_aRewarded": 45, "unknown": 1},
    "_userConcentSettings": {"privacyPolicyLink": "https://example.invalid/privacy"},
    "_rateUsSettings": {"shouldShowRateUsEveryNLevels": 0}
  })");
  const SDKSettings& settings = SDKSettings::Instance();
  // Starts from the defaults and changes just the three members the asset names, so the comparison
  // also proves that the others kept their defaults.
  AdsSettings ads;
  ads.isEnabled = false;
  ads.minLevelToShowAd = 4;
  ads.interstitialCD_aRewarded = 45;
  EXPECT_EQ(settings.adsSettings(), ads);
  EXPECT_EQ(settings.userConcentSettings().privacyPolicyLink, "https://example.invalid/privacy");
  EXPECT_EQ(settings.subscriptionSettings(), SubscriptionSettings{});
  // A given zero is kept as zero and is not taken for a missing value, which would give the
  // default of 6.
  EXPECT_EQ(settings.rateUsSettings(), (RateUsSettings{true, 0}));
}

TEST_F(SdkSettingsTest, RecordDefaults) {
  // Spells the defaults out as literals. Other tests compare with a default-built record and would
  // still pass if a default changed; this one would not.
  const AdsSettings ads;
  EXPECT_FALSE(ads.automaticInterOnComleteLevel);
  EXPECT_TRUE(ads.isEnabled);
  EXPECT_TRUE(ads.useMinLevels);
  EXPECT_EQ(ads.minLevelToShowAd, 2);
  EXPECT_EQ(ads.minPlaytimeToShowAd, 120);
  EXPECT_EQ(ads.interstitialCD_aInter, 30);
  EXPECT_EQ(ads.interstitialCD_aRewarded, 30);
  EXPECT_FALSE(ads.AgeRestrictedUser);
  EXPECT_TRUE(ads.DoNotSell);
  EXPECT_FALSE(ads.MediatorDebbuging);
  EXPECT_EQ(SubscriptionSettings{}, (SubscriptionSettings{true, 5}));
  EXPECT_EQ(RateUsSettings{}, (RateUsSettings{true, 6}));
  EXPECT_EQ(UserConcentSettings{}, (UserConcentSettings{"", ""}));
}

TEST_F(SdkSettingsTest, UnusableAssetNamesThePathAndTheCause) {
  const std::string path = StandaloneHost::Default().ResourcePath(SDKSettings::kResourcePath).string();
  struct Case {
    const char* text;  // nullptr: no file
    std::string message;
  };
  // The byte position counts from 1, so "{" fails at byte 2, just past its end. 1e400 is too large
  // for a double. 4294967296 is 2 to the power 32 and would become 0 if cut to 32 bits, so it must
  // be refused before narrowing. A null is an error too, unlike a missing member.
  const Case cases[] = {
      {nullptr, "Cannot load the toolkit settings asset: " + path + ": No such file or directory"},
      {"{", "The toolkit settings asset " + path + " is not valid JSON (at byte 2)"},
      {R"({"_adsSettings": {"minLevelToShowAd": 1e400}})",
       "The toolkit settings asset " + path + " is not valid JSON (a number is out of range)"},
      {"[]", "The toolkit settings asset " + path + " is not a JSON object"},
      {R"({"_textKeys": 5})",
       "The toolkit settings asset " + path + " is not usable: _textKeys must be a text"},
      {R"({"_adsSettings": 1})",
       "The toolkit settings asset " + path + " is not usable: _adsSettings must be an object"},
      {R"({"_adsSettings": {"isEnabled": "yes"}})",
       "The toolkit settings asset " + path + " is not usable: _adsSettings.isEnabled must be true or false"},
      {R"({"_adsSettings": {"minLevelToShowAd": 2.5}})",
       "The toolkit settings asset " + path +
           " is not usable: _adsSettings.minLevelToShowAd must be a 32-bit integer"},
      {R"({"_subscriptionSettings": {"showSubscriptionEvery": 4294967296}})",
       "The toolkit settings asset " + path +
           " is not usable: _subscriptionSettings.showSubscriptionEvery must be a 32-bit integer"},
      {R"({"_userConcentSettings": {"privacyPolicyLink": null}})",
       "The toolkit settings asset " + path +
           " is not usable: _userConcentSettings.privacyPolicyLink must be a text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Removing the file first gives the nullptr case its missing asset. No unload is needed
    // between passes, because a failed load leaves nothing loaded, as the check at the end of each
    // pass confirms.
    std::filesystem::remove(path);
    if (c.text) WriteAsset(c.text);
    try {
      SDKSettings::Instance();
      ADD_FAILURE() << "loaded";
    } catch (const SdkSettingsError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
    EXPECT_FALSE(SDKSettings::IsLoaded());
  }
}

TEST_F(SdkSettingsTest, GetKeyFindsPresentNamesAndReportsMissingOnes) {
  WriteAssetWithKeys({{KeyNamePair("MAX_SdkKey", "sdk-1"), KeyNamePair("GA_SecretKey", "")}});
  // An empty value and an unknown name both return an empty text. The logged error is what tells
  // them apart, so the log must still be empty after the first two lookups.
  CorvoGamesLoger::Capture log;
  EXPECT_EQ(SDKSettings::Instance().GetKey("MAX_SdkKey"), "sdk-1");
  EXPECT_EQ(SDKSettings::Instance().GetKey("GA_SecretKey"), "");
  EXPECT_TRUE(log.Empty());
  EXPECT_EQ(SDKSettings::Instance().GetKey("AF_SdkKey"), "");
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"No such key name as = AF_SdkKey"});
  EXPECT_EQ(SDKSettings::Instance().Decrypt(),
            (std::map<std::string, std::string>{{"MAX_SdkKey", "sdk-1"}, {"GA_SecretKey", ""}}));
}

TEST_F(SdkSettingsTest, KeyListFailuresReachTheCallerOfGetKey) {
  // Well-formed on purpose, 32 capitals and digits and 16 digits, so the failure comes from
  // decrypting with the wrong key and not from the check of the settings' form.
  const Encryption::CipherSettings otherKey{"ZYXWVUTSRQPONMLKJIHGFEDCBA987654", "1111111111111111"};
  const std::string json = KeyListJson({{KeyNamePair("MAX_SdkKey", "the-secret-value")}});
  // Each text fails for its own reason: a bad Base64 character, three bytes that are no whole
  // block, a foreign key, a plaintext that is not JSON, one name listed twice, and no list at all.
  const std::string textKeys[] = {
      "not base64!",
      "QUJD",
      Encryption::AESEncryption(json, otherKey),
      Encryption::AESEncryption("not json at all"),
      Encryption::AESEncryption(
          R"({"keys":[{"_keyName":"MAX_SdkKey","_key":"1"},{"_keyName":"MAX_SdkKey","_key":"2"}]})"),
      "",
  };
  for (const std::string& text : textKeys) {
    SCOPED_TRACE(text);
    // Puts the key list straight into the shared instance without a file, replacing the one from
    // the previous pass.
    SDKSettings::InstallForTests(SDKSettings({}, {}, {}, {}, text));
    try {
      SDKSettings::Instance().GetKey("MAX_SdkKey");
      ADD_FAILURE() << "no error";
    } catch (const KeyListError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("The SDK key list"), std::string::npos) << message;
      // An error may be logged or shown, so it must never quote a key's value from the list.
      EXPECT_EQ(message.find("the-secret-value"), std::string::npos) << message;
    }
  }
}

// A key list read from the asset that does not decrypt or parse names the
// asset's file and the cause.
TEST_F(SdkSettingsTest, KeyListFaultsInTheAssetNameItsFileAndTheCause) {
  struct Case {
    const char* name;
    std::string textKeys;
    const char* cause;
  };
  // All but the last text decrypt properly and fail while the plaintext is parsed. The overflowing
  // number sits in a member the key list does not use, yet it still spoils the whole list. Entries
  // are counted from zero.
  const Case cases[] = {
      {"number overflow", Encryption::AESEncryption(R"({"keys":[{"_keyName":"A","_key":"x"}],"n":1e400})"),
       "a number is out of range"},
      {"key of the wrong type", Encryption::AESEncryption(R"({"keys":[{"_keyName":"A","_key":5}]})"),
       "entry 0 has no text member \"_key\""},
      {"keys not an array", Encryption::AESEncryption(R"({"keys":{"_keyName":"A"}})"), "no \"keys\" array"},
      {"not JSON", Encryption::AESEncryption("{\"keys\": ["), "not valid JSON"},
      {"not Base64", "not base64!", "not valid Base64"},
  };
  const std::string path = StandaloneHost::Default().ResourcePath(SDKSettings::kResourcePath).string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Needed on every pass: these assets load without error and fail on lookup, so without the
    // unload the next pass would still use the previous asset's list.
    SDKSettings::SetInstance(nullptr);
    WriteAsset(R"({"_textKeys":")" + c.textKeys + R"("})");
    try {
      SDKSettings::Instance().GetKey("A");
      ADD_FAILURE() << "no error";
    } catch (const KeyListError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(path), std::string::npos) << message;
      EXPECT_NE(message.find(c.cause), std::string::npos) << message;
    }
  }
}

TEST_F(SdkSettingsTest, EveryLookupDecryptsAgain) {
  WriteAssetWithKeys({{KeyNamePair("GA_GameKey", "g")}});
  EXPECT_EQ(SDKSettings::Instance().GetKey("GA_GameKey"), "g");
  // A different key in force now makes the same loaded list fail.
  setenv("REDLINE_KEYLIST_AES_KEY", "ZYXWVUTSRQPONMLKJIHGFEDCBA987654", 1);
  EXPECT_THROW(SDKSettings::Instance().GetKey("GA_GameKey"), KeyListError);
  // Must come before the last lookup, which needs the original key back, and keeps the changed key
  // away from later tests in the same process.
  unsetenv("REDLINE_KEYLIST_AES_KEY");
  EXPECT_EQ(SDKSettings::Instance().GetKey("GA_GameKey"), "g");
}

TEST_F(SdkSettingsTest, SetToNoneUnloadsAndTheNextReadLoadsAgain) {
  WriteAsset(R"({"_subscriptionSettings": {"showSubscriptionEvery": 3}})");
  EXPECT_EQ(SDKSettings::Instance().subscriptionSettings().showSubscriptionEvery, 3);

  // The file now says 9 while the loaded instance says 3. Reading 3 afterwards proves both that
  // the file is not read again and that passing a real instance did not replace or unload the
  // loaded one.
  WriteAsset(R"({"_subscriptionSettings": {"showSubscriptionEvery": 9}})");
  const SDKSettings other;
  SDKSettings::SetInstance(&other);  // setting an asset does nothing
  EXPECT_EQ(SDKSettings::Instance().subscriptionSettings().showSubscriptionEvery, 3);

  SDKSettings::SetInstance(nullptr);
  EXPECT_FALSE(SDKSettings::IsLoaded());
  EXPECT_EQ(SDKSettings::Instance().subscriptionSettings().showSubscriptionEvery, 9);
  EXPECT_TRUE(SDKSettings::IsLoaded());
}

// The shipped asset: the record defaults with ads enabled, and every key
// name the toolkit looks up, under the built-in key and IV.
TEST_F(SdkSettingsTest, ShippedAsset) {
  // Replaces the fixture's temporary root. This works because the fixture has unloaded the
  // instance and nothing has been read yet, so the next line loads the real asset.
  StandaloneHost::Default().SetResourceRoot(REDLINE_ASSETS_DIR);
  const SDKSettings& settings = SDKSettings::Instance();
  EXPECT_EQ(settings.adsSettings(), AdsSettings{});
  EXPECT_TRUE(settings.adsSettings().isEnabled);
  EXPECT_EQ(settings.userConcentSettings(), UserConcentSettings{});
  EXPECT_EQ(settings.subscriptionSettings(), SubscriptionSettings{});
  EXPECT_EQ(settings.rateUsSettings(), RateUsSettings{});
  // Compares the whole map, so a key name added to the shipped list fails here just as a missing
  // one does.
  EXPECT_EQ(settings.Decrypt(), (std::map<std::string, std::string>{
                                    {"MAX_SdkKey", "local-max-sdk-key"},
                                    {"MAX_InterKey", "local-inter-unit"},
                                    {"MAX_RewardedKey", "local-rewarded-unit"},
                                    {"MAX_BannerKey", "local-banner-unit"},
                                    {"AF_SdkKey", "local-af-dev-key"},
                                    {"GA_GameKey", "local-ga-game-key"},
                                    {"GA_SecretKey", "local-ga-secret-key"},
                                }))
      << "re-encrypt the asset's key list (toolkit/tools/keylist/README.md) after changing the key or IV";
}

}  // namespace
}  // namespace redline::toolkit
