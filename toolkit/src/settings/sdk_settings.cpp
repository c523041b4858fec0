/*
 * Loads the toolkit settings from a JSON asset on first use, keeps them in one process-wide slot
 * and decrypts their key list on request. Instance reads the file and passes the text to FromJson,
 * which fills the records through RecordReader. Decrypt and GetKey run the whole chain of
 * decrypting, parsing and building the dictionary on each call, as the settings store only the
 * encrypted text. The callers own the plain keys they get back.
 */
#include "toolkit/settings/sdk_settings.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "toolkit/base/bounded_file.h"
#include "hub/corvo_games_loger.h"
#include "settings/encryption.h"
#include "settings/secure_wipe.h"
#include "toolkit/host/toolkit_host.h"

namespace redline::toolkit {
namespace {

// Empty until the first successful load, and again after SetInstance(nullptr).
std::unique_ptr<SDKSettings>& Loaded() {
  static std::unique_ptr<SDKSettings> settings;
  return settings;
}

// Reads the members of one settings record; a missing member keeps the
// record's default, a member of the wrong type is an error naming it.
class RecordReader {
 public:
  RecordReader(const nlohmann::json& document, const char* record, std::string_view source)
      : record_(record), source_(source) {
    auto found = document.find(record);
    // A missing record leaves object_ null, so Find returns nothing for its fields and they keep
    // their defaults. A record that is present but not an object, even a null, is an error.
    if (found == document.end()) return;
    if (!found->is_object()) Fail(record_ + " must be an object");
    object_ = &*found;
  }

  void Read(const char* field, bool& target) const {
    if (const nlohmann::json* value = Find(field)) {
      if (!value->is_boolean()) Fail(Name(field) + " must be true or false");
      target = value->get<bool>();
    }
  }
  void Read(const char* field, int& target) const {
    if (const nlohmann::json* value = Find(field)) {
      const bool fits =
          (value->is_number_integer() && value->get<long long>() >= std::numeric_limits<int>::min() &&
           value->get<long long>() <= std::numeric_limits<int>::max()) ||
          (value->is_number_unsigned() &&
           value->get<unsigned long long>() <= std::numeric_limits<int>::max());
      if (!fits) Fail(Name(field) + " must be a 32-bit integer");
      target = value->get<int>();
    }
  }
  void Read(const char* field, std::string& target) const {
    if (const nlohmann::json* value = Find(field)) {
      if (!value->is_string()) Fail(Name(field) + " must be a text");
      target = value->get<std::string>();
    }
  }

 private:
  const nlohmann::json* Find(const char* field) const {
    if (!object_) return nullptr;
    auto found = object_->find(field);
    return found == object_->end() ? nullptr : &*found;
  }
  // Gives the path used in errors, such as "_adsSettings.isEnabled".
  std::string Name(const char* field) const { return record_ + "." + field; }
  [[noreturn]] void Fail(const std::string& cause) const {
    throw SdkSettingsError("The toolkit settings asset " + std::string(source_) + " is not usable: " + cause);
  }

