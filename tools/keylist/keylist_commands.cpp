/*
 * Turns a plain JSON key list into encrypted base64 text, and reads such text back to list the key
 * names. EncryptKeyList parses and checks the list before encrypting it, then prints the text or
 * stores it in a JSON asset; CheckKeyList accepts either form and goes the other way. The helpers
 * report trouble by throwing, and both commands turn an exception into one line on `err` and a
 * return value of 1.
 */
#include "tools/keylist/keylist_commands.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "toolkit/settings/encryption.h"
#include "toolkit/settings/keys.h"
#include "toolkit/settings/settings_errors.h"

namespace redline::tools {
namespace {

using toolkit::Encryption::AESDecryption;
using toolkit::Encryption::AESEncryption;

class ToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string ReadAll(const std::string& path) {
  if (path == "-") return std::string(std::istreambuf_iterator<char>(std::cin), {});
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ToolError(path + ": cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw ToolError(path + ": read failed");
  return text.str();
}

// The decrypted list is read as ASCII, so anything else would not survive
// the round trip.
void RequireAscii(const std::string& text, const std::string& path) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (static_cast<unsigned char>(text[i]) > 127)
      throw ToolError(path + ": byte " + std::to_string(i) + " is not ASCII; key lists must be ASCII text");
}

// The asset is parsed in full before the file is opened for writing, so one that is not a JSON
// object is refused with its content intact. The ordered type keeps the other members in their
// sequence; an existing _textKeys is replaced in place, a new one goes last.
void StoreInAsset(const std::string& assetFile, const std::string& base64) {
  nlohmann::ordered_json asset;
  try {
    asset = nlohmann::ordered_json::parse(ReadAll(assetFile));
  } catch (const nlohmann::json::parse_error& error) {
    throw ToolError(assetFile + ": not valid JSON (at byte " + std::to_string(error.byte) + ")");
  } catch (const nlohmann::json::exception&) {
    throw ToolError(assetFile + ": not valid JSON (a number is out of range)");
  }
  if (!asset.is_object()) throw ToolError(assetFile + ": not a JSON object");
  asset["_textKeys"] = base64;
  std::ofstream out(assetFile, std::ios::binary | std::ios::trunc);
  out << asset.dump(2) << '\n';
  // Closing first pushes out the buffered bytes, so a late write error shows in the check below.
  out.close();
  if (!out) throw ToolError(assetFile + ": write failed");
}

// Base64 has no '{', so a first non-blank '{' can only mean a whole asset file. Other text is
// returned unchanged, surrounding blanks included.
std::string TextKeysOf(const std::string& text, const std::string& input) {
  const auto start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos || text[start] != '{') return text;
  nlohmann::json asset;
  try {
    asset = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    throw ToolError(input + ": not valid JSON (at byte " + std::to_string(error.byte) + ")");
  } catch (const nlohmann::json::exception&) {
    throw ToolError(input + ": not valid JSON (a number is out of range)");
  }
  auto textKeys = asset.find("_textKeys");
  if (textKeys == asset.end() || !textKeys->is_string())
    throw ToolError(input + ": no text member _textKeys");
  return textKeys->get<std::string>();
}

}  // namespace

int EncryptKeyList(const std::string& jsonFile, const std::string& assetFile, std::ostream& out,
                   std::ostream& err) {
  try {
    const std::string json = ReadAll(jsonFile);
    RequireAscii(json, jsonFile);
    const toolkit::Keys keys = toolkit::ParseKeyList(json);
    toolkit::KeyDictionary(keys);  // refuses a name given twice
    // The text encrypted is written anew from the parsed keys, so the source file's layout does
    // not carry over.
    const std::string base64 = AESEncryption(toolkit::KeyListJson(keys));
    if (assetFile.empty()) {
      out << base64 << '\n';
    } else {
      StoreInAsset(assetFile, base64);
      err << "stored " << keys.keys.size() << " keys as _textKeys of " << assetFile << '\n';
    }
    return 0;
  } catch (const std::exception& error) {
    err << "redline-keylist: " << error.what() << '\n';
    return 1;
  }
}

int CheckKeyList(const std::string& input, std::ostream& out, std::ostream& err) {
  try {
    const toolkit::Keys keys = toolkit::ParseKeyList(AESDecryption(TextKeysOf(ReadAll(input), input)));
    // Called for its exception on a repeated name, the same rule as when encrypting. Below, only
    // names are printed, not the keys themselves.
    toolkit::KeyDictionary(keys);
    for (const toolkit::KeyNamePair& pair : keys.keys) out << pair.keyName() << '\n';
    return 0;
  } catch (const std::exception& error) {
    err << "redline-keylist: " << error.what() << '\n';
    return 1;
  }
}

}  // namespace redline::tools
