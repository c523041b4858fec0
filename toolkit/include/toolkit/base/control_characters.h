#pragma once
// Log lines carry values read from files and the network (remote
// configuration, ad unit names). Control characters in them are written as
// escapes, so such a value can neither forge a line of its own ("\n[error]
// ...") nor send an escape sequence to the terminal.
#include <string>
#include <string_view>

namespace redline::toolkit {

// "\n", "\r" and "\t" as those two characters, other C0 controls, DEL and
// the C1 controls (U+0080 to U+009F) as "\xHH" / "\u00HH"; everything else
// unchanged.
std::string EscapeControlCharacters(std::string_view text);

}  // namespace redline::toolkit
