#pragma once
// The key-list tool's commands. Each returns the process exit status and
// writes its result to `out`, diagnostics to `err`. Key values, the key and
// the IV never reach either stream.
#include <iosfwd>
#include <string>

namespace redline::tools {

// Encrypts the key-list JSON in `jsonFile`; prints the Base64 text, or with
// `assetFile` stores it as the asset's _textKeys instead.
int EncryptKeyList(const std::string& jsonFile, const std::string& assetFile, std::ostream& out,
                   std::ostream& err);
// Decrypts and parses an encrypted key list ("-" reads standard input). The
// input is Base64 text or a settings asset, whose _textKeys is checked.
// Prints the key names, one a line.
int CheckKeyList(const std::string& input, std::ostream& out, std::ostream& err);

}  // namespace redline::tools
