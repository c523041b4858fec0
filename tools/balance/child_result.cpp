#include "tools/balance/child_result.h"

#include <cstdlib>
#include <exception>
#include <fstream>
#include <sstream>

namespace redline::balance {

void WriteResultAndExit(const std::filesystem::path& file, const std::function<nlohmann::json()>& make) {
  int status = kChildWroteResult;
  try {
    std::ofstream out(file);
    out << make().dump();
    out.close();
    if (!out) status = kChildCannotWrite;
  } catch (const std::exception& error) {
    std::ofstream(file.string() + ".error") << error.what();
    status = kChildFailed;
  }
  std::_Exit(status);
}

std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ChildFailure(const std::filesystem::path& file) {
  return ReadWholeFile(file.string() + ".error");
}

}  // namespace redline::balance
