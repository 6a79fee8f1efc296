// Runs the content tool on small source trees and checks that a broken file fails the build
// with the file and field named, and that a clean tree is copied.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Outcome of one run of the tool: its exit code, or -1 when it did not exit normally, and what it
// wrote to stderr.
struct PackRun {
  int code;
  std::string err;
};

// A private source tree under the temporary folder, with the tool's output and error text beside
// it. Each instance has its own root, so the files of one case cannot affect another.
class ContentPack {
 public:
  ContentPack() {
    std::random_device rd;
    root_ = fs::temp_directory_path() / ("boltmere_pack_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(root_ / "src");
    // Declares the one tag the scenes here may use: "Enemy" passes, while the misspelt "Enemyy" is
    // refused.
    Write("settings.json", R"({"tags": ["Enemy"]})");
  }
  ~ContentPack() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((root_ / "src" / rel).parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before Pack
    // starts the tool.
    std::ofstream(root_ / "src" / rel) << text;
  }
  PackRun Pack() {
    // std::system hands back a status and no output, so stderr is redirected to a file and read
    // afterwards.
    const std::string cmd = std::string(BOLTMERE_BINARY_DIR) + "/tools/boltmere_contentpack --src " +
                            (root_ / "src").string() + " --out " + (root_ / "out").string() + " 2> " +
                            (root_ / "err.txt").string();
    int status = std::system(cmd.c_str());
    std::ifstream in(root_ / "err.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    // The status is in wait format, so the exit code has to be extracted; a tool ended by a signal
    // has none.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ss.str()};
  }
  fs::path Out() const { return root_ / "out"; }

 private:
  fs::path root_;
};

TEST(ContentPack, CopiesAValidTree) {
  ContentPack p;
  // Covers the references a scene can make: the tag is looked up in settings.json, and the
  // template "Parts/Box" stands for resources/Parts/Box.json, written below.
  p.Write("scenes/Main.json", R"({"name": "Main", "objects": [{"name": "Root", "tag": "Enemy",
      "children": [{"template": "Parts/Box", "overrides": {"name": "Box1"}}]}]})");
  p.Write("resources/Parts/Box.json", R"({"components": [{"type": "Transform"}]})");
  // Shows that a resource which is not a .json file passes through without being parsed.
  p.Write("resources/Texts/Note.txt", "free text, not JSON");
  PackRun r = p.Pack();
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(fs::exists(p.Out() / "scenes/Main.json"));
  EXPECT_TRUE(fs::exists(p.Out() / "resources/Texts/Note.txt"));
}

TEST(ContentPack, FailsNamingTheFileAndField) {
  struct Case {
    const char* file;
    const char* json;
    std::vector<const char*> expect;
  };
  // Each case holds one mistake and the pieces of text stderr must contain: the file, in most
  // cases the object, component or value at fault, and the reason.
  const Case cases[] = {
      {"scenes/Main.json",
       R"({"name": "Main", "objects": [{"name": "A", "components": [{"type": "Shooterr"}]}]})",
       {"scenes/Main.json", "object \"A\"", "unknown component type \"Shooterr\""}},
      {"resources/Box.json",
       R"({"components": [{"type": "Transform", "fields": {"speed": 1}}]})",
       {"resources/Box.json", "component \"Transform\"", "unknown field \"speed\""}},
      {"scenes/Main.json",
       R"({"name": "Main", "objects": [{"template": "Parts/Missing"}]})",
       {"scenes/Main.json", "template \"Parts/Missing\"", "no template at"}},
      {"resources/Box.json",
       R"({"children": [{"template": "../../etc/passwd"}]})",
       {"resources/Box.json", "refused path \"../../etc/passwd\""}},
      {"scenes/Main.json",
       R"({"name": "Main", "objects": [{"name": "A", "tag": "Enemyy"}]})",
       {"scenes/Main.json", "unknown tag \"Enemyy\""}},
      {"tables/Level.json", R"([{"ID": 1,}])", {"tables/Level.json", "not valid JSON"}},
  };
  for (const auto& c : cases) {
    // A fresh tree per case leaves the broken file as the sole cause of the failure.
    ContentPack p;
    p.Write(c.file, c.json);
    PackRun r = p.Pack();
    EXPECT_EQ(r.code, 1) << c.file << ": " << r.err;
    for (const char* part : c.expect) EXPECT_NE(r.err.find(part), std::string::npos) << r.err;
    // The tool has to check before it copies, as even the offending file must be absent from the
    // output.
    EXPECT_FALSE(fs::exists(p.Out() / c.file)) << "nothing is copied from a broken tree";
  }
}

