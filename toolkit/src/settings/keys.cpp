/*
 * Converts the key list between its JSON form and Keys, and builds a name-to-key dictionary from
 * it. ParseKeyList expects an object with a "keys" array whose entries have the text members
 * "_keyName" and "_key"; other members are ignored. Because the texts are secrets, the parsed
 * document and partly built results are wiped when something throws.
 */
#include "toolkit/settings/keys.h"

#include <nlohmann/json.hpp>

#include "settings/secure_wipe.h"
#include "toolkit/settings/settings_errors.h"

namespace redline::toolkit {
namespace {

[[noreturn]] void Fail(const std::string& cause) {
  throw KeyListError("The SDK key list is not the key-list JSON: " + cause);
}

// Returns a reference into the document, valid while that lives, so no extra copy of a key is made
// that would need wiping. The index in the error counts from 0.
const std::string& StringMember(const nlohmann::json& entry, const char* member, std::size_t index) {
  auto found = entry.find(member);
  if (found == entry.end() || !found->is_string())
    Fail("entry " + std::to_string(index) + " has no text member \"" + member + "\"");
  return found->get_ref<const std::string&>();
}

// Wipes every text value of the document (the keys among them) before the
// document is released.
void WipeStrings(nlohmann::json& value) {
  if (value.is_string()) {
    SecureWipe(value.get_ref<std::string&>());
  } else if (value.is_structured()) {
    // For an object this loop visits the member values, not their names.
    for (nlohmann::json& element : value) WipeStrings(element);
  }
}

// Wipes the document on every way out of the parse, thrown or returned.
class DocumentWiper {
 public:
  explicit DocumentWiper(nlohmann::json& document) : document_(document) {}
  ~DocumentWiper() { WipeStrings(document_); }
  DocumentWiper(const DocumentWiper&) = delete;
  DocumentWiper& operator=(const DocumentWiper&) = delete;

 private:
  nlohmann::json& document_;
};

}  // namespace

void KeyNamePair::Wipe() {
  SecureWipe(_keyName);
  SecureWipe(_key);
}

void SecureWipe(Keys& keys) {
  // Each pair is overwritten before clear, which would only release the memory.
  for (KeyNamePair& pair : keys.keys) pair.Wipe();
  keys.keys.clear();
}

Keys ParseKeyList(std::string_view json) {
  nlohmann::json document;
  // Declared after the document and so destroyed before it, while the strings are still there to
  // wipe.
  const DocumentWiper wiper(document);
  try {
    document = nlohmann::json::parse(json);
  } catch (const nlohmann::json::parse_error& error) {
    // The parser's own message quotes the text around the fault, which may
    // hold a key; only the position goes out.
    Fail("not valid JSON (at byte " + std::to_string(error.byte) + ")");
  } catch (const nlohmann::json::exception&) {
    // A number too large for any number type.
    Fail("not valid JSON (a number is out of range)");
  }
  if (!document.is_object()) Fail("the text is not a JSON object");
  auto list = document.find("keys");
  if (list == document.end() || !list->is_array()) Fail("it has no \"keys\" array");

  Keys keys;
  try {
    // Room for all entries up front keeps the vector from reallocating, which could leave key text
    // behind in released memory.
    keys.keys.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
      const nlohmann::json& entry = (*list)[i];
      if (!entry.is_object()) Fail("entry " + std::to_string(i) + " is not an object");
      keys.keys.emplace_back(StringMember(entry, "_keyName", i), StringMember(entry, "_key", i));
    }
  } catch (...) {
    // Entries read before the faulty one already hold keys, so they are wiped before the error
    // goes on.
    SecureWipe(keys);
    throw;
  }
  return keys;
}

std::string KeyListJson(const Keys& keys) {
  // The ordered type keeps members as inserted, "_keyName" before "_key"; the plain json type
  // would sort them the other way round.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const KeyNamePair& pair : keys.keys)
    list.push_back(nlohmann::ordered_json{{"_keyName", pair.keyName()}, {"_key", pair.key()}});
  return nlohmann::ordered_json{{"keys", std::move(list)}}.dump();
}

std::map<std::string, std::string> KeyDictionary(const Keys& keys) {
  std::map<std::string, std::string> dictionary;
  for (const KeyNamePair& pair : keys.keys) {
    // emplace leaves an existing entry alone and reports false, so a repeated name is an error and
    // neither key silently wins.
    if (!dictionary.emplace(pair.keyName(), pair.key()).second) {
      SecureWipe(dictionary);
      throw KeyListError("The SDK key list holds the key name \"" + pair.keyName() + "\" twice");
    }
  }
  return dictionary;
}

}  // namespace redline::toolkit
