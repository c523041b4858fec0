// redline-save: writes saved progress into a save file, for QA set-ups and
// script tests that start where a player would be after some play.
//
//   redline-save FILE KEY=VALUE...
//
// A VALUE that spells a decimal integer is stored as an integer, anything
// else as text. The file is created when missing; a file that is not the
// game's store is refused and left as it was.
#include <charconv>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/preference_store.h"

namespace {

bool ParseInt(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && at == end && !text.empty();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: redline-save FILE KEY=VALUE...\n");
    return 2;
  }
  std::vector<std::pair<std::string, std::string>> values;
  for (int i = 2; i < argc; ++i) {
    const std::string_view pair = argv[i];
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos || equals == 0) {
      std::fprintf(stderr, "redline-save: \"%s\" is not KEY=VALUE\n", argv[i]);
      return 2;
    }
    values.emplace_back(std::string(pair.substr(0, equals)), std::string(pair.substr(equals + 1)));
  }
  try {
    auto store = redline::PreferenceStore::Open(argv[1]);
    for (const auto& [key, value] : values) {
      int number = 0;
      if (ParseInt(value, number))
        store->SetInt(key, number);
      else
        store->SetString(key, value);
    }
    store->Flush();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "redline-save: %s\n", error.what());
    return 3;
  }
  return 0;
}
