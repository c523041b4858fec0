#include "keylist_commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "toolkit/base/bounded_file.h"
#include "settings/encryption.h"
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

// Key lists and settings assets are a few kilobytes.
constexpr std::size_t kMaxInputBytes = 1u << 20;  // 1 MiB

// Regular files only, and never more than kMaxInputBytes, from a file or
// from standard input ("-").
std::string ReadAll(const std::string& path) {
  if (path != "-") return toolkit::ReadBoundedFile(path, kMaxInputBytes);
  std::string text;
  char buffer[4096];
  while (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(std::cin.gcount()));
    if (text.size() > kMaxInputBytes)
      throw ToolError("standard input: more than the " + std::to_string(kMaxInputBytes) + " bytes allowed");
  }
  if (std::cin.bad()) throw ToolError("standard input: read failed");
  return text;
}

// Runs `step`, naming `source` in any key-list error it throws.
template <class Step>
auto NamingSource(const std::string& source, Step step) {
  try {
    return step();
  } catch (const toolkit::KeyListError& error) {
    throw ToolError((source == "-" ? std::string("standard input") : source) + ": " + error.what());
  }
}

// Writes `text` to a new file beside `target` and renames it over `target`,
// so a write that fails half-way leaves `target` as it was.
void ReplaceFile(const std::filesystem::path& target, const std::string& text) {
  std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) throw ToolError(target.string() + ": cannot create a temporary file beside it: " + std::strerror(errno));
  const auto fail = [&](const std::string& cause) {
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    throw ToolError(target.string() + ": write failed, the file is unchanged: " + cause);
  };
  struct stat original {};
  if (::stat(target.c_str(), &original) == 0) ::fchmod(fd, original.st_mode & 07777);
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) fail(wrote < 0 ? std::strerror(errno) : "nothing written");
    done += static_cast<std::size_t>(wrote);
  }
  if (::fsync(fd) != 0) fail(std::strerror(errno));
  const int closed = ::close(fd);
  fd = -1;  // closed, even when close reports an error
  if (closed != 0) fail(std::strerror(errno));
  if (::rename(temporary.c_str(), target.c_str()) != 0) fail(std::strerror(errno));
}

// The decrypted list is read as ASCII, so anything else would not survive
// the round trip.
void RequireAscii(const std::string& text, const std::string& path) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (static_cast<unsigned char>(text[i]) > 127)
      throw ToolError(path + ": byte " + std::to_string(i) + " is not ASCII; key lists must be ASCII text");
}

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
  ReplaceFile(assetFile, asset.dump(2) + '\n');
}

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
    const toolkit::Keys keys = NamingSource(jsonFile, [&] {
      toolkit::Keys parsed = toolkit::ParseKeyList(json);
      toolkit::KeyDictionary(parsed);  // refuses a name given twice
      return parsed;
    });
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
    const std::string textKeys = TextKeysOf(ReadAll(input), input);
    const toolkit::Keys keys = NamingSource(input, [&] {
      toolkit::Keys parsed = toolkit::ParseKeyList(AESDecryption(textKeys));
      toolkit::KeyDictionary(parsed);
      return parsed;
    });
    for (const toolkit::KeyNamePair& pair : keys.keys) out << pair.keyName() << '\n';
    return 0;
  } catch (const std::exception& error) {
    err << "redline-keylist: " << error.what() << '\n';
    return 1;
  }
}

}  // namespace redline::tools
