#pragma once
// The decrypted SDK key list: the JSON of a Keys record,
//   {"keys":[{"_keyName":"MAX_SdkKey","_key":"..."}, ...]}
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace redline::toolkit {

class KeyNamePair {
 public:
  KeyNamePair() = default;
  KeyNamePair(std::string keyName, std::string key) : _keyName(std::move(keyName)), _key(std::move(key)) {}

  const std::string& keyName() const { return _keyName; }
  const std::string& key() const { return _key; }
  // Overwrites both texts before they are released (see secure_wipe.h).
  void Wipe();

 private:
  std::string _keyName;
  std::string _key;
};

struct Keys {
  std::vector<KeyNamePair> keys;
};

// Parses the key-list JSON. Every element needs the string members
// "_keyName" and "_key"; other members are ignored. Throws KeyListError; the
// message never quotes the text, which holds the keys.
Keys ParseKeyList(std::string_view json);
// The JSON text of `keys`, as the encrypt tool writes it.
std::string KeyListJson(const Keys& keys);
// Name -> key in list order. A name that appears twice is refused with a
// KeyListError naming it (the copies made so far are wiped).
std::map<std::string, std::string> KeyDictionary(const Keys& keys);

}  // namespace redline::toolkit
