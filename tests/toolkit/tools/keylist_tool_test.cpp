// Runs the built redline-keylist executable the way a designer would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/temp_dir.h"
#include "toolkit/settings/sdk_settings.h"

namespace redline::toolkit {
namespace {

// The status is the exit code, or -1 when the command did not exit normally. Both outputs are
// copies, so they survive the next run.
struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

// Gives an empty string when the file cannot be opened, so a test that needs content must check
// for it.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class KeylistToolTest : public ::testing::Test {
 protected:
  // `arguments` are test-made paths and words, quoted here.
  ToolRun Tool(const std::vector<std::string>& arguments, const std::string& stdinFile = "") {
    // The single quotes keep spaces and shell signs in an argument literal. An argument that holds
    // a single quote itself would end the quoting, so tests must not pass one.
    std::string command = std::string("'") + REDLINE_KEYLIST_TOOL + "'";
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    if (!stdinFile.empty()) command += " < '" + stdinFile + "'";
    // Every run overwrites the same two files, which is why they are read back into the result
    // before Tool returns.
    command += " > '" + dir_.File("out").string() + "' 2> '" + dir_.File("err").string() + "'";
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit code; on Linux an exit with 1 arrives as
    // 256, so the macros must unpack it.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir_.File("out")), ReadFile(dir_.File("err"))};
  }

  testing::TempDir dir_{"redline-keylist"};
};

// Must agree with the file behind REDLINE_LOCAL_KEYS and with the shipped asset. A map sorts by
// name, so the order of the list is not visible here.
const std::map<std::string, std::string> kLocalKeys = {
    {"MAX_SdkKey", "local-max-sdk-key"},        {"MAX_InterKey", "local-inter-unit"},
    {"MAX_RewardedKey", "local-rewarded-unit"}, {"MAX_BannerKey", "local-banner-unit"},
    {"AF_SdkKey", "local-af-dev-key"},          {"GA_GameKey", "local-ga-game-key"},
    {"GA_SecretKey", "local-ga-secret-key"},
};
// The names in list order, as the check command prints them. Sorted order would start with
// AF_SdkKey.
constexpr const char* kLocalNames =
    "MAX_SdkKey\nMAX_InterKey\nMAX_RewardedKey\nMAX_BannerKey\nAF_SdkKey\nGA_GameKey\nGA_SecretKey\n";

TEST_F(KeylistToolTest, EncryptedListRoundTripsThroughTheSettings) {
  const ToolRun run = Tool({"encrypt", REDLINE_LOCAL_KEYS});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_FALSE(run.out.empty());
  // The output goes in untrimmed, since the Base64 decoder skips line breaks.
  const SDKSettings settings({}, {}, {}, {}, run.out);
  EXPECT_EQ(settings.Decrypt(), kLocalKeys);
  EXPECT_EQ(settings.GetKey("GA_SecretKey"), "local-ga-secret-key");
}

TEST_F(KeylistToolTest, CheckListsNamesOnly) {
  const ToolRun encrypted = Tool({"encrypt", REDLINE_LOCAL_KEYS});
  ASSERT_EQ(encrypted.status, 0) << encrypted.err;
  WriteFile(dir_.File("list.b64"), encrypted.out);

  // The check command takes a bare list from a file, the same list from standard input as "-", and
  // a whole settings asset. All three runs are finished before the loop body starts.
  for (const ToolRun& run :
       {Tool({"check", dir_.File("list.b64").string()}), Tool({"check", "-"}, dir_.File("list.b64").string()),
        Tool({"check", REDLINE_SHIPPED_ASSET})}) {
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, kLocalNames);
    for (const auto& [name, key] : kLocalKeys) {
      EXPECT_EQ(run.out.find(key), std::string::npos);
      EXPECT_EQ(run.err.find(key), std::string::npos);
    }
  }
}

