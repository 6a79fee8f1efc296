/*
 * Checks that log lines reach listeners from several threads, that secrets are masked, that level
 * names parse, and that the buffer of recent lines stays bounded. Secrets, listeners and the
 * minimum level are global to the log, so the tests undo what they set.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Platform/Clock.h"
#include "support/LogCapture.h"

TEST(Log, ListenersSeeEveryLineFromEveryThread) {
  testsupport::LogCapture log;
  engine::Log::AddSecret("hunter2-secret");
  // Atomic because the lines are logged from four threads at once.
  std::atomic<int> seen{0};
  engine::Log::Listener counter([&](const std::string&, const std::string&, engine::LogType) { ++seen; });
  engine::Log::AddListener(counter);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The thread number is captured by value, as the loop variable changes while the threads run.
    threads.emplace_back([t] {
      for (int i = 0; i < 100; ++i) {
        engine::Log::Warning("worker " + std::to_string(t) + " hunter2-secret");
        (void)engine::Clock::UtcNowMs();
      }
    });
  }
  for (auto& th : threads) th.join();
  engine::Log::RemoveListener(counter);
  // Must not be counted: 4 threads with 100 lines each give exactly 400.
  engine::Log::Info("after removal");
  EXPECT_EQ(seen.load(), 400);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "***"), 400);
  EXPECT_EQ(log.Text().find("hunter2"), std::string::npos);
  // A secret left registered would go on masking text in later tests.
  engine::Log::ClearSecrets();
}

TEST(Log, ParsesLevels) {
  struct Case {
    const char* text;
    bool ok, none;
    engine::LogType level;
  } cases[] = {
      {"info", true, false, engine::LogType::Info},   {"warning", true, false, engine::LogType::Warning},
      {"error", true, false, engine::LogType::Error}, {"exception", true, false, engine::LogType::Exception},
      {"none", true, true, engine::LogType::Info},    {"verbose", false, false, engine::LogType::Info}};
  for (const auto& c : cases) {
    engine::LogType level = engine::LogType::Info;
    bool none = false;
    EXPECT_EQ(engine::Log::ParseLevel(c.text, level, none), c.ok) << c.text;
    EXPECT_EQ(none, c.none) << c.text;
    // "none" parses successfully but names no level; it is reported through the flag, so level is
    // not compared for it.
    if (c.ok && !c.none) {
      EXPECT_EQ(level, c.level) << c.text;
    }
  }
}

// The recent-lines buffer keeps every line, also those below the minimum level, but a long one
// only cut: 500 long lines cost about a megabyte, however long they are. A cut never
// splits a character and says how long the line was.
TEST(Log, RecentLinesAreKeptCut) {
  const engine::LogType before = engine::Log::GetMinimumLevel();
  engine::Log::SetMinimumLevel(engine::LogType::Exception);  // none of these reach stderr
  constexpr std::size_t cap = 2048;  // the bytes kept of a line
  const std::string euro = "\xE2\x82\xAC";  // three bytes
  // In the case with a character across the cut, 2047 bytes are followed by a three-byte
  // character, 2050 in total. Cutting at 2048 would keep one byte of it, so the whole character is
  // dropped and 2047 bytes stay, while the note still gives 2050.
  struct Case {
    const char* name;
    std::string text;
    std::string kept;
  } cases[] = {
      {"short", "short line", "short line"},
      {"at the cap", std::string(cap, 'a'), std::string(cap, 'a')},
      {"one past", std::string(cap + 1, 'b'), std::string(cap, 'b') + "... (" + std::to_string(cap + 1) + " bytes)"},
      {"character across the cut", std::string(cap - 1, 'c') + euro,
       std::string(cap - 1, 'c') + "... (" + std::to_string(cap + 2) + " bytes)"},
      {"a megabyte", std::string(1 << 20, 'd'), std::string(cap, 'd') + "... (1048576 bytes)"},
  };
  for (const Case& c : cases) {
    engine::Log::Info(c.text);
    const auto recent = engine::Log::Recent();
    ASSERT_FALSE(recent.empty());
    EXPECT_EQ(recent.back().text, c.kept) << c.name;
    EXPECT_EQ(recent.back().type, engine::LogType::Info) << c.name;
  }
  const std::string big(1 << 16, 'e');
  // As many long lines as the buffer holds, which pushes out the earlier short ones.
  for (std::size_t i = 0; i < engine::Log::RECENT_LINES; ++i) engine::Log::Warning(big);
  std::size_t held = 0;
  for (const auto& line : engine::Log::Recent()) held += line.text.size();
  // The 32 spare bytes per line are for the note about the length: "... (65536 bytes)" takes 17.
  EXPECT_LE(held, engine::Log::RECENT_LINES * (cap + 32));
  engine::Log::SetMinimumLevel(before);
}