TEST(ContentPack, PacksEachBundleFolderAndChecksWhatItPacked) {
  {
    ContentPack p;
    p.Write("resources/Parts/Box.json", R"({"components": [{"type": "Transform"}]})");
    // Templates resolve across both places: the bundle's Field uses Parts/Box from the main
    // resources, and the bundle's scene below uses Field from the bundle itself.
    p.Write("bundles/BG/Field@Field/resources/Field.json", R"({"children": [{"template": "Parts/Box"}]})");
    p.Write("bundles/BG/Field@Field/scenes/Bake_Field.json",
            R"({"name": "Bake_Field", "objects": [{"template": "Field"}]})");
    PackRun r = p.Pack();
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(p.Out() / "bundles/BG/Field@Field.ab"));
    EXPECT_FALSE(fs::exists(p.Out() / "bundles/BG/Field@Field/resources/Field.json")) << "sources stay out";
  }
  struct Case {
    const char* file;
    const char* json;
    std::vector<const char*> expect;
  };
  // The first two mistakes lie in a bundle's content and are reported by archive and inner path,
  // as in "B.ab:scenes/S.json". The last two concern where a file lies and are reported by source
  // path.
  const Case cases[] = {
      {"bundles/B/resources/Field.json",
       R"({"components": [{"type": "Transform", "fields": {"speed": 1}}]})",
       {"B.ab:resources/Field.json", "unknown field \"speed\""}},
      {"bundles/B/scenes/S.json",
       R"({"name": "S", "objects": [{"template": "Nowhere"}]})",
       {"B.ab:scenes/S.json", "template \"Nowhere\""}},
      {"bundles/B/notes.json", "{}", {"bundles/B/notes.json", "a bundle holds only"}},
      {"bundles/stray.json", "{}", {"bundles/stray.json", "not inside a bundle folder"}},
  };
  for (const auto& c : cases) {
    ContentPack p;
    // Gives B valid content of its own, so even in the stray.json case, where B has no mistake,
    // the missing B.ab shows that one error holds back every bundle.
    p.Write("bundles/B/resources/Ok.json", "{}");
    p.Write(c.file, c.json);
    PackRun r = p.Pack();
    EXPECT_EQ(r.code, 1) << c.file << ": " << r.err;
    for (const char* part : c.expect) EXPECT_NE(r.err.find(part), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(p.Out() / "bundles/B.ab"));
  }
}

}  // namespace

// A clip description becomes a .wav of exactly the stated length, and the description itself must
// not reach the output.
TEST(ContentPack, MakesEachClipASoundFileOfItsLength) {
  {
    ContentPack p;
    p.Write("resources/Sound/SE_HIT.audio.json", R"({"length": 0.5})");
    p.Write("resources/Sound/Pad.audio.json", R"({"length": 0.2, "synthesis": {"kind": "chime", "pitch": 440}})");
    // The tool has not run yet, so the output folder must be made by hand before a stale file can
    // be put there.
    fs::create_directories(p.Out() / "resources/Sound");
    std::ofstream(p.Out() / "resources/Sound/SE_HIT.audio.json") << "{}";  // from an earlier build
    PackRun r = p.Pack();
    ASSERT_EQ(r.code, 0) << r.err;
    // Expected samples are length times rate: 0.5 * 22050 = 11025 and 0.2 * 22050 = 4410.
    for (const auto& [name, frames] : {std::pair{"SE_HIT", 11025u}, std::pair{"Pad", 4410u}}) {
      SCOPED_TRACE(name);
      const fs::path wav = p.Out() / "resources/Sound" / (std::string(name) + ".wav");
      ASSERT_TRUE(fs::exists(wav));
      // A 44-byte header and two bytes a sample: 22094 bytes for SE_HIT and 8864 for Pad.
      EXPECT_EQ(fs::file_size(wav), 44u + 2u * frames);  // 22050 Hz mono 16-bit
      // For SE_HIT this also proves that the leftover planted above was deleted, not merely that
      // no new one was written.
      EXPECT_FALSE(fs::exists(p.Out() / "resources/Sound" / (std::string(name) + ".audio.json")))
          << "one loader per path";
    }
  }
  // 0.33 * 22050 is 7276.5, half a sample too many. The other cases use a length of 1, which is
  // valid, so the synthesis member alone is at fault.
  const std::pair<const char*, const char*> bad[] = {
      {R"({"length": 0.33})", "is not a whole number of samples at 22050 Hz"},
      {R"({"length": 1, "synthesis": {"kind": "organ"}})", "synthesis.kind: unknown kind \"organ\""},
      {R"({"length": 1, "synthesis": {"pitch": "high"}})", "synthesis.pitch: must be a number"},
      {R"({"length": 1, "synthesis": {"loudness": 1}})", "synthesis: unknown member \"loudness\""},
  };
  for (const auto& [json, why] : bad) {
    ContentPack p;
    p.Write("resources/Sound/X.audio.json", json);
    PackRun r = p.Pack();
    EXPECT_EQ(r.code, 1) << json;
    EXPECT_NE(r.err.find("resources/Sound/X.audio.json"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(why), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(p.Out() / "resources/Sound/X.wav"));
  }
}
