// The boltmere executable: parses the command line and runs the application driver.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::puts("usage: boltmere [options]");
      return 0;
    }
  }
  std::puts("boltmere: no game yet");
  return 0;
}
