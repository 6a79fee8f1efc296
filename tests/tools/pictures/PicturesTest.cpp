// tools/pictures/make_pictures.py: the committed sheet sources (content/pictures/*.svg) are what
// the script writes from the shipped atlases and sprites, so every named sprite has its picture
// and no two different sprites share pixels of a sheet.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

TEST(Pictures, SheetSourcesAreUpToDateWithTheSprites) {
  const std::string cmd = std::string("python3 ") + BOLTMERE_SOURCE_DIR + "/tools/pictures/make_pictures.py --check";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "run: python3 tools/pictures/make_pictures.py";
}
