// `boltmere --window`: headless with one warning when there is no display; with one, a
// screenshot of the window's size and the probe lines a pixel check needs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunBoltmere.h"
#include "support/Ppm.h"

namespace fs = std::filesystem;

namespace {

using apptest::RunBoltmere;
using apptest::RunResult;

using testsupport::Ppm;
using testsupport::ReadPpm;

// The output line starting with `prefix`, else empty.
std::string LineWith(const std::string& out, const std::string& prefix) {
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);)
    if (l.rfind(prefix, 0) == 0) return l;
  return {};
}

struct Probe {
  bool found = false;
  float x = 0, y = 0, r = 0, g = 0, b = 0;
};

// "window: probe crosshair X Y colour R G B", "window: probe target ID X Y colour R G B".
Probe ReadProbe(const std::string& out, const std::string& what) {
  const std::string l = LineWith(out, "window: probe " + what + " ");
  Probe p;
  std::string rest = l.substr(std::min(l.size(), ("window: probe " + what + " ").size()));
  if (what == "target") rest = rest.substr(std::min(rest.size(), rest.find(' ') + 1));  // the target's id
  p.found = std::sscanf(rest.c_str(), "%f %f colour %f %f %f", &p.x, &p.y, &p.r, &p.g, &p.b) == 5;
  return p;
}

// A lit surface of colour (r, g, b): the pixel's hue matches once brightness is set aside.
bool LooksLike(const Ppm::Px& px, const Probe& c) {
  const float top = std::max({c.r, c.g, c.b}), seen = static_cast<float>(std::max({px.r, px.g, px.b}));
  if (top <= 0.0f || seen <= 0.0f) return top <= 0.0f && seen < 30.0f;
  const float k = top / seen;
  return std::abs(px.r * k - c.r) < 0.12f && std::abs(px.g * k - c.g) < 0.12f && std::abs(px.b * k - c.b) < 0.12f;
}

fs::path Scratch(const std::string& tag) {
  fs::path p = fs::temp_directory_path() / ("boltmere-window-" + std::to_string(::getpid()) + "-" + tag);
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// Level 1's first shot, mid-drag: crosshair shown (below the target, steered up onto it), HUD at
// "0/40".
const char* kFrames = "290";

RunResult RunScreenshot(const fs::path& dir) {
  return RunBoltmere("--content " + std::string(BOLTMERE_CONTENT_DIR) + " --data " + (dir / "data").string() +
                         " --window --levels 1 --frames " + kFrames + " --seed 1 --log-level warning" +
                         " --set window.unpaced=true --screenshot " + (dir / "shot.ppm").string(),
                     "window-shot");
}

}  // namespace

TEST(WindowApp, WithoutADisplayItWarnsOnceAndRunsHeadless) {
  const char* display = std::getenv("DISPLAY");
  const std::string saved = display ? display : "";
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  const fs::path dir = Scratch("headless");
  RunResult r = RunBoltmere("--content " + std::string(BOLTMERE_CONTENT_DIR) + " --data " + (dir / "data").string() +
                                " --window --frames 30 --seed 1 --log-level warning",
                            "window-headless");
  if (display) ::setenv("DISPLAY", saved.c_str(), 1);
  fs::remove_all(dir);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("ran 30 frames"), std::string::npos) << r.out;
  const std::string warning = "window: no display (";
  const std::size_t at = r.err.find(warning);
  ASSERT_NE(at, std::string::npos) << r.err;
  EXPECT_EQ(r.err.find(warning, at + 1), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("); running headless"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("frames drawn"), std::string::npos) << r.out;  // no window, no figures
}

