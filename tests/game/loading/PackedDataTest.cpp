// The packed-data helpers: Base64 Deflate text both ways (bounded, damaged and foreign input
// refused with an error), the buffered stream copy, and zips of one file or a folder tree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Util/Base64.h"
#include "engine/Util/Deflate.h"
#include "engine/Util/Zip.h"
#include "game/loading/Deflate.h"
#include "game/loading/DeflateEx.h"
#include "game/loading/StreamUtils.h"
#include "game/loading/ZipClass.h"
#include "support/LogCapture.h"

namespace fs = std::filesystem;
using engine::LogType;
using engine::util::Zip;

namespace {

struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() / ("boltmere_packed_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
};

void Put(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

std::vector<std::string> Names(const std::vector<Zip::Entry>& entries) {
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  return names;
}

}  // namespace

// Text goes through Compress and back unchanged, and the packed form is raw Deflate (no zlib
// header) in Base64, so text packed elsewhere the same way unpacks too.
TEST(PackedText, TextRoundTripsThroughRawDeflateBase64) {
  const std::string text = "{\"level\":12,\"name\":\"Wüste – 砂漠\"}" + std::string(3000, 'x');
  const std::string packed = KT::Util::DeflateEx::Compress(text);
  const auto raw = engine::util::Base64::Decode(packed);
  ASSERT_TRUE(raw);
  EXPECT_EQ(engine::util::Deflate::Decompress(*raw, 1 << 20), engine::util::ToBytes(text));
  EXPECT_EQ(KT::Util::DeflateEx::Decompress(packed), text);
  EXPECT_EQ(KT::Util::Deflate::Decompress(packed), text);
  EXPECT_EQ(KT::Util::Deflate::Decompress(KT::Util::DeflateEx::Compress("")), "");
}

// Foreign input: not Base64, a damaged or cut stream, one that inflates past the bound, and
// bytes that are not UTF-8 (replaced, never passed on raw).
TEST(PackedText, BadInputIsAnErrorAndTheInflatedSizeIsBounded) {
  const std::string big = KT::Util::DeflateEx::Compress(std::string(100000, 'a'));
  std::string cut = engine::util::Base64::Encode([&] {
    auto raw = *engine::util::Base64::Decode(big);
    raw.resize(raw.size() / 2);
    return raw;
  }());
  struct Case {
    const char* what;
    std::string text;
    std::size_t bound;
  } cases[] = {
      {"not Base64", "@@not base64@@", KT::Util::Deflate::MAX_TEXT_BYTES},
      {"damaged stream", engine::util::Base64::Encode(std::string("\xff\xff\xff\xff", 4)),
       KT::Util::Deflate::MAX_TEXT_BYTES},
      {"cut stream", cut, KT::Util::Deflate::MAX_TEXT_BYTES},
      {"past the bound", big, 99999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::LogCapture log;
    EXPECT_FALSE(KT::Util::Deflate::Decompress(c.text, c.bound));
    EXPECT_TRUE(log.Contains(LogType::Error, "Deflate: the packed text")) << log.Text();
  }
  EXPECT_EQ(KT::Util::Deflate::Decompress(big, 100000)->size(), 100000u);

  const std::string notUtf8 = engine::util::Base64::Encode(engine::util::Deflate::Compress({'o', 'k', 0xC3}));
  EXPECT_EQ(KT::Util::DeflateEx::Decompress(notUtf8), "ok\xEF\xBF\xBD");
}

// A copy through a buffer smaller than the data carries every byte and flushes; a null stream
// or a buffer under 128 bytes is refused before anything is read; a failing destination is
// reported.
TEST(StreamUtils, CopiesThroughTheCallersBufferAndRefusesBadArguments) {
  std::string data(1000, '\0');
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
  std::istringstream in(data);
  std::ostringstream out;
  std::vector<char> buffer(128);
  EXPECT_TRUE(KT::Util::StreamUtils::Copy(&in, &out, buffer));
  EXPECT_EQ(out.str(), data);

  std::istringstream untouched("abc");
  std::vector<char> small(127);
  EXPECT_THROW(KT::Util::StreamUtils::Copy(&untouched, &out, small), std::invalid_argument);
  EXPECT_THROW(KT::Util::StreamUtils::Copy(nullptr, &out, buffer), std::invalid_argument);
  EXPECT_THROW(KT::Util::StreamUtils::Copy(&untouched, nullptr, buffer), std::invalid_argument);
  EXPECT_EQ(untouched.tellg(), 0);

  std::istringstream more("abc");
  std::ostringstream broken;
  broken.setstate(std::ios::badbit);
  testsupport::LogCapture log;
  EXPECT_FALSE(KT::Util::StreamUtils::Copy(&more, &broken, buffer));
  EXPECT_TRUE(log.Contains(LogType::Error, "StreamUtils::Copy: writing failed")) << log.Text();
}

// One file becomes the single entry "ZippedFile", whatever the block size, stored or
// compressed; a missing file gets the error text and leaves no archive.
TEST(ZipClass, ZipFileWritesTheOneEntry) {
  TempDir dir;
  std::string body;
  for (int i = 0; i < 5000; ++i) body += std::to_string(i % 97);
  Put(dir.path / "table.bin", body);
  for (const int level : {0, 1, 9, -1}) {
    for (const int block : {1, 4096}) {
      SCOPED_TRACE(std::to_string(level) + " " + std::to_string(block));
      const std::string zip = (dir.path / "one.zip").string();
      ASSERT_TRUE(KT::Util::ZipClass::ZipFile((dir.path / "table.bin").string(), zip, level, block));
      const auto entries = Zip::ReadAll(zip);
      ASSERT_TRUE(entries);
      ASSERT_EQ(entries->size(), 1u);
      EXPECT_EQ((*entries)[0].name, "ZippedFile");
      EXPECT_EQ(engine::util::ToString((*entries)[0].data), body);
      if (level == 0) {
        EXPECT_GT(fs::file_size(zip), body.size());
      } else if (level == 9) {
        EXPECT_LT(fs::file_size(zip), body.size() / 2);
      }
    }
  }

  testsupport::LogCapture log;
  const std::string missing = (dir.path / "missing.bin").string();
  EXPECT_FALSE(KT::Util::ZipClass::ZipFile(missing, (dir.path / "none.zip").string(), 5, 4096));
  EXPECT_TRUE(
      log.Contains(LogType::Error, "The specified file " + missing + " could not be found. Zipping aborderd"))
      << log.Text();
  EXPECT_FALSE(fs::exists(dir.path / "none.zip"));
  EXPECT_FALSE(
      KT::Util::ZipClass::ZipFile((dir.path / "table.bin").string(), (dir.path / "none.zip").string(), 5, 0));
  EXPECT_FALSE(fs::exists(dir.path / "none.zip"));
}

// A folder tree is zipped with names from the folder's parent, without ".meta" and ".DS_Store"
// files, the names with an excluded part (the folder's own location does not count) and the
// archive itself; unpacked it gives the files back.
TEST(ZipClass, ZipDirectoryNamesFromTheParentAndLeavesOutTheExcluded) {
  TempDir dir;
  const fs::path root = dir.path / "ReadWritePath";
  Put(root / "Config/TableData.bin", "tables");
  Put(root / "Config/TableData.bin.meta", "meta");
  Put(root / "v1/Config/TableData.bin", "variant");
  Put(root / ".DS_Store", "x");
  Put(root / "Temp/scratch.txt", "scratch");
  Put(root / "Logs/a.txt", "log");
  const std::string zip = (root / "self.zip").string();
  Put(zip, "an older archive");

  ASSERT_TRUE(KT::Util::ZipClass::ZipDirectory(root.string(), zip, 6, "Temp|Logs||boltmere_packed"));
  const auto entries = Zip::ReadAll(zip);
  ASSERT_TRUE(entries);
  EXPECT_EQ(Names(*entries), (std::vector<std::string>{"ReadWritePath/Config/TableData.bin",
                                                       "ReadWritePath/v1/Config/TableData.bin"}));
  ASSERT_TRUE(Zip::ExtractTo(zip, (dir.path / "out").string()));
  std::ifstream back(dir.path / "out/ReadWritePath/v1/Config/TableData.bin");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(back), {}), "variant");

  testsupport::LogCapture log;
  EXPECT_FALSE(
      KT::Util::ZipClass::ZipDirectory((dir.path / "nowhere").string(), (dir.path / "n.zip").string(), 6));
  EXPECT_TRUE(log.Contains(LogType::Error, "does not exist")) << log.Text();
}
