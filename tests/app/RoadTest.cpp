// The level road through the real executable: a run repeated with one seed leaves the same
// saved state (the same lines and state hash), and runs killed mid-level and started again in
// the same data folder lose nothing that was saved.
#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "RunBoltmere.h"
#include "app/RunState.h"
#include "game/core/kelvo/Utils.h"
#include "game/data/SaveManager.h"
#include "support/LoopbackServer.h"

namespace fs = std::filesystem;
using apptest::RunBoltmere;
using apptest::RunResult;

namespace {

std::string Content() { return std::string(BOLTMERE_CONTENT_DIR); }

// The lines a seed fixes: per shot, per level (without its frame count, which may differ by a
// frame when a background load ends a frame later), the summary's level rows, the state hash.
std::string SeededLines(const std::string& out) {
  std::string lines;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("autoplayer: level", 0) != 0 && l.rfind("autoplayer: state hash", 0) != 0) continue;
    if (auto at = l.find(" frames"); at != std::string::npos && l.find(" done: ") != std::string::npos)
      l = l.substr(0, l.rfind(", ", at));
    lines += l + "\n";
  }
  return lines;
}

// Plays `levels` levels from `first` on a fresh data folder (removed afterwards).
RunResult PlayFrom(int first, int levels, int seed, const std::string& tag) {
  const fs::path data = fs::temp_directory_path() / ("boltmere-" + tag + "-" + std::to_string(::getpid()));
  fs::remove_all(data);
  RunResult r = RunBoltmere("--content " + Content() + " --data " + data.string() + " --levels " + std::to_string(levels) +
                            " --level " + std::to_string(first) + " --seed " + std::to_string(seed) + " --log-level error");
  fs::remove_all(data);
  return r;
}

// The preferences a run leaves ("playerprefs.json"): the start count and the queued events.
struct SavedPrefs {
  bool found = false;
  int startups = 0;
  std::multiset<std::string> events;
};

// A preferences file holding queued events for the game-management server: their data says
// whether the test's server takes ("take-N") or refuses ("keep-N") them.
void SeedEventQueue(const fs::path& data, int lines) {
  std::string queue;
  for (int i = 0; i < lines; ++i)
    queue.append("\n").append(std::to_string(1000 + i)).append("&5&").append(i % 2 ? "take-" : "keep-").append(std::to_string(i));
  fs::create_directories(data);
  std::ofstream(data / "playerprefs.json")
      << nlohmann::json{{"version", 1}, {"ints", nlohmann::json::object()}, {"floats", nlohmann::json::object()},
                        {"strings", {{"RESEND_EVTS_KEY", queue}}}}
             .dump();
}

SavedPrefs ReadPrefs(const fs::path& data) {
  SavedPrefs p;
  std::ifstream in(data / "playerprefs.json");
  if (!in) return p;
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object()) return p;
  p.found = true;
  p.startups = j.value("ints", nlohmann::json::object()).value("APP_STARTUP_COUNT", 0);
  std::istringstream lines(j.value("strings", nlohmann::json::object()).value("RESEND_EVTS_KEY", std::string()));
  for (std::string l; std::getline(lines, l);)
    if (!l.empty()) p.events.insert(l);
  return p;
}

int PhaseValue(const std::string& name) {
  const char* const names[] = {"none", "fail", "copper", "silver", "gold", "crown"};
  for (int i = 0; i < 6; ++i)
    if (name == names[i]) return i;
  return -1;
}

}  // namespace

