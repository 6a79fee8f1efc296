/*
 * Exercises the text, checksum, compression, zip, Arabic shaping and random number helpers through
 * their public calls, pairing good input with damaged or hostile input. The zip tests each work
 * inside a TempDir, which gives a test its own folder and deletes it when the test ends. Most of
 * them write an archive, then read or extract it; the damage tests change its bytes in between and
 * read the result from memory.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>

#include "engine/Util/ArabicShaper.h"
#include "engine/Util/Crc32.h"
#include "engine/Util/Deflate.h"
#include "engine/Util/Utf8.h"
#include "engine/Util/XorShift.h"
#include "engine/Util/Zip.h"
#include "support/ZipFixture.h"

using engine::util::Bytes;
namespace fs = std::filesystem;

TEST(Utf8, DecodesWithReplacementPerBadSequence) {
  // The count of U+FFFD follows how far a sequence was still legal. E2 82 is a proper start cut
  // short, so it gives one. In ED A0 80 the A0 may not follow ED, so ED, A0 and 80 are each bad
  // alone and give three. Literals such as "a\xFF" "b" are split because a hex escape would
  // otherwise swallow the next letter.
  struct Case {
    std::string bytes;
    std::u32string text;
  } cases[] = {
      {"abc", U"abc"},
      {"\xC3\xA9", U"\u00E9"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"a\xFF"
       "b",
       U"a\uFFFDb"},
      {"\xC0\xAF", U"\uFFFD\uFFFD"},            // over-long slash
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
      {"\xE2\x82", U"\uFFFD"},                  // truncated at the end
      {"\xE2\x82"
       "A",
       U"\uFFFDA"},                                       // truncated before ASCII: the A survives
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::util::Utf8::Decode(c.bytes), c.text) << c.bytes;
    // Sanitize has to give valid text for the broken cases too, not only leave good text alone.
    EXPECT_TRUE(engine::util::Utf8::IsValid(engine::util::Utf8::Sanitize(c.bytes)));
  }
  EXPECT_FALSE(engine::util::Utf8::IsValid("a\xFF"));
  EXPECT_EQ(engine::util::Utf8::Encode(U"\u00E9\U0001F600"), "\xC3\xA9\xF0\x9F\x98\x80");
}

TEST(Crc32, KnownValues) {
  EXPECT_EQ(engine::util::Crc32::Compute(""), 0u);
  EXPECT_EQ(engine::util::Crc32::Compute("123456789"), 0xCBF43926u);
  // The result of one Update is the starting value of the next, so 5 bytes and then 4 must equal
  // the checksum of all 9 at once.
  std::uint32_t running = engine::util::Crc32::Update(0, "12345", 5);
  EXPECT_EQ(engine::util::Crc32::Update(running, "6789", 4), 0xCBF43926u);
}

TEST(Deflate, RoundTripCapAndDamage) {
  Bytes data;
  // The index runs 0 to 7 over the eight letters, so the terminator is never copied. The short
  // repeat is what makes the tenfold size limit below reachable.
  for (int i = 0; i < 100000; ++i) data.push_back(static_cast<std::uint8_t>("boltmere"[i % 8]));
  Bytes packed = engine::util::Deflate::Compress(data);
  ASSERT_FALSE(packed.empty());
  EXPECT_LT(packed.size(), data.size() / 10);
  // The cap is inclusive: output of exactly 100000 bytes passes with a cap of 100000.
  EXPECT_EQ(*engine::util::Deflate::Decompress(packed, data.size()), data);
  // One byte under the real size is refused rather than truncated.
  EXPECT_FALSE(engine::util::Deflate::Decompress(packed, data.size() - 1));
  // Half a stream has no end marker, so the part that does unpack must not be handed back as a
  // result.
  Bytes cut(packed.begin(), packed.begin() + static_cast<long>(packed.size() / 2));
  EXPECT_FALSE(engine::util::Deflate::Decompress(cut, data.size()));
  EXPECT_FALSE(engine::util::Deflate::Decompress(Bytes{0xFF, 0xFF, 0xFF}, 100));
}

namespace {
struct TempDir {
  fs::path path;
  TempDir() {
    // current_test_info() is null outside a running test, so a TempDir has to be created in a test
    // body, not as a global. The test name keeps tests in one process apart.
    path = fs::temp_directory_path() /
           ("boltmere_zip_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run that died before its destructor may have left under the same name.
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
};
}  // namespace

TEST(Zip, WritesReadsAndExtracts) {
  TempDir dir;
  std::string path = (dir.path / "pack.zip").string();
  // A name ending in a slash with no data stands for a folder. It counts as an entry, hence the
  // size of 3 and the table at index 1 below.
  std::vector<engine::util::Zip::Entry> entries = {
      {"ReadWritePath/", {}},
      {"ReadWritePath/Config/TableData.bin", Bytes(5000, 42)},
      {"readme.txt", engine::util::ToBytes("hello")},
  };
  ASSERT_TRUE(engine::util::Zip::Write(path, entries));
  auto read = engine::util::Zip::ReadAll(path);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 3u);
  EXPECT_EQ((*read)[1].name, "ReadWritePath/Config/TableData.bin");
  EXPECT_EQ((*read)[1].data, Bytes(5000, 42));
  // Nothing has created "out" yet, so extraction must make the target folder as well as the
  // folders inside it.
  ASSERT_TRUE(engine::util::Zip::ExtractTo(path, (dir.path / "out").string()));
  std::ifstream f(dir.path / "out/readme.txt");
  std::string text;
  std::getline(f, text);
  EXPECT_EQ(text, "hello");
  std::string error;
  EXPECT_FALSE(engine::util::Zip::ReadAll((dir.path / "missing.zip").string(), &error));
  EXPECT_FALSE(error.empty());
}

TEST(Zip, EntryNameChecks) {
  // "a/../../x" starts harmlessly but ends up at "../x". "c:x" has no slash and still names a
  // drive.
  for (const char* bad : {"../x", "a/../../x", "..", "/etc/passwd", "a\\b", "C:/x", "c:x", ""}) {
    EXPECT_FALSE(engine::util::Zip::IsSafeEntryName(bad)) << bad;
  }
  // Dots inside a longer part are ordinary characters, so the check has to compare whole path
  // parts with ".." and not search the text for it.
  for (const char* good : {"a", "a/b/c.txt", "dir/", "a..b/c", "...x"}) {
    EXPECT_TRUE(engine::util::Zip::IsSafeEntryName(good)) << good;
  }
}

// An archive with one escaping entry is refused whole: nothing is extracted, not even the
// harmless entries before it. The archive is built with libzip's command-line tool so that
// our writer's own check does not stop it being made.
TEST(Zip, ArchiveWithEscapingEntryIsRefusedWhole) {
  TempDir dir;
  fs::path zip = dir.path / "evil.zip";
  fs::path src = dir.path / "payload.txt";
  std::ofstream(src) << "payload";
  // good.txt is added first, so an extractor that checked entries one by one would already have
  // written it on reaching ../x. The quotes keep paths with spaces whole in the shell.
  std::string cmd = "ziptool -n '" + zip.string() + "' add_file good.txt '" + src.string() +
                    "' 0 0 add_file ../x '" + src.string() + "' 0 0 > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::string error;
  EXPECT_FALSE(engine::util::Zip::ReadAll(zip.string(), &error));
  EXPECT_NE(error.find("../x"), std::string::npos) << error;
  // The target is nested one level deeper so that "../x" from out/inner would land at out/x, still
  // inside the temporary folder, where the check below can look for it.
  fs::path out = dir.path / "out" / "inner";
  EXPECT_FALSE(engine::util::Zip::ExtractTo(zip.string(), out.string()));
  EXPECT_FALSE(fs::exists(out / "good.txt"));
  EXPECT_FALSE(fs::exists(dir.path / "out" / "x"));
  EXPECT_FALSE(engine::util::Zip::Write((dir.path / "w.zip").string(), {{"../x", {}}}));
}

TEST(Zip, DamagedArchivesFailCleanly) {
  TempDir dir;
  std::string path = (dir.path / "pack.zip").string();
  Bytes body;
  for (int i = 0; i < 20000; ++i) body.push_back(static_cast<std::uint8_t>(i * 7));
  ASSERT_TRUE(engine::util::Zip::Write(path, {{"a.bin", body}}));
  std::ifstream in(path, std::ios::binary);
  Bytes archive((std::istreambuf_iterator<char>(in)), {});
  // The untouched bytes must read back first; otherwise the refusals below would prove nothing
  // about the damage.
  ASSERT_TRUE(engine::util::Zip::ReadAllFromMemory(archive));
  // A zip keeps its central directory at the end, so the first half has lost it.
  Bytes truncated(archive.begin(), archive.begin() + static_cast<long>(archive.size() / 2));
  EXPECT_FALSE(engine::util::Zip::ReadAllFromMemory(truncated));
  Bytes flipped = archive;
  flipped[60] ^= 0xFF;  // inside the compressed data: CRC or inflate fails
  EXPECT_FALSE(engine::util::Zip::ReadAllFromMemory(flipped));
  // The cap is one byte under the entry's real size, 19999 against 20000, so an intact archive is
  // refused too.
  EXPECT_FALSE(engine::util::Zip::ReadAllFromMemory(archive, nullptr, body.size() - 1));
}

TEST(ArabicShaper, JoinsIntoPresentationFormsInVisualOrder) {
  // Ra does not join to the letter after it, so the ha that follows starts a new group in its
  // initial form. The same options object is changed step by step below, and each setting stays on
  // for the later checks.
  engine::util::ArabicShaper::Options opts;
  // mim-ra-ha-ba-alef: initial, final, initial, medial, final; reversed for left-to-right drawing.
  EXPECT_EQ(engine::util::ArabicShaper::FixLine("\u0645\u0631\u062D\u0628\u0627", opts),
            "\uFE8E\uFE92\uFEA3\uFEAE\uFEE3");
  // lam-alef becomes one ligature.
  EXPECT_EQ(engine::util::ArabicShaper::FixLine("\u0644\u0627", opts), "\uFEFB");
  // Diacritics dropped unless asked for; digits mapped only when asked for.
  EXPECT_EQ(engine::util::ArabicShaper::FixLine("\u0628\u064E", opts), "\uFE8F");
  opts.showTashkeel = true;
  EXPECT_NE(engine::util::ArabicShaper::FixLine("\u0628\u064E", opts).find("\u064E"), std::string::npos);
  EXPECT_EQ(engine::util::ArabicShaper::FixLine("12", opts), "12");
  opts.useHinduNumbers = true;
  // Digits keep their reading order, 1 before 2, although letters are reversed.
  EXPECT_EQ(engine::util::ArabicShaper::FixLine("12", opts), "\u0661\u0662");
  EXPECT_EQ(engine::util::ArabicShaper::FixLine("", opts), "");
}

TEST(XorShift, FixedSeedRepeatsAndStaysInRange) {
  engine::util::XorShift a(123), b(123);
  for (int i = 0; i < 1000; ++i) {
    float x = a.NextSingle();
    EXPECT_EQ(x, b.NextSingle());
    EXPECT_GE(x, 0.0f);
    EXPECT_LE(x, 1.0f);
    int k = a.NextInt(-3, 4);
    // The result is dropped, but the draw keeps b in step with a for the next comparison.
    b.NextInt(-3, 4);
    EXPECT_GE(k, -3);
    EXPECT_LT(k, 4);
  }
  // An empty range returns its lower bound.
  EXPECT_EQ(a.NextInt(5, 5), 5);
}

namespace {
// The archive of `entries` as a damaged or hostile file that declares `declared` bytes for each.
Bytes LyingArchive(const std::vector<engine::util::Zip::Entry>& entries, std::uint32_t declared,
                       const fs::path& path) {
  // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void.
  EXPECT_TRUE(engine::util::Zip::Write(path.string(), entries));
  std::ifstream in(path, std::ios::binary);
  const std::string z((std::istreambuf_iterator<char>(in)), {});
  return engine::util::ToBytes(testsupport::WithDeclaredSize(z, declared));
}
// The peak is a high-water mark, in KiB on Linux, and never falls. A difference of two readings
// therefore also catches memory that was taken and given back in between.
long PeakKiB() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return ru.ru_maxrss;
}
}  // namespace

// Declared sizes are claims: an entry declaring 1 GiB but holding two bytes costs what it
// holds and is refused as damaged; real bytes past the cap are refused whatever was declared.
TEST(Zip, DeclaredSizesAreNotTrusted) {
  TempDir dir;
  const Bytes lying = LyingArchive({{"Big.json", engine::util::ToBytes("{}")}}, 1u << 30, dir.path / "a.zip");
  const long before = PeakKiB();
  std::string error;
  EXPECT_FALSE(engine::util::Zip::ReadAllFromMemory(lying, &error));
  EXPECT_NE(error.find("damaged entry \"Big.json\""), std::string::npos) << error;
  // The limit is 256 MiB, a quarter of the declared 1 GiB, which leaves room for ordinary growth.
  EXPECT_LT(PeakKiB() - before, 256 * 1024) << "memory grew by the declared size";

  // 2 MiB of zeros declare 16 bytes, far below the 1 MiB cap, so only counting the bytes as they
  // unpack can catch this one.
  const Bytes small = LyingArchive({{"zeros.bin", Bytes(2 << 20, 0)}}, 16, dir.path / "b.zip");
  EXPECT_FALSE(engine::util::Zip::ReadAllFromMemory(small, &error, 1 << 20));
  // With the declared size equal to the real 100 bytes the archive reads, which shows that the
  // rewriting itself does no damage.
  EXPECT_TRUE(engine::util::Zip::ReadAllFromMemory(LyingArchive({{"x", Bytes(100, 1)}}, 100, dir.path / "c.zip")));
}

// An extraction that fails halfway leaves no file of its own behind; what was there stays.
TEST(Zip, ExtractionFailingHalfwayRemovesWhatItWrote) {
  TempDir dir;
  const std::string path = (dir.path / "pack.zip").string();
  // The order matters: a.txt and new/inner.txt come before the entry that cannot be written, so
  // there is something to remove.
  ASSERT_TRUE(engine::util::Zip::Write(path, {{"a.txt", engine::util::ToBytes("a")},
                                             {"new/inner.txt", engine::util::ToBytes("n")},
                                             {"c/d.txt", engine::util::ToBytes("d")}}));
  const fs::path out = dir.path / "out";
  fs::create_directories(out);
  // The temporary stream closes at the end of the statement, so the blocking file is on disk
  // before the extraction starts.
  std::ofstream(out / "c") << "a file where the archive wants a folder";
  std::string error;
  EXPECT_FALSE(engine::util::Zip::ExtractTo(path, out.string(), &error));
  EXPECT_NE(error.find("cannot make"), std::string::npos) << error;
  std::vector<std::string> left;
  // The listing includes folders, so the "new" folder made by the extraction has to be gone too,
  // not just the file in it.
  for (const auto& e : fs::recursive_directory_iterator(out)) left.push_back(fs::relative(e.path(), out).string());
  EXPECT_EQ(left, std::vector<std::string>{"c"});
}
