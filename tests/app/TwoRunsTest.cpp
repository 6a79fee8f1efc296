// The game's run is one object: a second run in the same process starts from nothing the first
// one left, so it plays exactly as a fresh process does.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppDriver.h"
#include "RunBoltmere.h"
#include "support/LogCapture.h"

namespace fs = std::filesystem;

namespace {

const char* Label(engine::LogType t) {
  switch (t) {
    case engine::LogType::Info:
      return "info";
    case engine::LogType::Warning:
      return "warning";
    case engine::LogType::Error:
      return "error";
    case engine::LogType::Exception:
      return "exception";
    case engine::LogType::Assert:
      return "assert";
  }
  return "info";
}

struct Played {
  int code = -1;
  std::string out, log;
};

std::vector<std::string> Args(const fs::path& data) {
  return {"boltmere", "--content", BOLTMERE_CONTENT_DIR, "--data", data.string(), "--levels", "5", "--seed", "7"};
}

// A fresh data folder of the same name for every run, so that the lines that name it agree.
fs::path FreshData() {
  const fs::path data = fs::temp_directory_path() / ("boltmere-two-runs-" + std::to_string(::getpid()));
  fs::remove_all(data);
  return data;
}

Played InThisProcess() {
  const fs::path data = FreshData();
  std::vector<std::string> args = Args(data);
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  Played p;
  std::ostringstream out, err;
  {
    testsupport::LogCapture log;
    p.code = boltmere::AppDriver::Main(static_cast<int>(argv.size()), argv.data(), out, err);
    for (const auto& e : log.Entries()) p.log += std::string("[") + Label(e.type) + "] " + e.message + "\n";
  }
  p.out = out.str() + err.str();
  fs::remove_all(data);
  return p;
}

Played InAProcess(const std::string& tag) {
  const fs::path data = FreshData();
  std::string line;
  for (const std::string& a : Args(data))
    if (a != "boltmere") line += " " + a;
  apptest::RunResult r = apptest::RunBoltmere(line, tag);
  fs::remove_all(data);
  return Played{r.code, r.out, r.err};
}

// What two runs of one seed share: the autoplayer's lines and the hash. Frame counts are left
// out (a background load may finish a frame earlier or later), and the log is taken as the set
// of its lines: the start-up's worker may answer before or after the title screen is up, which
// starts the title's music and sound once or twice, so the title's sound lines are left out.
std::string Lines(const std::string& out) {
  static const std::regex frames(R"((\d+ frames)|(passed +\d+ +\d+ +)\d+$)");
  std::string kept;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) kept += std::regex_replace(l, frames, "$2N") + "\n";
  return kept;
}
std::set<std::string> LogLines(const std::string& log) {
  std::set<std::string> kept;
  bool title = true;
  std::istringstream in(log);
  for (std::string l; std::getline(in, l);) {
    if (l.find("Splash: enter pressed") != std::string::npos) title = false;
    if (title && l.rfind("[info] Sound channel ", 0) == 0) continue;
    kept.insert(l);
  }
  return kept;
}

// The lines only one of the two logs has, each marked with the side that has it.
std::string LogDifference(const std::string& a, const std::string& b) {
  const std::set<std::string> left = LogLines(a), right = LogLines(b);
  std::string diff;
  for (const std::string& l : left)
    if (!right.count(l)) diff += "< " + l + "\n";
  for (const std::string& l : right)
    if (!left.count(l)) diff += "> " + l + "\n";
  return diff;
}

}  // namespace

TEST(TwoRuns, ASecondRunInOneProcessPlaysAsAFreshProcess) {
  const Played first = InThisProcess();
  const Played second = InThisProcess();
  const Played alone = InAProcess("first");
  const Played againAlone = InAProcess("second");
  ASSERT_EQ(alone.code, 0) << alone.out << alone.log;
  EXPECT_NE(alone.out.find("autoplayer: state hash "), std::string::npos) << alone.out;
  EXPECT_EQ(alone.log.find("[error]"), std::string::npos) << alone.log;
  EXPECT_EQ(first.code, alone.code) << first.out;
  EXPECT_EQ(second.code, againAlone.code) << second.out << second.log;
  EXPECT_EQ(Lines(first.out), Lines(alone.out));
  EXPECT_EQ(Lines(second.out), Lines(againAlone.out));
  EXPECT_EQ(LogDifference(first.log, alone.log), "");
  EXPECT_EQ(LogDifference(second.log, againAlone.log), "");
}
