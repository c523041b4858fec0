// redline-balance as a designer runs it: the files it writes, the same
// report from the same seeds, a broken settings file refused in the
// loader's words, and the HTML page drawn by headless Chromium without a
// script error.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/support/temp_dir.h"

namespace redline::balance {
namespace {

struct Ran {
  int status = -1;
  std::string output;  // stdout and stderr
};

Ran Shell(const std::string& command) {
  Ran ran;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return ran;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) ran.output.append(buffer, n);
  const int status = pclose(pipe);
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

std::string Quoted(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Two players of one profile for three minutes: the tutorial and the first races.
Ran Balance(const std::filesystem::path& out, const std::string& more = {}) {
  return Shell(std::string(REDLINE_BALANCE_EXE) + " --profile typical --players 2 --hours 0.05 --jobs 2 --out " +
               Quoted(out) + " " + more);
}

TEST(BalanceCommand, TheSameSeedsWriteTheSameReport) {
  testing::TempDir dir("redline-balance-cmd");
  const Ran first = Balance(dir.File("a"), "--seed 5");
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_NE(first.output.find("bike 2 p10/p50/p90"), std::string::npos) << first.output;
  for (const char* file : {"report.json", "unlocks.csv", "report.html"})
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.File("a") / file)) << file;
  ASSERT_EQ(Balance(dir.File("b"), "--seed 5").status, 0);
  EXPECT_EQ(ReadAll(dir.File("a") / "report.json"), ReadAll(dir.File("b") / "report.json"));
  ASSERT_EQ(Balance(dir.File("c"), "--seed 6").status, 0);
  EXPECT_NE(ReadAll(dir.File("a") / "report.json"), ReadAll(dir.File("c") / "report.json"));
}

TEST(BalanceCommand, ABrokenSettingsFileIsRefusedWithTheLoadersMessage) {
  testing::TempDir dir("redline-balance-cmd");
  std::string shipped = ReadAll(std::filesystem::path(REDLINE_SHIPPED_ASSETS) / "GameSettings.json");
  const std::string field = "\"moneyForWin\": ";
  const std::size_t at = shipped.find(field);
  ASSERT_NE(at, std::string::npos);
  shipped.replace(at + field.size(), shipped.find(',', at) - at - field.size(), "-5");
  const std::filesystem::path broken = dir.File("Broken.json");
  std::ofstream(broken) << shipped;
  struct Case {
    std::string options;
  };
  const Case cases[] = {{"--settings " + Quoted(broken)}, {"--compare " + Quoted(broken)}};
  for (const Case& c : cases) {
    const Ran ran = Balance(dir.File("out"), c.options);
    EXPECT_EQ(ran.status, 2) << c.options << "\n" << ran.output;
    EXPECT_NE(ran.output.find(broken.string()), std::string::npos) << ran.output;
    EXPECT_NE(ran.output.find("moneyForWin"), std::string::npos) << ran.output;
    EXPECT_FALSE(std::filesystem::exists(dir.File("out") / "report.json"));
  }
  const Ran sweep = Balance(dir.File("out"), "--sweep cof[9]=1,2");
  EXPECT_EQ(sweep.status, 2) << sweep.output;
  EXPECT_NE(sweep.output.find("cof"), std::string::npos) << sweep.output;
}

// A designer's path that names no regular file (a FIFO nobody writes to, a
// device that never ends) is refused at once, naming the file and its role,
// instead of being read until it ends.
TEST(BalanceCommand, AnInputPathThatIsNoRegularFileIsRefusedAtOnce) {
  testing::TempDir dir("redline-balance-cmd");
  const std::filesystem::path fifo = dir.File("settings.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string options;
    std::string named;
  };
  const Case cases[] = {{"--settings " + Quoted(fifo), fifo.string() + ": the settings file"},
                        {"--chart-js /dev/zero", "/dev/zero: the Chart.js file"},
                        {"--profile " + Quoted(dir.path()), dir.path().string() + ": cannot be read"}};
  for (const Case& c : cases) {
    const Ran ran = Shell("timeout 20 " + std::string(REDLINE_BALANCE_EXE) + " --players 1 --hours 0.01 --out " +
                          Quoted(dir.File("out")) + " " + c.options);
    EXPECT_EQ(ran.status, 2) << c.options << "\n" << ran.output;
    EXPECT_NE(ran.output.find(c.named), std::string::npos) << ran.output;
  }
}

TEST(BalanceCommand, TheReportPageDrawsItsChartsInHeadlessChromium) {
  if (Shell("command -v chromium").status != 0) GTEST_SKIP() << "chromium is not installed (scripts/install-deps.sh)";
  testing::TempDir dir("redline-balance-cmd");
  const std::filesystem::path shipped = std::filesystem::path(REDLINE_SHIPPED_ASSETS) / "GameSettings.json";
  const Ran ran = Balance(dir.File("ab"), "--compare " + Quoted(shipped));
  ASSERT_EQ(ran.status, 0) << ran.output;
  std::string flags =
      "--headless --disable-gpu --no-first-run --disable-background-networking --disable-component-update "
      "--disable-sync --user-data-dir=" + Quoted(dir.File("profile"));
  if (geteuid() == 0) flags += " --no-sandbox";
  const Ran page = Shell("chromium " + flags + " --dump-dom " + Quoted("file://" + (dir.File("ab") / "report.html").string()));
  ASSERT_EQ(page.status, 0) << page.output;
  // The page's script marks the body once every chart is made; an error stops it before.
  EXPECT_NE(page.output.find("data-charts=\"5\""), std::string::npos) << page.output.substr(0, 2000);
  EXPECT_EQ(page.output.find("data-error=\""), std::string::npos) << page.output.substr(0, 2000);
  EXPECT_NE(page.output.find("<canvas"), std::string::npos);
}

}  // namespace
}  // namespace redline::balance