// Three levels from a fresh data folder, twice with seed 11: each run plays them to their end
// and settles them (a line per level, the summary table, the state hash last), and both
// runs print the same lines and the same hash of the saved state.
TEST(Road, ThreeLevelsTwiceWithOneSeedLeaveOneStateHash) {
  std::vector<std::string> runs, hashes;
  for (int run = 0; run < 2; ++run) {
    const fs::path data = fs::temp_directory_path() / ("boltmere-road3-" + std::to_string(::getpid()));
    fs::remove_all(data);
    RunResult r = RunBoltmere("--content " + Content() + " --data " + data.string() + " --levels 3 --seed 11 --log-level error");
    const boltmere::SavedProgress saved = boltmere::ReadSavedProgress(data.string());
    fs::remove_all(data);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    for (const char* level : {"1", "2", "3"})
      EXPECT_NE(r.out.find(std::string("autoplayer: level ") + level + " done: score "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("level  weapon"), std::string::npos) << r.out;  // the summary table
    const std::string hashLine = "autoplayer: state hash ";
    const std::size_t at = r.out.rfind(hashLine);
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find('\n', at), r.out.size() - 1) << "the hash is not the last line:\n" << r.out;
    hashes.push_back(r.out.substr(at + hashLine.size(), 16));
    EXPECT_EQ(hashes.back(), boltmere::StateHash(saved));
    // The settlement's level-end saved what the levels won.
    EXPECT_EQ(saved.MaxLevel(), 3) << r.out;
    EXPECT_EQ(saved.Medals().size(), 3u) << r.out;
    runs.push_back(SeededLines(r.out));
  }
  EXPECT_EQ(hashes[0], hashes[1]);
  EXPECT_EQ(runs[0], runs[1]);
}

// A level played right after another is settled on its own result: the road used to leave a
// level at its match end, before the level's result was stored, and never took the result in
// (the level end's `changeParam`), so the next level read the one before's result (level 15
// after 14: "score 10, medal fail" in 3 of its 5 shots), and the earlier level's late match end
// fell into the next battle (level 25 after 24: the rig stayed Loosing with its input off).
TEST(Road, TheLevelAfterAnotherIsSettledOnItsOwnResult) {
  for (const auto& [first, second] : {std::pair{14, 15}, std::pair{24, 25}}) {
    SCOPED_TRACE(second);
    const RunResult r = PlayFrom(first, 2, 7, "pair");
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    // The score of its last shot line and its done line.
    const std::string id = std::to_string(second);
    int lastShot = -1;
    std::string done;
    std::istringstream in(r.out);
    for (std::string l; std::getline(in, l);) {
      if (l.rfind("autoplayer: level " + id + " shot ", 0) == 0 && l.find(", score ") != std::string::npos)
        lastShot = std::stoi(l.substr(l.find(", score ") + 8));
      if (l.rfind("autoplayer: level " + id + " done: score ", 0) == 0) done = l;
    }
    ASSERT_FALSE(done.empty()) << r.out;
    ASSERT_GE(lastShot, 0) << r.out;
    // Its own score: at least what its last shot line showed (a counted level's result may
    // add a bonus); its medal is its own too (level 25's wind may cost it the copper).
    EXPECT_GE(std::stoi(done.substr(done.find("score ") + 6)), lastShot) << done;
  }
}

// Level 28's battlefield is an asset bundle, delivered in the packaged data and installed by
// the first start (nothing is copied here). From a fresh data folder level 27 and then 28
// play, 28 on its own field; a save with level 27 passed restarts into level 28, also from a
// data folder installed by a build whose package had no bundles. No run logs an error.
TEST(Road, Level28PlaysOnItsBundleFieldFromTheInstalledPackage) {
  const std::string field = "level 28 loaded; battlefield \"Bake_Dust2@DemoField\"";
  auto expectClean = [](const RunResult& r) {
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
  };
  const fs::path data = fs::temp_directory_path() / ("boltmere-field28-" + std::to_string(::getpid()));
  const std::string base = "--content " + Content() + " --data " + data.string() + " --seed 1";
  fs::remove_all(data);
  RunResult both = RunBoltmere(base + " --level 27 --levels 2");
  expectClean(both);
  EXPECT_NE(both.out.find("autoplayer: level 27 done: "), std::string::npos) << both.out;
  EXPECT_NE(both.out.find("autoplayer: level 28 done: "), std::string::npos) << both.out;
  EXPECT_NE(both.err.find(field), std::string::npos) << both.err;

  fs::remove_all(data);
  RunResult first = RunBoltmere(base + " --level 27 --levels 1");
  expectClean(first);
  ASSERT_EQ(boltmere::ReadSavedProgress(data.string()).MaxLevel(), 27) << first.out;
  fs::remove_all(data / "BG");  // as the install of a package without bundles left it
  fs::remove_all(data / "Prefabs");
  RunResult again = RunBoltmere(base + " --levels 1");
  const boltmere::SavedProgress saved = boltmere::ReadSavedProgress(data.string());
  fs::remove_all(data);
  expectClean(again);
  EXPECT_NE(again.err.find("not in the data folder (installed by an older build); installing again"),
            std::string::npos)
      << again.err;
  EXPECT_NE(again.err.find("ENTER_LEVEL 28"), std::string::npos) << again.err;
  EXPECT_NE(again.err.find(field), std::string::npos) << again.err;
  EXPECT_NE(again.out.find("autoplayer: level 28 done: "), std::string::npos) << again.out;
  EXPECT_EQ(saved.MaxLevel(), 28) << again.out;
}

