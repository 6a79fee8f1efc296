/*
 * Checks which relative content paths are accepted, and that the check and the resolver agree on
 * each.
 */
#include <gtest/gtest.h>

#include "engine/Resources/ContentPath.h"

TEST(ContentPath, RefusesPathsThatLeaveTheRoot) {
  struct Case {
    const char* path;
    bool ok;
  };
  const Case cases[] = {
      {"Prefabs/Arrow/Arrow", true},
      {"NEW_Prefabs/LoadingPanel_EN", true},
      {"a.b/c", true},
      {"../settings", false},
      {"Prefabs/../../etc", false},
      {"..", false},
      {"/etc/passwd", false},
      {"Prefabs\\Arrow", false},
      {"", false},
      {"Prefabs/..", false},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_EQ(engine::ContentPath::IsConfined(c.path, &why), c.ok) << c.path;
    // A reason is given exactly when the path is refused.
    EXPECT_EQ(why.empty(), c.ok) << c.path;
    EXPECT_EQ(engine::ContentPath::Resolve("/content", c.path).has_value(), c.ok) << c.path;
  }
  EXPECT_EQ(*engine::ContentPath::Resolve("/content", "a/b"), std::filesystem::path("/content/a/b"));
  // The length is passed explicitly because a plain C string would end at the zero byte and be
  // checked as "a".
  EXPECT_FALSE(engine::ContentPath::IsConfined(std::string_view("a\0b", 3)));
}
