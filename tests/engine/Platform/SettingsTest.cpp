/*
 * Loads settings from a content file, a settings.json in the data folder and a list of key=value
 * overrides, then reads them back through the static Settings getters. Later sources win over
 * earlier ones. Tests write their files first, since Load reads them, and capture the log to check
 * how bad input is reported. Damage to the content file makes Load fail, whereas a bad overlay or
 * override is reported and left out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Core/Log.h"
#include "engine/Platform/Settings.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;
using engine::Settings;

namespace {
// Gives the whole file as text, or an empty string if it cannot be opened.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
// Shared by several tests: server.token is listed under "secrets", and the one ignored layer pair
// is given by name, so it depends on the "layers" map.
const char* kContent = R"({
  // comments are allowed
  "application": {"version": "2.0.0"},
  "server": {"host": "content.example", "port": 80, "token": "s3cr3t-token-value"},
  "tags": ["Global"],
  "layers": {"8": "Ground", "9": "Target"},
  "physics": {"ignoreLayerCollisions": [["Ground", "Target"]]},
  "secrets": ["server.token"]
})";
}  // namespace

TEST(Settings, DataFolderFileAndOverridesOverlayTheContentFile) {
  testsupport::TestWorld world;
  { std::ofstream(world.DataPath() / "settings.json") << R"({"server": {"port": 8080}, "extra": true})"; }
  testsupport::LogCapture log;
  // The overlay is complete by now, because the temporary stream that wrote it closed at the end
  // of its statement. "bad-override" has no equals sign; it costs a warning, not the load.
  ASSERT_TRUE(Settings::Load(world.ContentRoot().string(), world.DataPath().string(),
                             {"server.host=127.0.0.1", "seed=42", "list=[1,2]", "bad-override"}));
  EXPECT_EQ(Settings::GetString("server.host"), "127.0.0.1");  // --set beats both files
  EXPECT_EQ(Settings::GetInt("server.port"), 8080);            // data folder beats content
  EXPECT_TRUE(Settings::GetBool("extra"));
  EXPECT_EQ(Settings::GetInt("seed"), 42);
  // The override is parsed as a JSON list, and its numbers are handed out as strings.
  EXPECT_EQ(Settings::GetStringList("list"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(Settings::GetString("missing", "fallback"), "fallback");
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "bad-override"));
}

TEST(Settings, DamagedOverlayIsReportedAndKept) {
  testsupport::TestWorld world;
  const fs::path overlay = world.DataPath() / "settings.json";
  { std::ofstream(overlay) << "{ not json"; }
  world.WriteContent("settings.json", kContent);
  testsupport::LogCapture log;
  ASSERT_TRUE(Settings::Load(world.ContentRoot().string(), world.DataPath().string(), {}));
  EXPECT_EQ(Settings::GetString("application.version"), "2.0.0");
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "settings.json"));
  // The damaged overlay must stay byte for byte as it was, so that its owner can still repair it.
  EXPECT_EQ(ReadAll(overlay), "{ not json");

  // A damaged file's text is not echoed: it may hold secrets.
  world.WriteContent("settings.json", R"({"token": "abc-secret-value" oops})");
  EXPECT_FALSE(Settings::Load(world.ContentRoot().string(), world.DataPath().string(), {}));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "not valid JSON"));
  EXPECT_EQ(log.Text().find("abc-secret"), std::string::npos) << log.Text();
}

TEST(Settings, SecretsAreMaskedInEveryLogLine) {
  testsupport::TestWorld world;
  world.WriteContent("settings.json", kContent);
  testsupport::LogCapture log;
  ASSERT_TRUE(Settings::Load(world.ContentRoot().string(), world.DataPath().string(),
                             {"server.token=override-secret-1"}));
  // The override replaces the token from the content file, yet both values must be masked below,
  // since either could turn up in a log line.
  EXPECT_EQ(Settings::GetString("server.token"), "override-secret-1");
  EXPECT_TRUE(Settings::IsSecret("server.token"));
  engine::Log::Info("connecting with s3cr3t-token-value and override-secret-1");
  EXPECT_TRUE(log.Contains(engine::LogType::Info, "connecting with *** and ***")) << log.Text();
  EXPECT_EQ(log.Text().find("s3cr3t"), std::string::npos);
  EXPECT_EQ(log.Text().find("override-secret-1"), std::string::npos);
  // Masked values are held by the static Log, so they would otherwise carry over into later tests.
  engine::Log::ClearSecrets();
}

TEST(Settings, LayerCollisionMatrix) {
  testsupport::TestWorld world;
  world.WriteContent("settings.json", kContent);
  ASSERT_TRUE(Settings::Load(world.ContentRoot().string(), world.DataPath().string(), {}));
  // The pair is listed once, as Ground and Target, and holds in both directions. Pairs that are
  // not listed collide, including a layer with itself.
  EXPECT_FALSE(Settings::GetLayerCollision(8, 9));
  EXPECT_FALSE(Settings::GetLayerCollision(9, 8));
  EXPECT_TRUE(Settings::GetLayerCollision(8, 8));
  EXPECT_TRUE(Settings::GetLayerCollision(0, 9));
}

// A bad entry of the layer map given with --set is left out with one warning naming it; the
// good entries beside it still name their layers.
TEST(Settings, BadLayerMapEntriesAreReportedOnce) {
  testsupport::TestWorld world;
  world.WriteContent("settings.json", kContent);
  struct Case {
    const char* entry;  // one member of the map, beside "12": "Good"
    const char* logged;
  } cases[] = {
      {R"("ground": "Ground")", "\"layers.ground\" does not name a layer number from 0 to 31"},
      {R"("3x": "Ground")", "\"layers.3x\" does not name a layer number from 0 to 31"},
      {R"("32": "Ground")", "\"layers.32\" does not name a layer number from 0 to 31"},
      {R"("-1": "Ground")", "\"layers.-1\" does not name a layer number from 0 to 31"},
      {R"("99999999999": "Ground")", "\"layers.99999999999\" does not name a layer number"},
      {R"("7": 7)", "\"layers.7\" is a number, expected a layer name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // A fresh capture for each case keeps the count of one from including warnings of earlier
    // cases.
    testsupport::LogCapture log;
    // For the third case this builds layers={"12": "Good", "32": "Ground"}.
    const std::string set = std::string("layers={\"12\": \"Good\", ") + c.entry + "}";
    ASSERT_TRUE(Settings::Load(world.ContentRoot().string(), world.DataPath().string(), {set, "seed=1"}));
    EXPECT_EQ(Settings::NameToLayer("Good"), 12);
    // The content file names layer 8 Ground, so -1 also shows that the override replaces the whole
    // map instead of merging into it.
    EXPECT_EQ(Settings::NameToLayer("Ground"), -1);
    EXPECT_EQ(log.Count(engine::LogType::Warning, c.logged), 1) << log.Text();
  }
}

// A value the type cannot hold, or of the wrong type, gives the default with one error per key
// naming the key and the type expected; a --set typo does not vanish silently.
TEST(Settings, WrongTypesAndOutOfRangeNumbersGiveTheDefaultWithOneError) {
  testsupport::TestWorld world;
  testsupport::LogCapture log;
  // Values that are not valid JSON, such as abc and yes, are kept as strings, which is why the
  // error for n.word speaks of a string.
  ASSERT_TRUE(Settings::Load(world.ContentRoot().string(), world.DataPath().string(),
                             {"n.huge=1e30", "n.umax=18446744073709551615", "n.text=\"99999999999\"", "n.word=abc",
                              "n.list=[1]", "n.ok=12", "n.okText=\" 13 \"", "n.float=1e300", "n.flag=yes",
                              "n.fraction=2.75", "n.name=x"}));
  struct Case {
    const char* key;
    // Each reader turns its result into an int in which -7 means the default was returned, so one
    // loop can check getters of different types. For the flag the default true is mapped to -7.
    int (*read)(const char*);
    const char* error;  // part of the one error; empty: no error
  } cases[] = {
      {"n.huge", [](const char* k) { return Settings::GetInt(k, -7); }, "out of range for a 32-bit integer"},
      {"n.umax", [](const char* k) { return Settings::GetInt(k, -7); }, "out of range for a 32-bit integer"},
      {"n.text", [](const char* k) { return Settings::GetInt(k, -7); }, "out of range for a 32-bit integer"},
      {"n.word", [](const char* k) { return Settings::GetInt(k, -7); }, "is a string, expected an integer"},
      {"n.list", [](const char* k) { return Settings::GetInt(k, -7); }, "is a list, expected an integer"},
      {"n.float", [](const char* k) { return static_cast<int>(Settings::GetFloat(k, -7)); },
       "out of range for a 32-bit float"},
      {"n.flag", [](const char* k) { return Settings::GetBool(k, true) ? -7 : 0; }, "expected true or false"},
      {"n.name", [](const char* k) { return static_cast<int>(Settings::GetDouble(k, -7)); },
       "is a string, expected a number"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.read(c.key), -7) << c.key;
    // The second read must give the default again without logging again; the count below stays at
    // 1.
    EXPECT_EQ(c.read(c.key), -7) << c.key;
    // The key is searched for with its quotes, so a key that merely begins with the same letters
    // cannot match.
    EXPECT_EQ(log.Count(engine::LogType::Error, std::string("\"") + c.key + "\""), 1) << c.key << "\n" << log.Text();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, c.error)) << c.key << "\n" << log.Text();
  }
  EXPECT_EQ(Settings::GetInt("n.ok"), 12);
  // A number in a string is accepted, with the spaces around it ignored.
  EXPECT_EQ(Settings::GetInt("n.okText"), 13);
  // A fraction that fits the range is cut to its whole part, 2.75 to 2, without an error.
  EXPECT_EQ(Settings::GetInt("n.fraction"), 2);
  EXPECT_EQ(Settings::GetInt("n.missing", 3), 3);
  // One error for each of the eight cases, so the good reads and the missing key added none.
  EXPECT_EQ(log.Count(engine::LogType::Error), 8) << log.Text();
}

// Settings text nested past the engine's cap is refused, not parsed into a tree that would
// overflow the stack when copied or written.
TEST(Settings, DeeplyNestedTextIsRefused) {
  testsupport::TestWorld world;
  // 100000 opening brackets and as many closing ones: well-formed JSON, so depth is the one reason
  // to refuse it.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  { std::ofstream(world.DataPath() / "settings.json") << "{\"a\": " << deep << "}"; }
  testsupport::LogCapture log;
  // The load still succeeds with both deep values left out; the file is reported as a warning and
  // the override as an error.
  ASSERT_TRUE(Settings::Load(world.ContentRoot().string(), world.DataPath().string(), {"b=" + deep}));
  EXPECT_FALSE(Settings::Has("a"));
  EXPECT_FALSE(Settings::Has("b"));
  EXPECT_EQ(log.Count(engine::LogType::Warning, "nested deeper than"), 1) << log.Text();
  EXPECT_EQ(log.Count(engine::LogType::Error, "nested deeper than"), 1) << log.Text();
}
