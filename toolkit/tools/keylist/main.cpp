// redline-keylist encrypt FILE.json [--asset ASSET.json]
// redline-keylist check FILE|-
#include <CLI/CLI.hpp>
#include <iostream>

#include "keylist_commands.h"

int main(int argc, char** argv) {
  CLI::App app{"Encrypts and checks the SDK key list of the toolkit settings asset"};
  app.require_subcommand(1);

  std::string jsonFile;
  std::string assetFile;
  CLI::App* encrypt = app.add_subcommand("encrypt", "Encrypt a key-list JSON file and print the Base64 text");
  encrypt->add_option("FILE", jsonFile, "Key-list JSON: {\"keys\":[{\"_keyName\":..,\"_key\":..}]}")
      ->required();
  encrypt->add_option("--asset", assetFile, "Store the result as _textKeys of this settings asset instead");

  std::string input;
  CLI::App* check = app.add_subcommand("check", "Decrypt an encrypted key list and print its key names");
  check->add_option("FILE", input, "Base64 text or a settings asset; - reads standard input")->required();

  CLI11_PARSE(app, argc, argv);
  if (*encrypt) return redline::tools::EncryptKeyList(jsonFile, assetFile, std::cout, std::cerr);
  return redline::tools::CheckKeyList(input, std::cout, std::cerr);
}
