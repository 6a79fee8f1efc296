/*
 * Turns argv into a CommandLine and holds the help text. Parse clears the result, then walks the
 * arguments once: an argument is split at its '=' where that form applies, matched against the
 * option names, and given its value by one local helper, with numbers going through ParseNumber
 * and a range check. The first problem ends the walk with a message and leaves the options read so
 * far in the result, so a caller has to look at the returned string before using the struct. Usage
 * is a separate fixed text, so a changed option has to be edited in both places.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstring>

namespace boltmere {
namespace {

// True only when the whole text is one number that fits T. from_chars stops at the first character
// it can't use, so "12x" leaves p at the 'x' and fails, though out already holds 12; callers must
// not use out after a false. Leading blanks and a '+' are refused too.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::string CommandLine::Parse(int argc, const char* const* argv, CommandLine& out) {
  // Starts from the defaults, so nothing from an earlier parse into the same object survives.
  out = CommandLine{};
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool inlineValue = false;
    // Both "--opt value" and "--opt=value" are accepted.
    if (auto eq = arg.find('=');
        arg.rfind("--", 0) == 0 && eq != std::string::npos && arg.rfind("--set", 0) != 0) {
      // The value is taken before arg is shortened, since both come from the same string. The cut
      // is at the first '=', so "--data=a=b" gives the option "--data" and the value "a=b".
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    // Fetches the current option's value, from the part after '=' or else from the next argument.
    // It captures i by reference: taking the next argument moves the loop past it, so the value
    // isn't read again as an option. That argument is taken as it stands, even when it starts with
    // a dash. False means the arguments have run out.
    auto next = [&](std::string& v) -> bool {
      if (inlineValue) {
        v = value;
        return true;
      }
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after a help request, so a bad option later on still returns its error
      // with help already set.
      out.help = true;
    } else if (arg == "--data") {
      // The second test catches "--data=", where a value is given but is empty.
      if (!next(out.dataPath) || out.dataPath.empty()) return "--data needs a folder";
    } else if (arg == "--content") {
      if (!next(out.contentRoot) || out.contentRoot.empty()) return "--content needs a folder";
    } else if (arg == "--frames") {
      std::string v;
      // Negative counts are refused because -1 is the field's own mark for "not given"; 0 passes
      // and means no limit.
      if (!next(v) || !ParseNumber(v, out.frames) || out.frames < 0)
        return "--frames needs a count (0: no limit)";
    } else if (arg == "--levels") {
      std::string v;
      // A missing value leaves v empty and falls through to the error below. ALL_LEVELS is -1, but
      // "--levels -1" is refused by the sign check, so the word "all" is the one way to get it.
      if (next(v) && v == "all") {
        out.levels = ALL_LEVELS;
      } else if (v.empty() || !ParseNumber(v, out.levels) || out.levels < 0) {
        return "--levels needs a count or \"all\"";
      }
    } else if (arg == "--kill-at-frame") {
      std::string v;
      // 0 is refused because the field uses it for "never"; the same holds for the settlement
      // count below.
      if (!next(v) || !ParseNumber(v, out.killAtFrame) || out.killAtFrame < 1)
        return "--kill-at-frame needs a frame number (1 or more)";
    } else if (arg == "--kill-in-settlement") {
      std::string v;
      if (!next(v) || !ParseNumber(v, out.killInSettlement) || out.killInSettlement < 1)
        return "--kill-in-settlement needs a frame count (1 or more)";
    } else if (arg == "--level") {
      std::string v;
      if (!next(v) || !ParseNumber(v, out.firstLevel) || out.firstLevel < 1) return "--level needs a level id (1 or more)";
    } else if (arg == "--aim-error") {
      std::string v;
      // Written as !(x >= 0) because from_chars also reads "nan", and a NaN fails every ordered
      // comparison: a plain x < 0 would let it through. "inf" is stopped by the upper bound.
      if (!next(v) || !ParseNumber(v, out.aimError) || !(out.aimError >= 0.0) || out.aimError > 1000.0)
        return "--aim-error needs a distance in pixels (0 to 1000)";
    } else if (arg == "--seed") {
      std::string v;
      // Read into a local first, so the optional is filled only by a good number. Seed 0 is a real
      // seed and differs from no seed at all. A minus sign fails in from_chars, as the type is
      // unsigned.
      std::uint64_t s = 0;
      if (!next(v) || !ParseNumber(v, s)) return "--seed needs a non-negative integer";
      out.seed = s;
    } else if (arg == "--set" || arg.rfind("--set=", 0) == 0) {
      std::string kv;
      if (arg == "--set") {
        if (!next(kv)) return "--set needs key=value";
      } else {
        // 6 is the length of "--set=", so "--set=a=1" leaves "a=1".
        kv = arg.substr(6);
      }
      auto eq = kv.find('=');
      // The key must not be empty, but the value may be: "a=" passes and "=1" does not. The pair
      // is stored whole, and later '=' signs belong to the value.
      if (eq == std::string::npos || eq == 0) return "--set needs key=value, got '" + kv + "'";
      out.overrides.push_back(kv);
    } else if (arg == "--window") {
      out.window = true;
    } else if (arg == "--mouse") {
      out.mouse = true;
    } else if (arg == "--screenshot") {
      if (!next(out.screenshot) || out.screenshot.empty()) return "--screenshot needs a file";
    } else if (arg == "--gallery") {
      if (!next(out.gallery) || out.gallery.empty()) return "--gallery needs a folder";
    } else if (arg == "--log-level") {
      if (!next(out.logLevel)) return "--log-level needs info, warning, error, exception or none";
      // An empty logLevel in the struct means the option was not given; "--log-level=" is refused
      // here because the empty text is not in the list.
      if (out.logLevel != "info" && out.logLevel != "warning" && out.logLevel != "error" &&
          out.logLevel != "exception" && out.logLevel != "none") {
        return "--log-level needs info, warning, error, exception or none";
      }
    } else {
      return "unknown option '" + arg + "'";
    }
  }
  return {};
}

std::string CommandLine::Usage() {
  // The defaults are typed into the text, among them the 600 frames of DEFAULT_FRAME_LIMIT, so a
  // change to that constant has to be made here as well.
  return "usage: boltmere [options]\n"
         "Runs Boltmere on a content root, starting at the splash scene: headless, or in a\n"
         "window with --window.\n"
         "\n"
         "options:\n"
         "  --help               show this text\n"
         "  --data DIR           persistent data folder (default: $XDG_DATA_HOME/boltmere,\n"
         "                       else ~/.local/share/boltmere)\n"
         "  --content DIR        content root (default: the folder \"content\" beside the executable)\n"
         "  --frames N           stop after N frames; 0: run until the game quits (default 600,\n"
         "                       no limit with --levels)\n"
         "  --levels N|all       play N levels with the autoplayer (all: until the last level is\n"
         "                       passed), one line per shot and per level, a summary table and\n"
         "                       the saved state's hash; N counts levels played, a lost level\n"
         "                       played again counts again; exit code 3 when they were not\n"
         "                       played to their end or a level was lost 6 times in a row (a lost\n"
         "                       level is played again twice in a row, then gone on from)\n"
         "  --level ID           with --levels: begin with level ID, picked as on the level map\n"
         "                       (default: the saved game's next level)\n"
         "  --aim-error PX       with --levels: each shot is laid up to PX pixels off its target's\n"
         "                       centre, where the seed says, so some shots miss and some levels\n"
         "                       are lost (default 0: every shot on the centre)\n"
         "  --kill-at-frame N    end the process abruptly (SIGKILL) after frame N, as a crash or a\n"
         "                       kill would end it (restart tests)\n"
         "  --kill-in-settlement N  with --levels: the same, N frames into the first settlement\n"
         "                       (from the statement to the next level) the run reaches\n"
         "  --seed S             fix the random seed of the run (the same seed plays the same shots)\n"
         "  --set key=value      override a setting (repeatable; value is JSON or text)\n"
         "  --log-level LEVEL    info, warning, error, exception or none (default info)\n"
         "  --window             show the game in a window (SDL2, OpenGL 3.3) with sound; the mouse\n"
         "                       is the touch input (without --levels); without a display the run\n"
         "                       goes on headless with a warning\n"
         "  --mouse              with --window and --levels: the autoplayer's touches reach the\n"
         "                       game as mouse events pushed into the window, aimed at the\n"
         "                       window's mouse sensitivity (setting window.mouseSensitivity)\n"
         "  --screenshot FILE    with --window: write the window's last frame (after --frames N,\n"
         "                       or at quit) to FILE as a binary PPM\n"
         "  --gallery DIR        with --window and --levels: a picture (PPM) and its facts of each\n"
         "                       screen met on the road, kept once, in DIR; only those frames are\n"
         "                       drawn\n";
}

}  // namespace boltmere