// The window back end is a module beside the executable: the program itself needs no display
// library, and a copy of it without the module asked for a window warns once and plays headless.
TEST(WindowApp, TheGameLinksNoDisplayLibraryAndWithoutTheModuleRunsHeadless) {
  const std::string binary = std::string(BOLTMERE_BINARY_DIR) + "/boltmere";
  ASSERT_TRUE(fs::exists(std::string(BOLTMERE_BINARY_DIR) + "/libboltmere_window.so"));
  FILE* pipe = ::popen(("readelf -d " + binary).c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string needed;
  char line[512];
  while (std::fgets(line, sizeof line, pipe))
    if (std::strstr(line, "(NEEDED)")) needed += line;
  ::pclose(pipe);
  ASSERT_NE(needed.find("libc.so"), std::string::npos) << needed;
  for (const char* lib : {"SDL2", "libGL", "GLEW", "X11", "imgui"})
    EXPECT_EQ(needed.find(lib), std::string::npos) << lib << " in\n" << needed;

  const fs::path dir = Scratch("nomodule");
  const fs::path alone = dir / "boltmere";
  std::error_code ec;
  fs::create_hard_link(binary, alone, ec);
  if (ec) fs::copy_file(binary, alone, ec);
  ASSERT_FALSE(ec) << ec.message();
  const std::string cmd = "exec " + alone.string() + " --content " + std::string(BOLTMERE_CONTENT_DIR) + " --data " +
                          (dir / "data").string() + " --window --frames 30 --seed 1 --log-level warning >" +
                          (dir / "out").string() + " 2>" + (dir / "err").string();
  const int status = std::system(cmd.c_str());
  std::ifstream outFile(dir / "out"), errFile(dir / "err");
  const std::string out((std::istreambuf_iterator<char>(outFile)), std::istreambuf_iterator<char>());
  const std::string err((std::istreambuf_iterator<char>(errFile)), std::istreambuf_iterator<char>());
  fs::remove_all(dir);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;
  EXPECT_NE(out.find("ran 30 frames"), std::string::npos) << out;
  const std::string warning = "window: no window module (";
  const std::size_t at = err.find(warning);
  ASSERT_NE(at, std::string::npos) << err;
  EXPECT_EQ(err.find(warning, at + 1), std::string::npos) << err;
  EXPECT_NE(err.find("libboltmere_window.so"), std::string::npos) << err;
  EXPECT_NE(err.find("); running headless"), std::string::npos) << err;
  EXPECT_EQ(out.find("frames drawn"), std::string::npos) << out;
}

TEST(WindowApp, ScreenshotOfTheBattleHasTheWindowsSizeAndProbes) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  const fs::path dir = Scratch("shot");
  RunResult r = RunScreenshot(dir);
  EXPECT_EQ(r.code, 3) << r.err;  // the frame limit stops the autoplayer inside the level
  const std::string line = LineWith(r.out, "window: screenshot ");
  ASSERT_FALSE(line.empty()) << r.out << r.err;
  EXPECT_NE(line.find(std::string(" at frame ") + kFrames), std::string::npos) << line;
  Ppm shot;
  ASSERT_TRUE(ReadPpm(dir / "shot.ppm", shot));
  EXPECT_NE(line.find(std::to_string(shot.width) + "x" + std::to_string(shot.height)), std::string::npos) << line;
  EXPECT_EQ(shot.width, 1280);
  EXPECT_EQ(shot.height, 720);
  EXPECT_TRUE(ReadProbe(r.out, "crosshair").found) << r.out;
  EXPECT_TRUE(ReadProbe(r.out, "target").found) << r.out;
  EXPECT_FALSE(LineWith(r.out, "window: probe score text ").empty()) << r.out;
  EXPECT_TRUE(LineWith(r.out, "window: probe score text none").empty()) << r.out;
  EXPECT_FALSE(LineWith(r.out, "window: ").empty());
  EXPECT_NE(r.out.find(" frames drawn, "), std::string::npos) << r.out;
  fs::remove_all(dir);
}

