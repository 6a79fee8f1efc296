#pragma once
// Runs the application from a parsed command line: starts the engine on the content root
// and data folder, loads the scene "Splash" and runs frames headless at the fixed frame time
// until the game quits or the frame limit is reached. One per process run.
#include <iosfwd>
#include <string>

#include "app/CommandLine.h"

namespace boltmere {

class AppDriver {
 public:
  // The exit code: 0 after a clean run, 1 when start-up failed, 2 for a bad command line, 3
  // when the autoplayer did not play the levels asked for to their end.
  static int Main(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
  static int Run(const CommandLine& cl, const std::string& executablePath, std::ostream& out,
                 std::ostream& err);
};

}  // namespace boltmere
