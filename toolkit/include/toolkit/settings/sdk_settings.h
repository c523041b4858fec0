#pragma once
// The toolkit's settings asset: the four settings records and the encrypted
// SDK key list. Loaded on first use of Instance() from the host's data folder
// at kResourcePath; the key list is decrypted again on every lookup.
//
//   const AdsSettings& ads = SDKSettings::Instance().adsSettings();
//   std::string sdkKey = SDKSettings::Instance().GetKey("MAX_SdkKey");
//   SDKSettings::SetInstance(nullptr);  // release; the next Instance() loads again
//
// Do not keep the reference Instance() returns past SetInstance(nullptr).
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "toolkit/settings/keys.h"
#include "toolkit/settings/settings_errors.h"
#include "toolkit/settings/settings_records.h"

namespace redline::toolkit {

class SDKSettings {
 public:
  using Keys = redline::toolkit::Keys;
  using KeyNamePair = redline::toolkit::KeyNamePair;

  static constexpr std::string_view kResourcePath = "Resources/CorvoGames/SdkKeySettings.json";

  // Loads the asset if none is loaded and keeps it. Throws SdkSettingsError
  // when the asset is missing or is not the settings JSON.
  static SDKSettings& Instance();
  // nullptr unloads the loaded asset and forgets it; any other value does
  // nothing (the loaded asset is never replaced this way).
  static void SetInstance(const SDKSettings* settings);
  static bool IsLoaded();
  // Tests only: makes `settings` the loaded asset (as if read from the
  // resources) until the next SetInstance(nullptr).
  static void InstallForTests(SDKSettings settings);

  SDKSettings() = default;
  SDKSettings(AdsSettings ads, UserConcentSettings userConcent, SubscriptionSettings subscription,
              RateUsSettings rateUs, std::string textKeys);

  // Parses the asset text; `sourceName` names it in errors. Throws
  // SdkSettingsError. A missing record or field keeps its default.
  static SDKSettings FromJson(std::string_view json, std::string_view sourceName);

  const AdsSettings& adsSettings() const { return _adsSettings; }
  const UserConcentSettings& userConcentSettings() const { return _userConcentSettings; }
  const SubscriptionSettings& subscriptionSettings() const { return _subscriptionSettings; }
  const RateUsSettings& rateUsSettings() const { return _rateUsSettings; }
  // The Base64 text of the encrypted key list.
  const std::string& textKeys() const { return _textKeys; }

  // Decrypts and parses the key list: name -> key. Throws KeyListError; for
  // an asset read by FromJson the message begins with the asset's name.
  std::map<std::string, std::string> Decrypt() const;
  // The key of `keyName`; empty text (and a DebugError) when the name is not
  // in the list. Throws KeyListError when the list does not decrypt or parse.
  std::string GetKey(std::string_view keyName) const;

 private:
  static std::map<std::string, std::string> DecryptKeyList(const std::string& textKeys);

  std::string _textKeys;
  // Where the settings were read from (FromJson's sourceName); empty for
  // settings made in code.
  std::string _source;
  AdsSettings _adsSettings;
  UserConcentSettings _userConcentSettings;
  SubscriptionSettings _subscriptionSettings;
  RateUsSettings _rateUsSettings;
};

}  // namespace redline::toolkit