// The pixels only a correct drawing shows: the crosshair (drawn unlit) in its material's colour
// where the aim has taken it, with the picture behind it around it; the target in its lit
// colour where the eye camera sees it; glyphs in the HUD score text's rect.
TEST(WindowApp, ScreenshotShowsCrosshairTargetAndScore) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  const fs::path dir = Scratch("pixels");
  RunResult r = RunScreenshot(dir);
  ASSERT_EQ(r.code, 3) << r.err;
  Ppm shot;
  ASSERT_TRUE(ReadPpm(dir / "shot.ppm", shot));
  const Probe cross = ReadProbe(r.out, "crosshair"), target = ReadProbe(r.out, "target");
  ASSERT_TRUE(cross.found && target.found) << r.out;
  // Mid-drag the crosshair is on the screen's vertical centre line, between the rest point and
  // the target it is being steered onto.
  EXPECT_NEAR(cross.x, shot.width / 2.0f, shot.width * 0.02f);
  const auto exact = [](const Ppm::Px& px, const Probe& c) {
    return std::abs(px.r - c.r * 255.0f) < 25.0f && std::abs(px.g - c.g * 255.0f) < 25.0f &&
           std::abs(px.b - c.b * 255.0f) < 25.0f;
  };
  const Ppm::Px onCross = shot.At(static_cast<int>(cross.x), static_cast<int>(cross.y));
  EXPECT_TRUE(exact(onCross, cross)) << onCross.r << " " << onCross.g << " " << onCross.b;
  const Ppm::Px beside = shot.At(static_cast<int>(cross.x) + 60, static_cast<int>(cross.y));
  EXPECT_FALSE(exact(beside, cross)) << beside.r << " " << beside.g << " " << beside.b;
  // The cross's middle is open: what it aims at shows through.
  float cx = 0.0f, cy = 0.0f;
  const std::string crossLine = LineWith(r.out, "window: probe crosshair ");
  const std::size_t at = crossLine.find(" centre ");
  ASSERT_NE(at, std::string::npos) << crossLine;
  ASSERT_EQ(std::sscanf(crossLine.c_str() + at, " centre %f %f", &cx, &cy), 2) << crossLine;
  const Ppm::Px middle = shot.At(static_cast<int>(cx), static_cast<int>(cy));
  EXPECT_FALSE(exact(middle, cross)) << middle.r << " " << middle.g << " " << middle.b;
  const Ppm::Px seen = shot.At(static_cast<int>(target.x), static_cast<int>(target.y));
  EXPECT_TRUE(LooksLike(seen, target)) << seen.r << " " << seen.g << " " << seen.b;
  EXPECT_GT(seen.r, 100);  // lit, not in shadow
  // The score text's rect holds drawn glyphs: more than one colour inside it.
  int x = 0, y = 0, w = 0, h = 0;
  const std::string score = LineWith(r.out, "window: probe score text ");
  ASSERT_EQ(std::sscanf(score.c_str(), "window: probe score text %d %d %d %d", &x, &y, &w, &h), 4) << score;
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  const Ppm::Px corner = shot.At(std::clamp(x, 0, shot.width - 1), std::clamp(y, 0, shot.height - 1));
  int differing = 0;
  for (int yy = std::max(y, 0); yy < std::min(y + h, shot.height); ++yy)
    for (int xx = std::max(x, 0); xx < std::min(x + w, shot.width); ++xx) {
      const Ppm::Px p = shot.At(xx, yy);
      differing += std::abs(p.r - corner.r) + std::abs(p.g - corner.g) + std::abs(p.b - corner.b) > 60;
    }
  EXPECT_GT(differing, 10);
  fs::remove_all(dir);
}

// Level 1 played with the window's mouse at its default sensitivity: every touch of the
// autoplayer reaches the game as mouse events pushed into the window (menus, the drags that aim,
// the releases that shoot), and the aim follows the mouse well enough to win a medal.
TEST(WindowApp, MouseDragsAtTheDefaultSensitivityWinLevelOne) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  const fs::path dir = Scratch("mouse");
  RunResult r = RunBoltmere("--content " + std::string(BOLTMERE_CONTENT_DIR) + " --data " + (dir / "data").string() +
                            " --window --mouse --levels 1 --seed 1 --log-level warning --set window.unpaced=true");
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ((r.out + r.err).find("--mouse needs"), std::string::npos) << r.err;
  EXPECT_EQ((r.out + r.err).find("window: no display"), std::string::npos) << r.err;
  const std::string done = LineWith(r.out, "autoplayer: level 1 done: ");
  ASSERT_FALSE(done.empty()) << r.out;
  EXPECT_EQ(done.find("medal fail"), std::string::npos) << done;
  EXPECT_NE(done.find(", passed,"), std::string::npos) << done;
  EXPECT_FALSE(LineWith(r.out, "window: ").empty()) << r.out;
  fs::remove_all(dir);
}
