#pragma once
// Runs the built boltmere executable headless as a child process and collects its output and
// how it ended (exit code, or the signal that ended it).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace apptest {

struct RunResult {
  int code = -1;    // the exit code; -1 when a signal ended it
  int signal = 0;   // the signal that ended it, else 0
  std::string out, err;
};

// `tag` names the output folder, so that runs may go on side by side.
inline RunResult RunBoltmere(const std::string& args, const std::string& tag = "run") {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("boltmere-app-" + std::to_string(::getpid()) + "-" + tag);
  fs::create_directories(dir);
  const std::string cmd = "exec " + std::string(BOLTMERE_BINARY_DIR) + "/boltmere " + args + " >" +
                          (dir / "out").string() + " 2>" + (dir / "err").string();
  RunResult r;
  const int status = std::system(cmd.c_str());
  // The shell execs the binary, so its end is the binary's own.
  if (WIFEXITED(status)) {
    r.code = WEXITSTATUS(status);
    if (r.code > 128) r.signal = r.code - 128;  // a shell that reported the signal as a code
  } else if (WIFSIGNALED(status)) {
    r.signal = WTERMSIG(status);
  }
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

}  // namespace apptest
