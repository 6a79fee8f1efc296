/*
 * Checks the time, digest, id and type helpers of kelvo::Utils, together with
 * MessageDigest_Algorithm, against fixed inputs and known answers. The tests that depend on the
 * time freeze the engine clock through ManualClock, so exact seconds and offsets can be compared.
 * Those two tests also hold a GameRunScope for their whole body, declared before the clock so that
 * it is destroyed after it.
 */
#include "game/core/kelvo/Utils.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/Platform/Clock.h"
#include "engine/Core/Log.h"
#include "game/core/MessageDigest_Algorithm.h"
#include "support/LogCapture.h"
#include "support/GameRunScope.h"

using kelvo::Utils;

namespace {
// Fixes the engine clock for one scope. The destructor gives the system clock back even when an
// ASSERT leaves the test early, so a frozen time can't leak into the next test.
struct ManualClock {
  explicit ManualClock(std::int64_t utcMs) { engine::Clock::Set(utcMs); }
  ~ManualClock() { engine::Clock::UseSystem(); }
};
}  // namespace

TEST(KelvoUtils, ParseTimeSecondsTable) {
  struct Case {
    int t;
    bool hasSecond;
    const char* text;
  };
  // Zero and negative times give an empty text. The flag matters only from one hour on: 3599
  // without seconds is still "00:59:59", while 3661 drops them and reads "01:01", hours and
  // minutes. Hours don't wrap at a day or at two digits: 360000 s is "100:00".
  const Case cases[] = {
      {0, true, ""},         {-5, true, ""},           {7, true, "00:00:07"},      {59, true, "00:00:59"},
      {61, true, "00:01:01"}, {600, false, "00:10:00"}, {3599, false, "00:59:59"},  {3600, true, "01:00:00"},
      {3661, true, "01:01:01"}, {3661, false, "01:01"}, {36000 * 10, false, "100:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utils::ParseTimeSeconds(c.t, c.hasSecond), c.text) << c.t << " " << c.hasSecond;
  }
  EXPECT_EQ(Utils::TimeSupply0(9), "09");
  EXPECT_EQ(Utils::TimeSupply0(10), "10");
}

TEST(KelvoUtils, Md5MatchesTheReferenceVectors) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [text, digest] : vectors) {
    EXPECT_EQ(Utils::Md5(text), digest) << text;
    EXPECT_EQ(MessageDigest_Algorithm::getMd5Hash(text), digest);
  }
  // Upper-case hex digits must verify too, although the digests above are made in lower case.
  EXPECT_TRUE(MessageDigest_Algorithm::verifyMd5Hash("abc", "900150983CD24FB0D6963F7D28E17F72"));
  EXPECT_FALSE(MessageDigest_Algorithm::verifyMd5Hash("abd", "900150983cd24fb0d6963f7d28e17f72"));
  // A file that can't be opened gives an empty digest, which callers must tell apart from a real
  // one.
  EXPECT_EQ(MessageDigest_Algorithm::getFileMd5Hash("/nonexistent/file"), "");
}

TEST(KelvoUtils, NewObjectIdsAreStampedAndDoNotCollide) {
  testsupport::GameRunScope run;
  ManualClock clock(1'700'000'000'000);  // 2023-11-14T22:13:20Z
  // The set swallows duplicates, so its final size equals the number of rounds only if no id came
  // twice.
  std::set<std::string> ids;
  for (int i = 0; i < 2000; ++i) {
    const std::string id = Utils::NewObjectId();
    ASSERT_EQ(id.size(), 24u);
    ASSERT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    ASSERT_EQ(id.substr(0, 8), "6553f100");  // 1700000000 big-endian
    // Both random words are non-negative 32-bit values.
    ASSERT_LT(std::stoul(id.substr(8, 1), nullptr, 16), 8u);
    // The second random word starts at character 16; a first hex digit below 8 means that its top
    // bit is clear.
    ASSERT_LT(std::stoul(id.substr(16, 1), nullptr, 16), 8u);
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 2000u);  // same second, every id distinct
}

TEST(KelvoUtils, SyncTimeIgnoresSmallOffsetsAndLogsBadText) {
  testsupport::GameRunScope run;
  ManualClock clock(1'700'000'000'000);
  testsupport::LogCapture log;
  const std::int32_t before = Utils::timestamp();
  EXPECT_EQ(before, 1'700'000'000);

  Utils::SyncTime("2023-11-14T22:13:23Z");  // 3 s ahead: ignored
  EXPECT_EQ(Utils::ServerLocalTimeSpan(), 0);
  // The clock stands at 22:13:20, so this text is 10 s ahead. The span counts ten-millionths of a
  // second: 10 * 10,000,000 = 100,000,000.
  Utils::SyncTime("2023-11-14 22:13:30");  // 10 s ahead, no zone means UTC
  EXPECT_EQ(Utils::ServerLocalTimeSpan(), 10 * 10'000'000LL);
  EXPECT_EQ(Utils::timestamp(), before + 10);
  Utils::SyncTime("2023-11-15T00:13:30+02:00");  // the same instant with a zone
  EXPECT_EQ(Utils::ServerLocalTimeSpan(), 10 * 10'000'000LL);

  // Unreadable text logs one error and leaves the span from the earlier sync in force.
  Utils::SyncTime("not a time");
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Cant parse serverTimeISO8601: not a time"));
  EXPECT_EQ(Utils::ServerLocalTimeSpan(), 10 * 10'000'000LL);
  // The parser checks the calendar and not just the layout: 2023 is no leap year, and hour 25
  // doesn't exist.
  EXPECT_FALSE(Utils::ParseIso8601("2023-02-29T00:00:00Z"));
  EXPECT_FALSE(Utils::ParseIso8601("2023-11-14T25:00:00Z"));
}

TEST(KelvoUtils, IsSimpleType) {
  enum class E { A };
  struct S {};
  static_assert(Utils::IsSimpleType<int>() && Utils::IsSimpleType<double>() && Utils::IsSimpleType<E>());
  static_assert(Utils::IsSimpleType<std::string>() && Utils::IsSimpleType<std::optional<float>>());
  static_assert(!Utils::IsSimpleType<S>() && !Utils::IsSimpleType<std::vector<int>>());
}
