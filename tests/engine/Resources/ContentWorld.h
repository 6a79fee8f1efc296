#pragma once
// The shared TestWorld over content files that a test writes first, with a capture of the
// log from the start on. Each world starts with an empty journal of the test components, so
// no test sees the callbacks of the one that ran before it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestComponents.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace testing_content {

class ContentWorld {
 public:
  ContentWorld() { Journal().clear(); }

  // Before Start the file goes into the content root the world starts with; after it, the
  // file is written at once (resources and scenes are read on demand).
  void Write(const std::string& rel, const std::string& text) {
    if (world_)
      world_->WriteContent(rel, text);
    else
      files_.emplace_back(rel, text);
  }
  void Start() {
    testsupport::TestWorld::Config config;
    config.files = files_;
    world_ = std::make_unique<testsupport::TestWorld>(config);
    ASSERT_TRUE(world_->Started());
    log_ = std::make_unique<testsupport::LogCapture>();
  }
  void Step(int frames = 1) { world_->Step(frames); }

  std::vector<testsupport::LogCapture::Entry> Log() const { return log_->Entries(); }
  void ClearLog() { log_->Clear(); }
  std::vector<std::string> Errors() const { return Of(engine::LogType::Error); }
  std::vector<std::string> Warnings() const { return Of(engine::LogType::Warning); }

 private:
  std::vector<std::string> Of(engine::LogType type) const {
    std::vector<std::string> out;
    for (const auto& e : log_->Entries())
      if (e.type == type) out.push_back(e.message);
    return out;
  }

  std::vector<std::pair<std::string, std::string>> files_;
  std::unique_ptr<testsupport::TestWorld> world_;
  std::unique_ptr<testsupport::LogCapture> log_;  // destroyed before the world
};

}  // namespace testing_content