TEST_F(KeylistToolTest, EncryptStoresTheListInAnAsset) {
  WriteFile(dir_.File("asset.json"), R"({"_textKeys": "", "_adsSettings": {"isEnabled": false}})");
  const ToolRun run = Tool({"encrypt", REDLINE_LOCAL_KEYS, "--asset", dir_.File("asset.json").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.empty());
  const SDKSettings settings = SDKSettings::FromJson(ReadFile(dir_.File("asset.json")), "asset.json");
  // The default is true, so false proves that the tool kept the rest of the asset when it filled
  // in _textKeys.
  EXPECT_FALSE(settings.adsSettings().isEnabled);
  EXPECT_EQ(settings.Decrypt(), kLocalKeys);
}

TEST_F(KeylistToolTest, BadInputFailsWithAClearMessage) {
  WriteFile(dir_.File("dup.json"),
            R"({"keys":[{"_keyName":"A","_key":"hidden-1"},{"_keyName":"A","_key":"hidden-2"}]})");
  WriteFile(dir_.File("notjson.json"), R"({"keys": [)");
  // Such text has to be refused before encryption, because decryption turns bytes above 127 into
  // question marks and the key would change unnoticed.
  WriteFile(dir_.File("nonascii.json"), "{\"keys\":[{\"_keyName\":\"A\",\"_key\":\"caf\xC3\xA9\"}]}");
  WriteFile(dir_.File("bad.b64"), "not*base64");
  WriteFile(dir_.File("overflow.json"), R"({"keys":[{"_keyName":"A","_key":"hidden-1"}],"n":1e400})");
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const std::string missing = dir_.File("missing.json").string();
  // The two kinds of position differ. JSON errors count from 1: the 10 bytes of notjson.json fail
  // at byte 11. The ASCII and Base64 checks count from 0: byte 36 is the 37th, after 33 bytes of
  // structure and "caf". /dev/zero has no end, so it must be refused by its file type and not by
  // reading it.
  const Case cases[] = {
      {{"encrypt", missing}, "redline-keylist: " + missing + ": No such file or directory\n"},
      {{"encrypt", dir_.path().string()}, "redline-keylist: " + dir_.path().string() + ": is a directory\n"},
      {{"check", "/dev/zero"}, "redline-keylist: /dev/zero: is a character device\n"},
      {{"encrypt", dir_.File("dup.json").string()},
       "redline-keylist: " + dir_.File("dup.json").string() + ": The SDK key list holds the key name \"A\" twice\n"},
      {{"encrypt", dir_.File("notjson.json").string()},
       "redline-keylist: " + dir_.File("notjson.json").string() +
           ": The SDK key list is not the key-list JSON: not valid JSON (at byte 11)\n"},
      {{"encrypt", dir_.File("overflow.json").string()},
       "redline-keylist: " + dir_.File("overflow.json").string() +
           ": The SDK key list is not the key-list JSON: not valid JSON (a number is out of range)\n"},
      {{"encrypt", dir_.File("nonascii.json").string()},
       "redline-keylist: " + dir_.File("nonascii.json").string() +
           ": byte 36 is not ASCII; key lists must be ASCII text\n"},
      {{"check", dir_.File("bad.b64").string()},
       "redline-keylist: " + dir_.File("bad.b64").string() +
           ": The SDK key list is not valid Base64: unexpected character at position 3\n"},
  };
  for (const Case& c : cases) {
    const ToolRun run = Tool(c.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.message);
    // Both test keys start with this prefix, so one search shows that neither is printed.
    EXPECT_EQ(run.err.find("hidden-"), std::string::npos);
  }
  EXPECT_NE(Tool({}).status, 0);
}

// The asset is replaced only by a complete new file: a write that fails
// half-way (here the file-size limit stops it) leaves the original bytes.
TEST_F(KeylistToolTest, FailedAssetWriteLeavesTheAssetAsItWas) {
  const std::string original =
      R"({"_textKeys": "", "_adsSettings": {"isEnabled": false}, "notes": ")" + std::string(600, 'n') + "\"}";
  const std::filesystem::path asset = dir_.File("asset.json");
  WriteFile(asset, original);
  // 512-byte blocks: the original fits, the asset with its new key list does not.
  const std::string limited = "trap '' XFSZ; ulimit -f 2; exec '" + std::string(REDLINE_KEYLIST_TOOL) + "' encrypt '" +
                              REDLINE_LOCAL_KEYS + "' --asset '" + asset.string() + "' 2> '" +
                              dir_.File("err").string() + "'";
  // The limit applies to the child shell and the tool that replaces it, not to the test process.
  // The command uses single quotes inside, so it can stand in double quotes here.
  const int raw = std::system(("sh -c \"" + limited + "\"").c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  const std::string err = ReadFile(dir_.File("err"));
  EXPECT_NE(err.find(asset.string() + ": write failed, the file is unchanged"), std::string::npos) << err;
  EXPECT_EQ(ReadFile(asset), original);
  // The tool's temporary file carries the asset's name between dots, so any entry with that
  // pattern is a leftover of the failed write.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    EXPECT_EQ(entry.path().filename().string().find(".asset.json."), std::string::npos)
        << "temporary file left behind: " << entry.path();
}

}  // namespace
}  // namespace redline::toolkit