  std::string record_;
  // A view and, below it, a pointer into the document: both the source name and the document must
  // outlive the reader.
  std::string_view source_;
  const nlohmann::json* object_ = nullptr;
};

}  // namespace

SDKSettings::SDKSettings(AdsSettings ads, UserConcentSettings userConcent, SubscriptionSettings subscription,
                         RateUsSettings rateUs, std::string textKeys)
    : _textKeys(std::move(textKeys)),
      _adsSettings(ads),
      _userConcentSettings(std::move(userConcent)),
      _subscriptionSettings(subscription),
      _rateUsSettings(rateUs) {}

SDKSettings& SDKSettings::Instance() {
  // If reading or parsing throws, the slot stays empty and the next call tries again.
  if (!Loaded()) {
    const std::filesystem::path path = ToolkitHost::Get().ResourcePath(kResourcePath);
    std::string text;
    try {
      text = ReadBoundedFile(path);
    } catch (const FileReadError& failure) {
      throw SdkSettingsError(std::string("Cannot load the toolkit settings asset: ") + failure.what());
    }
    Loaded() = std::make_unique<SDKSettings>(FromJson(text, path.string()));
  }
  return *Loaded();
}

void SDKSettings::SetInstance(const SDKSettings* settings) {
  // Null empties the slot, so the next Instance() reads the asset again and references handed out
  // earlier dangle. A non-null argument changes nothing.
  if (settings == nullptr) Loaded().reset();
}

// Asks without loading, unlike Instance().
bool SDKSettings::IsLoaded() {
  return Loaded() != nullptr;
}

void SDKSettings::InstallForTests(SDKSettings settings) {
  // Replaces whatever the slot holds, so Instance() returns these settings without touching the
  // asset. References to the earlier ones dangle.
  Loaded() = std::make_unique<SDKSettings>(std::move(settings));
}

SDKSettings SDKSettings::FromJson(std::string_view json, std::string_view sourceName) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(json);
  } catch (const nlohmann::json::parse_error& error) {
    // Only the byte position is passed on, since the parser's own message quotes text near the
    // fault.
    throw SdkSettingsError("The toolkit settings asset " + std::string(sourceName) +
                           " is not valid JSON (at byte " + std::to_string(error.byte) + ")");
  } catch (const nlohmann::json::exception&) {
    throw SdkSettingsError("The toolkit settings asset " + std::string(sourceName) +
                           " is not valid JSON (a number is out of range)");
  }
  if (!document.is_object())
    throw SdkSettingsError("The toolkit settings asset " + std::string(sourceName) + " is not a JSON object");

  // Starts from the defaults, which stay wherever the asset has no such member.
  SDKSettings settings;
  settings._source = std::string(sourceName);
  // This member sits at the top level, outside the records, so it is checked by hand here.
  if (auto textKeys = document.find("_textKeys"); textKeys != document.end()) {
    if (!textKeys->is_string())
      throw SdkSettingsError("The toolkit settings asset " + std::string(sourceName) +
                             " is not usable: _textKeys must be a text");
    settings._textKeys = textKeys->get<std::string>();
  }

  const RecordReader ads(document, "_adsSettings", sourceName);
  AdsSettings& a = settings._adsSettings;
  // The names must match the asset letter for letter, odd spellings included. A name changed on
  // this side alone would no longer be found, and the setting would keep its default without an
  // error.
  ads.Read("automaticInterOnComleteLevel", a.automaticInterOnComleteLevel);
  ads.Read("isEnabled", a.isEnabled);
  ads.Read("useMinLevels", a.useMinLevels);
  ads.Read("minLevelToShowAd", a.minLevelToShowAd);
  ads.Read("minPlaytimeToShowAd", a.minPlaytimeToShowAd);
  ads.Read("interstitialCD_aInter", a.interstitialCD_aInter);
  ads.Read("interstitialCD_aRewarded", a.interstitialCD_aRewarded);
  ads.Read("AgeRestrictedUser", a.AgeRestrictedUser);
  ads.Read("DoNotSell", a.DoNotSell);
  ads.Read("MediatorDebbuging", a.MediatorDebbuging);

  const RecordReader consent(document, "_userConcentSettings", sourceName);
  consent.Read("consentWindowTemplate", settings._userConcentSettings.consentWindowTemplate);
  consent.Read("privacyPolicyLink", settings._userConcentSettings.privacyPolicyLink);

  const RecordReader subscription(document, "_subscriptionSettings", sourceName);
  subscription.Read("isEnabled", settings._subscriptionSettings.isEnabled);
  subscription.Read("showSubscriptionEvery", settings._subscriptionSettings.showSubscriptionEvery);

  const RecordReader rateUs(document, "_rateUsSettings", sourceName);
  rateUs.Read("IsRateUsEnabled", settings._rateUsSettings.IsRateUsEnabled);
  rateUs.Read("shouldShowRateUsEveryNLevels", settings._rateUsSettings.shouldShowRateUsEveryNLevels);
  return settings;
}

std::map<std::string, std::string> SDKSettings::Decrypt() const {
  try {
    return DecryptKeyList(_textKeys);
  } catch (const KeyListError& error) {
    // Settings not read from an asset have no source to name, so their error goes on unchanged.
    // Otherwise the text becomes the source, " (_textKeys): " and the original cause.
    if (_source.empty()) throw;
    throw KeyListError(_source + " (_textKeys): " + error.what());
  }
}

std::map<std::string, std::string> SDKSettings::DecryptKeyList(const std::string& textKeys) {
  // Outside the try because a throw here leaves no plaintext in this function to wipe.
  std::string plain = Encryption::AESDecryption(textKeys);
  Keys keys;
  try {
    keys = ParseKeyList(plain);
    // Wiped as soon as it is parsed. If a later step throws, the catch wipes it again, which does
    // nothing to an empty string.
    SecureWipe(plain);
    // The dictionary holds its own copies, so keys must be wiped separately.
    std::map<std::string, std::string> dictionary = KeyDictionary(keys);
    SecureWipe(keys);
    // The dictionary leaves here in plain text; the receiver has to wipe it after use, as GetKey
    // does.
    return dictionary;
  } catch (...) {
    SecureWipe(plain);
    SecureWipe(keys);
    throw;
  }
}

std::string SDKSettings::GetKey(std::string_view keyName) const {
  std::map<std::string, std::string> dictionary = Decrypt();
  std::string key;
  // An unknown name is logged and gives an empty string, not an exception. A key list that cannot
  // be decrypted or parsed still throws from Decrypt above.
  if (auto found = dictionary.find(std::string(keyName)); found != dictionary.end())
    key = found->second;
  else
    CorvoGamesLoger::DebugError("No such key name as = " + std::string(keyName));
  // Clears the other keys decrypted along the way, leaving the caller just the one asked for.
  SecureWipe(dictionary);
  return key;
}

}  // namespace redline::toolkit
