#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AppDriver.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
  int code = -1;
  std::string out, err;
};

// Runs the real executable headless.
RunResult RunBoltmere(const std::string& args) {
  fs::path dir = fs::temp_directory_path() / ("boltmere-app-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string cmd = std::string(BOLTMERE_BINARY_DIR) + "/boltmere " + args + " >" + (dir / "out").string() +
                    " 2>" + (dir / "err").string();
  RunResult r;
  int status = std::system(cmd.c_str());
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  auto slurp = [](const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  r.out = slurp(dir / "out");
  r.err = slurp(dir / "err");
  fs::remove_all(dir);
  return r;
}

}  // namespace

TEST(AppDriver, HelpListsTheOptions) {
  RunResult r = RunBoltmere("--help");
  EXPECT_EQ(r.code, 0);
  for (const char* opt : {"--data", "--content", "--frames", "--levels", "--seed", "--set", "--log-level"}) {
    EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
  }
  RunResult bad = RunBoltmere("--frames nope");
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find("--frames"), std::string::npos);
}

TEST(AppDriver, RunsTheShippedContentHeadlessAndExits) {
  fs::path data = fs::temp_directory_path() / ("boltmere-data-" + std::to_string(::getpid()));
  RunResult r = RunBoltmere("--content " + std::string(BOLTMERE_CONTENT_DIR) + " --data " + data.string() +
                            " --frames 30 --seed 5 --set application.version=9.9.9");
  fs::remove_all(data);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("ran 30 frames"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("\"Splash\""), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("9.9.9"), std::string::npos) << r.err;

  RunResult missing = RunBoltmere("--content /nonexistent/content --frames 1");
  EXPECT_EQ(missing.code, 1);
}
