#pragma once
// The options of the boltmere executable, parsed from argv. Parsing never exits or prints:
// the driver decides what to do with help requests and errors.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace boltmere {

struct CommandLine {
  bool help = false;
  std::string dataPath;                // --data DIR; empty: the default data folder
  std::string contentRoot;             // --content DIR; empty: "content" beside the executable
  std::int64_t frames = -1;            // --frames N; -1: the default limit, 0: no limit
  int levels = 0;                      // --levels N (for the autoplayer); ALL_LEVELS: --levels all
  std::int64_t killAtFrame = 0;        // --kill-at-frame N; 0: never
  std::int64_t killInSettlement = 0;   // --kill-in-settlement N; 0: never
  int firstLevel = 0;                  // --level ID; 0: the saved game's next level
  double aimError = 0.0;               // --aim-error PX; 0: every shot laid on its target's centre
  std::optional<std::uint64_t> seed;   // --seed S
  std::vector<std::string> overrides;  // --set key=value, in order
  std::string logLevel;                // --log-level info|warning|error|exception|none
  bool window = false;                 // --window: show the game in a desktop window
  bool mouse = false;                  // --mouse: the autoplayer plays as the window's mouse
  std::string screenshot;              // --screenshot FILE: the window's last frame as PPM
  std::string gallery;                 // --gallery DIR: the screens met on the road as PPM

  // Empty on success, else what was wrong.
  static std::string Parse(int argc, const char* const* argv, CommandLine& out);
  static std::string Usage();
};

// Frames run when --frames is not given, while the game has no way to end a headless run
// by itself.
inline constexpr std::int64_t DEFAULT_FRAME_LIMIT = 600;
// --levels all: every level, until the last one is passed.
inline constexpr int ALL_LEVELS = -1;

}  // namespace boltmere
