#pragma once
// Overwrites text that held decrypted keys before its memory is released:
// the decrypted list, the parsed key list and its JSON document, and the
// name -> key dictionary. The JSON parser's own scratch buffer is out of
// reach and is released unwiped, and the text a lookup returns is the
// caller's.
#include <map>
#include <string>

namespace redline::toolkit {

struct Keys;

void SecureWipe(std::string& text);
void SecureWipe(std::map<std::string, std::string>& dictionary);
// Wipes every name and key and empties the list.
void SecureWipe(Keys& keys);

}  // namespace redline::toolkit
