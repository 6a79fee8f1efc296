/*
 * Builds a small folder tree in the system's temp folder, runs the FileUtils searches over it and
 * compares the paths they add to the caller's vectors. The failure cases reuse the filled vectors
 * to show that an error changes nothing in them, so the tree is removed after those. The wildcard
 * matcher is then tried on plain strings.
 */
#include "game/core/FileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/LogCapture.h"

namespace fs = std::filesystem;

TEST(FileUtils, SearchesByWildcardAndExpression) {
  // The process id keeps test processes running side by side out of each other's tree.
  const fs::path root = fs::temp_directory_path() / ("fileutils_" + std::to_string(::getpid()));
  fs::create_directories(root / "sub" / "deeper");
  fs::create_directories(root / "bundle_a");
  for (const auto& p : {root / "a.ab", root / "b.txt", root / "sub" / "c.ab", root / "sub" / "deeper" / "d.ab"}) {
    std::ofstream(p) << "x";
  }
  std::vector<std::string> files;
  FileUtils::searchAllFiles(root.string(), "*.ab", files);
  // Directory iteration has no defined order, so the result is sorted before it is compared.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{(root / "a.ab").string(), (root / "sub" / "c.ab").string(),
                                             (root / "sub" / "deeper" / "d.ab").string()}));

  std::vector<std::string> direct;
  // The expression is applied to the file name: a full path would not start with "b.".
  FileUtils::searchMatchedFiles(root.string(), "^b\\.", direct);
  EXPECT_EQ(direct, std::vector<std::string>{(root / "b.txt").string()});
  std::vector<std::string> folders;
  // An expression without anchors may match part of a name, so "bundle" finds bundle_a.
  FileUtils::searchMatchedDirectory(root.string(), "bundle", folders);
  EXPECT_EQ(folders, std::vector<std::string>{(root / "bundle_a").string()});

  // A missing folder is logged and leaves the list as it was.
  testsupport::LogCapture log;
  FileUtils::searchAllFiles((root / "missing").string(), "*", files);
  EXPECT_EQ(files.size(), 3u);
  EXPECT_TRUE(log.Contains(engine::LogType::Exception, "searchAllFiles"));
  FileUtils::searchMatchedFiles(root.string(), "(", direct);  // a broken expression
  EXPECT_EQ(direct.size(), 1u);
  EXPECT_TRUE(log.Contains(engine::LogType::Exception, "searchMatchedFiles"));
  fs::remove_all(root);

  // Here ? takes the "e" and * takes "ow". The pattern has to cover the whole name, which is why
  // the extra "c" below fails.
  EXPECT_TRUE(FileUtils::WildcardMatch("meadow.ab", "m?ad*.ab"));
  EXPECT_FALSE(FileUtils::WildcardMatch("meadow.abc", "*.ab"));
  EXPECT_TRUE(FileUtils::WildcardMatch("", "*"));
}
