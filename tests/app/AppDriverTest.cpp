#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppDriver.h"
#include "game/data/TableData.h"
#include "game/data/TableSource.h"
#include "RunBoltmere.h"

namespace fs = std::filesystem;

namespace {

using apptest::RunBoltmere;
using apptest::RunResult;

// Every shot line of a counted-shot level shows the battle's score on the score HUD too
// ("score 20; the HUD shows \"20/40\""); returns the number of shot lines checked.
int ExpectHudFollowsScore(const std::string& out) {
  int checked = 0;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) {
    const std::size_t at = l.find(", score ");
    if (l.find(" shot ") == std::string::npos || at == std::string::npos) continue;
    const std::string score = l.substr(at + 8, l.find(';', at) - (at + 8));
    EXPECT_NE(l.find("; the HUD shows \"" + score + "/"), std::string::npos) << l;
    // One score on screen: the battle root's own bar used to stand at "0/<top>" over the HUD's.
    EXPECT_NE(l.find("\" (1 on screen)"), std::string::npos) << l;
    ++checked;
  }
  return checked;
}

}  // namespace

TEST(AppDriver, HelpListsTheOptions) {
  RunResult r = RunBoltmere("--help");
  EXPECT_EQ(r.code, 0);
  for (const char* opt : {"--data", "--content", "--frames", "--levels", "--level", "--seed", "--set", "--log-level"}) {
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

// The start-up as a player sees it on the shipped content: the package is unpacked, the
// tables read, the splash shows its button, the autoplayer (asked for a level) presses it
// through the input source, "ENTER_LEVEL" 1 goes out, the loading screen fades in, level 1's
// battlefield loads and the menu overlay shows over it. A second run in the same data folder
// copies nothing, and without --levels nothing presses the button: it waits for the player.
TEST(AppDriver, StartsUpToTheFirstLevelAndInstallsOnce) {
  fs::path data = fs::temp_directory_path() / ("boltmere-start-" + std::to_string(::getpid()));
  fs::remove_all(data);
  const std::string args = "--content " + std::string(BOLTMERE_CONTENT_DIR) + " --data " + data.string();
  RunResult first = RunBoltmere(args + " --levels 1");
  EXPECT_EQ(first.code, 0) << first.err;
  std::size_t at = 0;
  for (const char* line : {"packaged data unpacked", "Start-up: tables read", "the enter button is ready",
                           "ENTER_LEVEL 1", "the loading screen fades in", "level 1 loaded",
                           "the menu shows over level 1"}) {
    const std::size_t found = first.err.find(line, at);
    EXPECT_NE(found, std::string::npos) << line << "\n" << first.err;
    if (found != std::string::npos) at = found;
  }
  EXPECT_NE(first.out.find("tapping LoadingPanel_EN(Clone)/SplashCanvas/SureButton"), std::string::npos)
      << first.out;
  EXPECT_TRUE(fs::exists(data / "ReadWritePath/Config/TableData.bin"));

  RunResult second = RunBoltmere(args + " --frames 400");
  EXPECT_EQ(second.code, 0) << second.err;
  EXPECT_NE(second.err.find("nothing copied"), std::string::npos) << second.err;
  EXPECT_EQ(second.err.find("packaged data unpacked"), std::string::npos) << second.err;
  EXPECT_NE(second.err.find("the enter button is ready"), std::string::npos) << second.err;
  EXPECT_EQ(second.err.find("ENTER_LEVEL"), std::string::npos) << second.err;
  EXPECT_EQ(second.out.find("tapping"), std::string::npos) << second.out;
  fs::remove_all(data);
}

namespace {

// The shipped table file with the GameConfig table emptied (the shooting presets' row removed).
std::vector<std::uint8_t> TablesWithoutPresets(const fs::path& scratch) {
  fs::copy(fs::path(BOLTMERE_SOURCE_DIR) / "content" / "tables", scratch, fs::copy_options::recursive);
  std::ofstream(scratch / "GameConfig.json", std::ios::trunc) << "[]";
  kelvo::TableData tables;
  std::vector<std::string> errors;
  EXPECT_TRUE(kelvo::TableSource::ReadFolder(scratch.string(), tables, errors)) << (errors.empty() ? "" : errors[0]);
  return tables.WriteFile();
}

}  // namespace

// A damaged package or table file, or tables without the shooting presets' row, stop the
// start-up on the copy-error screen, say why and end with exit code 1 at the frame limit;
// nothing claims the install finished and no level is entered.
TEST(AppDriver, DamagedPackageOrTableShowsTheCopyErrorScreen) {
  const fs::path base = fs::temp_directory_path() / ("boltmere-damaged-" + std::to_string(::getpid()));
  struct Case {
    const char* name;
    const char* why;
    void (*damage)(const fs::path& content);
    // After a good run has installed this version: what goes wrong in the data folder.
    void (*afterInstall)(const fs::path& base, const fs::path& data);
  };
  const Case cases[] = {
      {"truncated zip", "did not unpack",
       [](const fs::path& content) { fs::resize_file(content / "ReadWritePath.zip", 3000); }, nullptr},
      {"missing table file", "TableData.bin", nullptr,
       [](const fs::path&, const fs::path& data) { fs::remove(data / "ReadWritePath/Config/TableData.bin"); }},
      {"no shooting presets row", "GameConfig row 1 is missing", nullptr,
       [](const fs::path& base, const fs::path& data) {
         const std::vector<std::uint8_t> bytes = TablesWithoutPresets(base / "tables");
         std::ofstream(data / "ReadWritePath/Config/TableData.bin", std::ios::binary | std::ios::trunc)
             .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(base);
    const fs::path content = base / "content", data = base / "data";
    fs::create_directories(base);
    fs::copy(BOLTMERE_CONTENT_DIR, content, fs::copy_options::recursive);
    if (c.damage) c.damage(content);
    if (c.afterInstall) {
      RunResult install =
          RunBoltmere("--content " + content.string() + " --data " + data.string() + " --frames 30");
      ASSERT_EQ(install.code, 0) << install.err;
      c.afterInstall(base, data);
    }
    RunResult r = RunBoltmere("--content " + content.string() + " --data " + data.string() + " --frames 60");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("UnPack/RoomIsFullRoot"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("ENTER_LEVEL"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("the enter button is ready"), std::string::npos) << r.err;  // no "startup", no "cred"
  }
  fs::remove_all(base);
}

// `--levels 1` from a fresh data folder: the run enters level 1 and the autoplayer plays it to
// its end (exit 0): its aimed shots strike the shipped ring and score, and the level ends with
// a medal; a second run with the same seed prints the same autoplayer lines.
TEST(AppDriver, LevelsRunEndsByItselfAndRepeatsWithTheSeed) {
  std::vector<std::string> played;
  for (int run = 0; run < 2; ++run) {
    const fs::path data = fs::temp_directory_path() / ("boltmere-levels-" + std::to_string(::getpid()));
    fs::remove_all(data);
    RunResult r = RunBoltmere("--content " + std::string(BOLTMERE_CONTENT_DIR) + " --data " + data.string() +
                              " --levels 1 --seed 7 --frames 6000");
    fs::remove_all(data);
    std::string lines;
    std::istringstream in(r.out);
    for (std::string l; std::getline(in, l);) {
      if (l.rfind("autoplayer: level", 0) != 0 && l.rfind("autoplayer: played", 0) != 0) continue;
      // The frame count of a level may differ by a frame or two when background loads finish
      // on another frame; the shots and the result must not.
      if (auto at = l.find(" frames"); at != std::string::npos && l.find("done:") != std::string::npos)
        l = l.substr(0, l.rfind(", ", at));
      lines += l + "\n";
    }
    EXPECT_NE(r.err.find("level 1 loaded"), std::string::npos) << r.err;
    EXPECT_NE(lines.find("autoplayer: level 1: the battle is loaded; starting play"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("stopped by the frame limit"), std::string::npos) << r.out;
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(lines.find("autoplayer: level 1 shot 1: target 101 hit +"), std::string::npos) << r.out;
    EXPECT_NE(lines.find("autoplayer: level 1 done: score "), std::string::npos) << r.out;
    EXPECT_EQ(lines.find("medal fail"), std::string::npos) << r.out;
    EXPECT_EQ(lines.find("the aim did not settle"), std::string::npos) << r.out;
    EXPECT_NE(lines.find("autoplayer: played 1 level"), std::string::npos) << r.out;
    EXPECT_GT(ExpectHudFollowsScore(r.out), 0) << r.out;
    played.push_back(lines);
  }
  EXPECT_EQ(played[0], played[1]);
}

// `--level 5`: once the game's own first battle is set up the autoplayer picks level 5 as the
// level map does, and plays that two-round shotgun level: each spread breaks the plates it
// passes through, and the second round's plates score too.
TEST(AppDriver, LevelOptionPlaysThePickedShotgunLevel) {
  const fs::path data = fs::temp_directory_path() / ("boltmere-level5-" + std::to_string(::getpid()));
  fs::remove_all(data);
  RunResult r = RunBoltmere("--content " + std::string(BOLTMERE_CONTENT_DIR) + " --data " + data.string() +
                            " --levels 1 --level 5 --seed 7 --frames 6000");
  fs::remove_all(data);
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("autoplayer: the game entered level 1; picking level 5"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("autoplayer: level 5 shot 1: target 50"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("autoplayer: level 5 done: score "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(", medal crown, "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("autoplayer: level 1 done"), std::string::npos) << r.out;
  EXPECT_GT(ExpectHudFollowsScore(r.out), 0) << r.out;
}

// The timed levels 8 and 47 (dropping plates): the timer HUD's clock runs down from 00:30 over
// the shots (two shots may fall in one second; a shot before the countdown has ended shows the
// full 00:30); each ends when its settlement opens, the time up or its targets gone, and the
// hits' coins win it.
TEST(AppDriver, TimedLevelsShowTheirClockAtEveryShot) {
  for (int level : {8, 47}) {
    SCOPED_TRACE(level);
    const std::string id = std::to_string(level);
    const fs::path data = fs::temp_directory_path() / ("boltmere-timed-" + std::to_string(::getpid()));
    fs::remove_all(data);
    RunResult r = RunBoltmere("--content " + std::string(BOLTMERE_CONTENT_DIR) + " --data " + data.string() +
                              " --levels 1 --level " + id + " --seed 7 --frames 8000");
    fs::remove_all(data);
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    std::vector<int> clock;
    std::istringstream in(r.out);
    for (std::string l; std::getline(in, l);) {
      const std::size_t at = l.find("; the HUD shows \"00:");
      if (l.rfind("autoplayer: level " + id + " shot ", 0) == 0 && at != std::string::npos)
        clock.push_back(std::stoi(l.substr(at + 20, 2)));
    }
    ASSERT_GE(clock.size(), 1u) << r.out;
    // One clock on screen: the battle scene's own time bar used to run beside the HUD's.
    std::istringstream again(r.out);
    for (std::string l; std::getline(again, l);)
      if (l.find("; the HUD shows \"00:") != std::string::npos) {
        EXPECT_NE(l.find("\" (1 on screen)"), std::string::npos) << l;
      }
    for (std::size_t k = 0; k < clock.size(); ++k) {
      EXPECT_LE(clock[k], 30) << r.out;
      if (k > 0) {
        EXPECT_LE(clock[k], clock[k - 1]) << r.out;
      }
    }
    EXPECT_LT(clock.back(), 30) << r.out;  // it runs
    EXPECT_NE(r.out.find("autoplayer: level " + id + " done: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("kind timed"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(", passed, "), std::string::npos) << r.out;
  }
}

// The shipped levels of the physics props and the special targets, each picked by its id and
// played by the autoplayer's shots: the shots strike (stacks open, props break and blast,
// bottles land, movers carry their ring, the woman, the hive, fruit, crates, dropping plates,
// the bomb and the gunman react) and the level ends with a medal.
TEST(AppDriver, PropAndSpecialTargetLevelsPlayToAMedal) {
  for (int level : {32, 33, 34, 36, 37, 38, 40, 41, 44, 45, 46, 48, 49}) {
    SCOPED_TRACE(level);
    const fs::path data = fs::temp_directory_path() / ("boltmere-special-" + std::to_string(::getpid()));
    fs::remove_all(data);
    const std::string id = std::to_string(level);
    RunResult r = RunBoltmere("--content " + std::string(BOLTMERE_CONTENT_DIR) + " --data " + data.string() +
                              " --levels 1 --level " + id + " --seed 7 --frames 8000");
    fs::remove_all(data);
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("autoplayer: level " + id + " shot "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" hit +"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("autoplayer: level " + id + " done: score "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("medal fail"), std::string::npos) << r.out;
  }
}

// Level 7 is a due level of the rating prompt: the menu's start opens it, its later button
// closes it, and start goes on to the roller.
TEST(AppDriver, StartOnADueLevelOpensTheRatingPrompt) {
  const fs::path data = fs::temp_directory_path() / ("boltmere-level7-" + std::to_string(::getpid()));
  fs::remove_all(data);
  RunResult r = RunBoltmere("--content " + std::string(BOLTMERE_CONTENT_DIR) + " --data " + data.string() +
                            " --levels 1 --level 7 --seed 7 --frames 6000");
  fs::remove_all(data);
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  const std::size_t prompt = r.out.find("autoplayer: menu: start opens the rating prompt; tapping later");
  const std::size_t roller = r.out.find("autoplayer: menu: start asks for the roller (tag 5)");
  ASSERT_NE(prompt, std::string::npos) << r.out;
  ASSERT_NE(roller, std::string::npos) << r.out;
  EXPECT_LT(prompt, roller);
  EXPECT_NE(r.out.find("autoplayer: level 7 done: score "), std::string::npos) << r.out;
}

// Before level 1's play, the autoplayer walks the main menu over the field as a player would,
// by taps and what the screen shows: the menu comes with the field loaded (no wait tip); it
// shows the fresh save's coins; settings open without changing the mute state, the music
// switch mutes the held music and unmutes it again; settings close; start opens the roller,
// and its Sure starts play.
TEST(AppDriver, LevelsRunToursTheMainMenuFirst) {
  const fs::path data = fs::temp_directory_path() / ("boltmere-tour-" + std::to_string(::getpid()));
  fs::remove_all(data);
  RunResult r = RunBoltmere("--content " + std::string(BOLTMERE_CONTENT_DIR) + " --data " + data.string() +
                            " --levels 1 --seed 7 --frames 6000");
  fs::remove_all(data);
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  std::vector<std::string> menu;
  std::istringstream in(r.out);
  for (std::string l; std::getline(in, l);)
    if (l.rfind("autoplayer: menu: ", 0) == 0) menu.push_back(l.substr(18));
  const std::vector<std::string> expected = {
      "the menu showed with the field loaded; start's \"Please Wait\" cannot come up",
      "the main menu shows 0 coins",
      "settings open: music mute off, effects mute off; held: music audible, effects audible",
      "music mute switched on; held: music muted, effects audible",
      "music mute switched back off; held: music audible, effects audible",
      "settings closed",
      "tapping start",
      "the roller opens (tag 5); tapping its Sure",
      "the roller closed; play starts",
  };
  EXPECT_EQ(menu, expected) << r.out;
  // The tour comes first, then play.
  EXPECT_LT(r.out.find("autoplayer: menu: the roller closed; play starts"),
            r.out.find("autoplayer: level 1: the battle is loaded; starting play"))
      << r.out;
}
