// The game's run is one object: a second run in the same process starts from nothing the first
// one left, so it plays exactly as a fresh process does.
#include <gtest/gtest.h>

#include <filesystem>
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

// The lines only one of the two texts has at a place, with the first place they part.
std::string Difference(const std::string& a, const std::string& b) {
  std::istringstream left(a), right(b);
  std::string l, r;
  for (int line = 1;; ++line) {
    const bool moreLeft = static_cast<bool>(std::getline(left, l));
    const bool moreRight = static_cast<bool>(std::getline(right, r));
    if (!moreLeft && !moreRight) return "";
    if (!moreLeft || !moreRight || l != r)
      return "line " + std::to_string(line) + ":\n< " + (moreLeft ? l : "(end)") + "\n> " + (moreRight ? r : "(end)");
  }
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
  // The same lines in the same order, frame counts included: the worker runs in step with
  // the frames, so nothing in a run depends on how busy the machine is.
  EXPECT_EQ(Difference(first.out, alone.out), "");
  EXPECT_EQ(Difference(second.out, againAlone.out), "");
  EXPECT_EQ(Difference(first.log, alone.log), "");
  EXPECT_EQ(Difference(second.log, againAlone.log), "");
}
