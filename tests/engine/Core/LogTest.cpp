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
  std::atomic<int> seen{0};
  engine::Log::Listener counter([&](const std::string&, const std::string&, engine::LogType) { ++seen; });
  engine::Log::AddListener(counter);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 100; ++i) {
        engine::Log::Warning("worker " + std::to_string(t) + " hunter2-secret");
        (void)engine::Clock::UtcNowMs();
      }
    });
  }
  for (auto& th : threads) th.join();
  engine::Log::RemoveListener(counter);
  engine::Log::Info("after removal");
  EXPECT_EQ(seen.load(), 400);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "***"), 400);
  EXPECT_EQ(log.Text().find("hunter2"), std::string::npos);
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
    if (c.ok && !c.none) {
      EXPECT_EQ(level, c.level) << c.text;
    }
  }
}
