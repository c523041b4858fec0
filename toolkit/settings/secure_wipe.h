#pragma once
// Overwrites text that held decrypted keys before its memory is released,
// so no decrypted key outlives the lookup that needed it.
#include <map>
#include <string>

namespace redline::toolkit {

void SecureWipe(std::string& text);
void SecureWipe(std::map<std::string, std::string>& dictionary);

}  // namespace redline::toolkit