// The weapon-screen visit on the road: from a save with level 20 passed (the rifle it grants
// is in use) and coins for a step, the run opens the weapon screen from the main menu before
// its second level, pays one strengthen step, equips the other owned rifle (left of the one
// in use on the list), and the next rifle level is fired with it; the save keeps both.
TEST(Road, WeaponVisitStrengthensAndEquipsTheOtherRifle) {
  const fs::path data = fs::temp_directory_path() / ("boltmere-equip-" + std::to_string(::getpid()));
  fs::remove_all(data);
  const std::string base = "--content " + Content() + " --data " + data.string() + " --seed 5 --log-level error";
  RunResult first = RunBoltmere(base + " --level 20 --levels 1");
  ASSERT_EQ(first.code, 0) << first.out << first.err;
  {
    kelvo::SaveManager save((data / kelvo::SaveManager::FilePath).string());
    ASSERT_EQ(save.playerConfig.weaponsInUse[0], 7) << first.out;  // level 20's rifle
    save.playerConfig.dollars = 3000;
    ASSERT_TRUE(save.FileSync());
  }
  // Level 21 (a shotgun level), then the visit, then level 22 (a rifle level).
  RunResult r = RunBoltmere(base + " --level 21 --levels 2");
  const boltmere::SavedProgress saved = boltmere::ReadSavedProgress(data.string());
  fs::remove_all(data);
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const std::size_t step = r.out.find("autoplayer: menu: strengthening Falcon for ");
  const std::size_t equip = r.out.find("autoplayer: menu: equipping Ranger");
  const std::size_t level22 = r.out.find("autoplayer: level 22 done: ");
  ASSERT_NE(step, std::string::npos) << r.out;
  ASSERT_NE(equip, std::string::npos) << r.out;
  ASSERT_NE(level22, std::string::npos) << r.out;
  EXPECT_LT(step, equip);
  EXPECT_LT(equip, level22);
  EXPECT_NE(r.out.find("weapon Ranger (rifle)", level22), std::string::npos) << r.out.substr(level22);
  EXPECT_EQ(saved.player.weaponsInUse.at(0), 1);
  EXPECT_TRUE(saved.Weapons().at(7));
  EXPECT_NE(r.out.find("autoplayer: menu: strengthened; coins ", step), std::string::npos) << r.out;
}

// The windy levels blow the shot off the line of aim: the autoplayer aims off into the wind the
// HUD shows, so each shot takes the ring's centre (+10) and the level its crown. Aimed at the
// centre itself, level 25's shots scored 8, 6 or missed (silver or copper). Four hits reach
// the gold (40); the bullet left flies to the crown: 40 + 10.
TEST(Road, WindyLevelsAreShotIntoTheWind) {
  for (const int level : {18, 25}) {
    SCOPED_TRACE(level);
    const RunResult r = PlayFrom(level, 1, 3, "wind");
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    const std::string id = std::to_string(level);
    int shots = 0;
    std::istringstream in(r.out);
    for (std::string l; std::getline(in, l);) {
      if (l.rfind("autoplayer: level " + id + " shot ", 0) != 0 || l.find(": target ") == std::string::npos) continue;
      ++shots;
      EXPECT_NE(l.find(" hit +10,"), std::string::npos) << l;
    }
    EXPECT_GT(shots, 0) << r.out;
    EXPECT_NE(r.out.find("autoplayer: level " + id + " done: score 50, medal crown, 4 shots"), std::string::npos) << r.out;
  }
}

// The roller is spun as a player spins it: the free spin of level 13 and, on level 26, a spin
// paid by its interstitial, which the ad pacing component has preloaded (without it in the
// splash scene no interstitial ever loaded, and the paid spin always ended on "PLEASE RETRY IT
// LATER"). The battle that follows uses the prize: the trial weapon is fired and the weapon in
// use before is back after the level; a coin multiplier pays on the timed level's coins too (it
// used to pay nothing there). The save keeps the owned rifle in use.
TEST(Road, RollerSpinsAndTheNextBattleUsesThePrize) {
  struct Case {
    int first, spun;
    const char* how;
  };
  for (const Case& c : {Case{12, 13, "the free spin"}, Case{25, 26, "a spin paid by an interstitial ad"}}) {
    SCOPED_TRACE(c.spun);
    const fs::path data = fs::temp_directory_path() / ("boltmere-roller-" + std::to_string(::getpid()));
    fs::remove_all(data);
    const RunResult r = RunBoltmere("--content " + Content() + " --data " + data.string() + " --level " +
                                    std::to_string(c.first) + " --levels 2 --seed 3 --log-level error");
    const boltmere::SavedProgress saved = boltmere::ReadSavedProgress(data.string());
    fs::remove_all(data);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    const std::string id = std::to_string(c.spun);
    EXPECT_NE(r.out.find("autoplayer: menu: the roller opens (tag 5) on level " + id + "; tapping its reel (" + c.how + ")"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("autoplayer: menu: the reel stops on "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("the spin's ad gave nothing"), std::string::npos) << r.out;
    const std::size_t gave = r.out.find("autoplayer: level " + id + ": the roller gave ");
    ASSERT_NE(gave, std::string::npos) << r.out;
    const std::string line = r.out.substr(gave, r.out.find('\n', gave) - gave);
    if (line.find(" coins; ") != std::string::npos) {
      const int times = line[line.find("gave x") + 6] - '0';
      EXPECT_NE(line.find("the battle paid its coins x" + std::to_string(times) + " (+"), std::string::npos) << line;
      // The timed level 26 paid 45 coins with no multiplier.
      if (c.spun == 26) {
        EXPECT_NE(line.find("(+" + std::to_string(45 * times) + ")"), std::string::npos) << line;
      }
    } else {
      EXPECT_NE(line.find("; the battle fired it; Ranger is in use again"), std::string::npos) << line;
    }
    EXPECT_EQ(saved.player.weaponsInUse.at(0), 1);  // Ranger, the rifle owned from the start
  }
}

// The bomb level and the timed plate level play to their end. Level 48 used to hold its ring in
// a second wave, which a rifle never starts (only a shotgun's refill does): the ring stayed
// hidden, four shots went under it and the level ended with silver; now three hits reach the
// gold (30) and the two bullets left fly to the crown. Level 47 held its plates in
// one wave: shooting one dropped the others, which land unpaid on a timed level, and a timed
// level of one wave is not ended by clearing it, so 5 coins were paid and the clock ran out
// with nothing left; later waves of a shotgun level need targets the shot passes through, as
// their zones are switched on only while it flies.
TEST(Road, BombAndPlateLevelsPlayToTheirEnd) {
  struct Case {
    int level;
    const char* done;  // the start of its done line
    int coins;         // paid by the level
  } cases[] = {{48, "score 60, medal gold, 3 shots", 272}, {47, "score 0, medal gold,", 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const RunResult r = PlayFrom(c.level, 1, 1, "bombplate");
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    const std::string id = std::to_string(c.level);
    std::string done;
    std::istringstream in(r.out);
    for (std::string l; std::getline(in, l);) {
      if (l.rfind("autoplayer: level " + id + " shot ", 0) == 0 && l.find(": target ") != std::string::npos) {
        EXPECT_NE(l.find(" hit +"), std::string::npos) << l;
      }
      if (l.rfind("autoplayer: level " + id + " done: ", 0) == 0) done = l;
    }
    ASSERT_FALSE(done.empty()) << r.out;
    EXPECT_NE(done.find(std::string("done: ") + c.done), std::string::npos) << done;
    EXPECT_NE(done.find("(+" + std::to_string(c.coins) + ")"), std::string::npos) << done;
    // Ended by its last target, well before a 30 s clock (1800 frames) would end it.
    const std::size_t at = done.rfind(", ");
    ASSERT_NE(at, std::string::npos);
    EXPECT_LT(std::stoi(done.substr(at + 2)), 1500) << done;
  }
}

// A player who misses: with an aim error of 14 px the seed lays each shot off its target's
// centre, so some shots miss and levels end copper, silver or lost. A lost level is played again
// straight away twice in a row, the next loss goes on (back to its menu), and the run still
// reaches and passes level 49. The out-of-bullets offers are answered in turn: declined, and
// taken with the rewarded ad succeeding (three more shots), failing and never answering (the
// tip, then declined). A timed level's time-out brings up the countdown settlement beside the
// timed statement. Two runs with one seed print the same lines.
TEST(Road, APlayerWhoMissesLosesReplaysAndStillReachesTheLastLevel) {
  std::vector<std::string> runs;
  for (int run = 0; run < 2; ++run) {
    const fs::path data = fs::temp_directory_path() / ("boltmere-aim-" + std::to_string(::getpid()));
    fs::remove_all(data);
    const RunResult r = RunBoltmere("--content " + Content() + " --data " + data.string() +
                                    " --levels all --seed 1 --aim-error 14 --log-level error",
                                    "aim");
    const boltmere::SavedProgress saved = boltmere::ReadSavedProgress(data.string());
    fs::remove_all(data);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
    EXPECT_EQ(saved.MaxLevel(), 49) << r.out;
    for (const char* seen :
         {" miss +0", ", medal copper, ", ", medal silver, ", "autoplayer: level 49 done: ",
          "the statement shows a loss; tapping play again", "the statement shows a loss; tapping go on",
          "out of shots; tapping decline on the offer of more",
          "out of shots; tapping the ad for more shots (the rewarded ad succeeds)",
          "the ad gave more shots; 3 left", "out of shots; tapping the ad for more shots (the rewarded ad fails)",
          "out of shots; tapping the ad for more shots (the rewarded ad never answers)",
          "the ad gave nothing (the tip \"PLEASE RETRY IT LATER\")",
          "the countdown settlement counts up 45 coins",
          // The weapon switch panel opened from the HUD and closed, and the menu's ad-for-weapon
          // screen opened and left, once each.
          ": the weapon switch panel lists ", ": the panel closed; the weapon button is back",
          "autoplayer: menu: the ad-for-weapon screen opens on ", "autoplayer: menu: the ad-for-weapon screen closed"})
      EXPECT_NE(r.out.find(seen), std::string::npos) << seen << "\n" << r.out;
    // A level lost and entered again, without and with its menu.
    EXPECT_NE(r.out.find(" again\n"), std::string::npos) << r.out;
    runs.push_back(SeededLines(r.out));
  }
  EXPECT_EQ(runs[0], runs[1]);
}

// "BATTLE_END" reaches the ad pacing from the level end the road goes through: the highest level
// its rule ran for is stored ("CURR_MAX_LEVEL", from level 3 on).
TEST(Road, WonLevelsReachTheAdPacing) {
  const fs::path data = fs::temp_directory_path() / ("boltmere-pacing-" + std::to_string(::getpid()));
  fs::remove_all(data);
  const RunResult r = RunBoltmere("--content " + Content() + " --data " + data.string() +
                                  " --levels 4 --seed 11 --log-level error", "pacing");
  std::ifstream in(data / "playerprefs.json");
  const nlohmann::json prefs = nlohmann::json::parse(in, nullptr, false);
  fs::remove_all(data);
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  ASSERT_TRUE(prefs.is_object());
  EXPECT_EQ(prefs.value("ints", nlohmann::json::object()).value("CURR_MAX_LEVEL", 0), 4) << prefs.dump();
}

// Runs killed (SIGKILL at a frame drawn from a fixed seed, printed) while they play, each
// started again in the same data folder, which goes on from the saved progress: after every
// kill the saved state still holds every medal, level, coin and weapon saved before; a kill
// never leaves a damaged save. Every other kill falls inside the run's first settlement (a
// number of frames after its statement opened, up to the next level's entry): a level the
// statement showed as passed is saved with its medal and the coins it showed. The preferences
// are saved as the frames change them: each start counts once. Two chains start with events
// queued for a server of the test's that takes half of them and refuses the others: a refused
// event is never lost, only a taken one leaves the queue. Four chains of kills run side by
// side, each in its own folder (begun afresh once past level 20); every 25th start of a chain
// finds its save damaged on purpose, keeps it aside as "VantoData.bin.bad" and starts afresh.
TEST(Road, KilledRunsLoseNothingSaved) {
  constexpr std::uint64_t kSeed = 38038;
  constexpr int kChains = 4, kKillsPerChain = 50;
  // The game's first battle starts within some 300 frames and a level takes some 900 to
  // 1100: kills fall from the menu to the second level. A settlement runs some 250 frames
  // from its statement to the next level's entry.
  constexpr int kFirstFrame = 60, kLastFrame = 2400, kSettlementFrames = 280;
  std::cout << "kill frames drawn with seed " << kSeed << "\n";
  const auto start = std::chrono::steady_clock::now();
  // The game-management server of chains 0 and 1: it takes the events whose data starts with
  // "take" and refuses the others.
  testsupport::LoopbackServer server;
  server.On("*", "/gms2", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_param_value("ed").rfind("take", 0) == 0 ? "OK" : "NO", "text/plain");
  });
  constexpr int kQueued = 40;
  const std::string hostSet = " --set net.hosts.GMS=127.0.0.1:" + std::to_string(server.Port()) + " --set net.schemes.GMS=http";

  struct Chain {
    std::vector<std::string> faults;
    int kills = 0, finished = 0, levelsSaved = 0, passesKilled = 0;
    std::size_t eventsTaken = 0;  // seeded events the server took, over the chain
  };
  std::vector<Chain> chains(kChains);
  std::vector<std::thread> threads;
  for (int c = 0; c < kChains; ++c) {
    threads.emplace_back([c, &chains, &hostSet] {
      Chain& chain = chains[static_cast<std::size_t>(c)];
      const bool withServer = c < 2;
      std::mt19937_64 rng(kSeed + static_cast<std::uint64_t>(c));
      std::uniform_int_distribution<int> frame(kFirstFrame, kLastFrame), settlementFrame(1, kSettlementFrames);
      const fs::path data = fs::temp_directory_path() / ("boltmere-kill-" + std::to_string(::getpid()) + "-" + std::to_string(c));
      boltmere::SavedProgress before;
      SavedPrefs prefsBefore;
      auto afresh = [&] {
        fs::remove_all(data);
        if (withServer) SeedEventQueue(data, kQueued);
        before = boltmere::ReadSavedProgress(data.string());
        prefsBefore = ReadPrefs(data);
      };
      afresh();
      auto fault = [&chain](int k, const std::string& what) {
        chain.faults.push_back("kill " + std::to_string(k) + ": " + what);
      };
      // Until the chain has its kills (a run may play both its levels before its frame comes).
      for (int k = 0; chain.kills < kKillsPerChain && k < 2 * kKillsPerChain; ++k) {
        const bool damage = k > 0 && k % 25 == 0;
        const bool inSettlement = k % 2 == 1;
        const fs::path save = data / "VantoData.bin";
        if (damage) std::ofstream(save, std::ios::trunc) << "{ not a save";
        const int at = inSettlement ? settlementFrame(rng) : frame(rng);
        const std::string kill = inSettlement ? " --kill-in-settlement " + std::to_string(at) : " --kill-at-frame " + std::to_string(at);
        const RunResult r = RunBoltmere("--content " + Content() + " --data " + data.string() + " --levels 2 --seed " +
                                            std::to_string(k) + kill + " --log-level none" + (withServer ? hostSet : ""),
                                        "kill" + std::to_string(c));
        if (r.signal == SIGKILL) {
          ++chain.kills;
        } else if (r.code == 0) {
          ++chain.finished;  // both levels were played before the frame came
        } else {
          fault(k, "the run ended with code " + std::to_string(r.code) + ", signal " + std::to_string(r.signal) +
                       " (" + kill + "):\n" + r.out + r.err);
          prefsBefore = ReadPrefs(data);
          continue;
        }
        std::error_code ec;
        const bool aside = fs::exists(data / "VantoData.bin.bad", ec);
        if (damage != aside) fault(k, damage ? "the damaged save was not kept aside" : "a kill left a damaged save");
        fs::remove(data / "VantoData.bin.bad", ec);
        const boltmere::SavedProgress after = boltmere::ReadSavedProgress(data.string());
        const SavedPrefs prefs = ReadPrefs(data);
        const std::string where = " (" + kill.substr(1) + ")";
        // The preferences: this start counted once; every queued event is still queued.
        if (!prefs.found) {
          fault(k, "no preferences were saved" + where);
        } else {
          if (prefs.startups != prefsBefore.startups + 1)
            fault(k, "the start count went from " + std::to_string(prefsBefore.startups) + " to " +
                         std::to_string(prefs.startups) + where);
          for (const std::string& line : prefsBefore.events) {
            if (prefs.events.count(line) >= prefsBefore.events.count(line)) continue;
            if (line.find("&keep-") != std::string::npos) {
              fault(k, "the refused event \"" + line + "\" was lost" + where);
            } else {
              ++chain.eventsTaken;
            }
          }
        }
        prefsBefore = prefs;
        if (damage) {
          before = after;  // the game started afresh from its defaults
          continue;
        }
        if (after.MaxLevel() < before.MaxLevel()) fault(k, "the highest level went back" + where);
        // Coins go down only when the run paid for a strengthen step on the weapon screen.
        const bool paid = r.out.find("autoplayer: menu: strengthening ") != std::string::npos;
        if (after.Coins() < before.Coins() && !paid) fault(k, "the coins went back" + where);
        const auto medals = after.Medals();
        for (const auto& [level, medal] : before.Medals()) {
          auto it = medals.find(level);
          if (it == medals.end() || it->second < medal) fault(k, "the medal of level " + std::to_string(level) + " was lost" + where);
        }
        const auto weapons = after.Weapons();
        for (const auto& [id, owned] : before.Weapons()) {
          auto it = weapons.find(id);
          if (owned && (it == weapons.end() || !it->second)) fault(k, "weapon " + std::to_string(id) + " was lost" + where);
        }
        // Killed in a settlement that showed a pass: the level, its medal and its coins stay.
        const std::size_t shown = r.out.find(": the settlement shows a pass, medal ");
        if (inSettlement && r.signal == SIGKILL && shown != std::string::npos) {
          const std::size_t lineStart = r.out.rfind('\n', shown) + 1;
          std::istringstream line(r.out.substr(lineStart, r.out.find('\n', shown) - lineStart));
          std::string word, medal;
          int level = 0, coins = 0;
          line >> word >> word >> level;  // "autoplayer: level L:"
          line.ignore(std::numeric_limits<std::streamsize>::max(), ',');
          line >> word >> medal;  // "medal M,"
          medal.pop_back();
          line >> word >> coins;  // "coins C"
          if (PhaseValue(medal) >= 2) {
            ++chain.passesKilled;
            auto it = medals.find(level);
            if (after.MaxLevel() < level) fault(k, "the passed level " + std::to_string(level) + " was not saved" + where);
            if (it == medals.end() || it->second < PhaseValue(medal))
              fault(k, "the " + medal + " medal shown for level " + std::to_string(level) + " was not saved" + where);
            if (after.Coins() < coins)
              fault(k, "the coins shown (" + std::to_string(coins) + ") were not saved: " + std::to_string(after.Coins()) + where);
          }
        }
        chain.levelsSaved = std::max(chain.levelsSaved, after.MaxLevel());
        before = after;
        if (after.MaxLevel() > 20) afresh();
      }
      fs::remove_all(data);
    });
  }
  for (std::thread& t : threads) t.join();
  int kills = 0, levels = 0, passesKilled = 0;
  for (const Chain& chain : chains) {
    for (const std::string& f : chain.faults) ADD_FAILURE() << f;
    kills += chain.kills;
    levels += chain.levelsSaved;
    passesKilled += chain.passesKilled;
  }
  std::cout << kills << " kills (" << passesKilled << " in the settlement of a passed level), " << levels
            << " levels saved over the chains, " << chains[0].eventsTaken << " and " << chains[1].eventsTaken
            << " queued events taken by the server, in "
            << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() << " s\n";
  // 200 kills, and the chains did get on: the checks saw saved progress, passed levels killed
  // in their settlement and queued events.
  EXPECT_EQ(kills, kChains * kKillsPerChain);
  EXPECT_GE(levels, kChains * 2);
  EXPECT_GE(passesKilled, 20);
  EXPECT_GT(chains[0].eventsTaken, 0u);
  EXPECT_GT(chains[1].eventsTaken, 0u);
}

// A road against a game server that fails every request (all hosts of the game-management
// service on it): the log says what failed, and no line of it shows the player's user id,
// advertising id or Android-id MD5, which go into the request URLs. The third start signs up
// (the start count it reads is the one the second start stored).
TEST(Road, AgainstAFailingServerTheLogShowsNoPlayerIds) {
  testsupport::LoopbackServer server;
  for (const char* path : {"/geo.php", "/signup.php", "/gms2", "/bmadimp", "/dt"}) server.Reply("GET", path, 500, "down");
  const fs::path data = fs::temp_directory_path() / ("boltmere-ids-" + std::to_string(::getpid()));
  fs::remove_all(data);
  const std::string args = "--content " + Content() + " --data " + data.string() +
                           " --levels 1 --seed 1 --set net.hosts.GMS=127.0.0.1:" + std::to_string(server.Port()) +
                           " --set net.schemes.GMS=http";
  std::string log;
  for (int run = 1; run <= 3; ++run) {
    const RunResult r = RunBoltmere(args, "ids" + std::to_string(run));
    ASSERT_EQ(r.code, 0) << r.err;
    log += r.out + r.err;
  }
  std::ifstream prefsFile(data / "playerprefs.json");
  const auto prefs = nlohmann::json::parse(prefsFile, nullptr, false);
  fs::remove_all(data);
  ASSERT_TRUE(prefs.is_object());
  const std::string uid = prefs.value("strings", nlohmann::json::object()).value("GMS_UID_NEW2", "");
  EXPECT_NE(log.find("HttpClient Error: HTTP/1.1 500 Internal Server Error by http://127.0.0.1:"), std::string::npos) << log;
  EXPECT_NE(log.find("/signup.php?adid=***&andmd5=***&taid=1&gameid=1"), std::string::npos) << log;
  EXPECT_FALSE(server.Requests().empty());
  const std::string md5 = kelvo::Utils::Md5("5e1c7a9b3d2f4086");  // the stand-in device's Android id
  EXPECT_EQ(log.find(md5), std::string::npos) << log;
  ASSERT_EQ(uid.size(), 24u) << prefs.dump();
  EXPECT_EQ(log.find(uid), std::string::npos) << log;
}

// The battle is left for the menu scene and entered again from the level map, through the
// shipped battle UI: level 2 by the older pause panel's main button (the map opens with the
// stamina the run started with, its cell of level 2 opens the entry pop-up, whose play builds
// the battle in the battle scene again), level 4 by the pause button's quit dialog; level 3 is
// paused by that dialog and resumed by its close; each level is still played to its pass.
TEST(Road, TheBattleLeavesForTheLevelMapAndItsCellEntersTheLevelAgain) {
  const fs::path data = fs::temp_directory_path() / ("boltmere-map-" + std::to_string(::getpid()));
  fs::remove_all(data);
  RunResult r = RunBoltmere("--content " + Content() + " --data " + data.string() + " --levels 4 --seed 3 --log-level error");
  fs::remove_all(data);
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
  std::size_t at = 0;
  for (const char* line : {"autoplayer: map: level 2: tapping the pause panel's main button",
                           "autoplayer: map: level 2: the menu scene shows the level map (48 levels, stamina 5)",
                           "autoplayer: map: level 2: tapping the map cell of level 2",
                           "autoplayer: map: level 2: the entry pop-up shows level 2",
                           "autoplayer: map: level 2: the menu scene gives way to the battle",
                           "autoplayer: level 2: the battle is loaded; starting play",
                           "autoplayer: level 2 done: score 50, medal gold",
                           // Level 3 is paused by the pause button's quit dialog and resumed by its close.
                           "autoplayer: map: level 3: tapping the pause button",
                           "autoplayer: map: level 3: the quit dialog shows its battle part; the battle is paused",
                           "autoplayer: map: level 3: tapping the quit dialog's close to resume",
                           "autoplayer: map: level 3: the quit dialog is closed; the battle goes on\n",
                           "autoplayer: level 3 shot 1: ", "autoplayer: level 3 done: ",
                           "autoplayer: map: level 4: tapping the pause button",
                           "autoplayer: level 4 done: "}) {
    const std::size_t found = r.out.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing after the lines before: " << line << "\n" << r.out;
    at = found;
  }
  EXPECT_NE(r.out.find("4 passed"), std::string::npos) << r.out;
}
