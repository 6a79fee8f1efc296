/*
 * Checks the AES-256-CBC, PBKDF2, Base64, GUID and random byte helpers against fixed answers,
 * round trips and input they must refuse. The AES and PBKDF2 tests share one fixture file: each
 * reads all its rows and picks its own by the first word, then decodes the hex columns into bytes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/Util/Aes256Cbc.h"
#include "engine/Util/Base64.h"
#include "engine/Util/Guid.h"
#include "engine/Util/Pbkdf2.h"
#include "engine/Util/SecureRandom.h"

using engine::util::Bytes;

namespace {
// A lone "-" stands for no bytes, because fields split at spaces cannot be empty. Digits are taken
// in pairs, so "0c60" gives 0x0c and 0x60.
Bytes Hex(const std::string& hex) {
  Bytes out;
  if (hex == "-") return out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return out;
}

// Callers read the first word of each row straight away, so a line in the fixture must hold at
// least one word.
std::vector<std::vector<std::string>> KnownAnswers() {
  std::ifstream in(std::string(BOLTMERE_SOURCE_DIR) + "/tests/fixtures/util/known_answers.txt");
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::vector<std::string> row;
    for (std::string w; words >> w;) row.push_back(w);
    rows.push_back(row);
  }
  return rows;
}
}  // namespace

// The fixture comes from the openssl command line (tests/fixtures/util/make_known_answers.sh);
// its first row is also the published CBC-AES256 vector plus one block of padding.
TEST(Aes256Cbc, MatchesIndependentKnownAnswersBothWays) {
  // Counting the rows makes the test fail when the fixture cannot be read, instead of passing with
  // an empty loop.
  int aesRows = 0;
  for (const auto& row : KnownAnswers()) {
    if (row[0] != "aes") continue;
    ++aesRows;
    Bytes key = Hex(row[1]), iv = Hex(row[2]), plain = Hex(row[3]), cipher = Hex(row[4]);
    auto enc = engine::util::Aes256Cbc::Encrypt(key, iv, plain);
    ASSERT_TRUE(enc);
    EXPECT_EQ(*enc, cipher) << row[3];
    auto dec = engine::util::Aes256Cbc::Decrypt(key, iv, cipher);
    ASSERT_TRUE(dec);
    EXPECT_EQ(*dec, plain);
  }
  EXPECT_EQ(aesRows, 3);
}

TEST(Aes256Cbc, WrongKeyDamageAndSizesAreRefused) {
  Bytes key(32, 7), iv(16, 1);
  auto enc = engine::util::Aes256Cbc::Encrypt(key, iv, engine::util::ToBytes("secret record"));
  ASSERT_TRUE(enc);
  Bytes other(32, 8);
  auto wrong = engine::util::Aes256Cbc::Decrypt(other, iv, *enc);
  // A wrong key fails on the padding almost always; when the padding happens to check, the
  // bytes are still not the text.
  EXPECT_TRUE(!wrong || engine::util::ToString(*wrong) != "secret record");
  // The 13 bytes of text are padded to one block of 16. Cutting one byte leaves 15, which is not a
  // whole number of blocks.
  Bytes cut(enc->begin(), enc->end() - 1);
  EXPECT_FALSE(engine::util::Aes256Cbc::Decrypt(key, iv, cut));
  // Even an empty text encrypts to a full block of padding, so an empty cipher text is refused.
  EXPECT_FALSE(engine::util::Aes256Cbc::Decrypt(key, iv, {}));
  // AES-256 needs a key of 32 bytes and CBC an IV of 16, so 16 and 8 are refused.
  EXPECT_FALSE(engine::util::Aes256Cbc::Encrypt(Bytes(16), iv, {}));
  EXPECT_FALSE(engine::util::Aes256Cbc::Encrypt(key, Bytes(8), {}));
}

TEST(Pbkdf2, PublishedAndIndependentVectors) {
  // RFC 6070.
  auto hex = [](const Bytes& b) {
    std::string s;
    // Two hex digits and the closing null.
    char buf[3];
    for (auto c : b) {
      std::snprintf(buf, sizeof buf, "%02x", c);
      s += buf;
    }
    return s;
  };
  EXPECT_EQ(hex(engine::util::Pbkdf2::HmacSha1("password", engine::util::ToBytes("salt"), 1, 20)),
            "0c60c80f961f0e71f3a9b524af6012062fe037a6");
  EXPECT_EQ(hex(engine::util::Pbkdf2::HmacSha1("password", engine::util::ToBytes("salt"), 4096, 20)),
            "4b007901b765489abead49d926f721d065a429c1");
  for (const auto& row : KnownAnswers()) {
    if (row[0] != "pbkdf2") continue;
    // SHA-1 yields 20 bytes a block, so 32 bytes also exercise the second block and its cutting to
    // length.
    EXPECT_EQ(hex(engine::util::Pbkdf2::HmacSha1(row[1], Hex(row[2]), std::stoi(row[3]), 32)), row[4]);
  }
  // Zero iterations are answered with an empty result.
  EXPECT_TRUE(engine::util::Pbkdf2::HmacSha1("x", {}, 0, 32).empty());
}

TEST(Base64, RoundTripsAndRejectsMalformedText) {
  struct Case {
    const char* plain;
    const char* text;
  } cases[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
               {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}};
  for (const auto& c : cases) {
    EXPECT_EQ(engine::util::Base64::Encode(std::string_view(c.plain)), c.text);
    auto back = engine::util::Base64::Decode(c.text);
    // Empty text must decode successfully to no bytes, which is different from a refusal.
    ASSERT_TRUE(back);
    EXPECT_EQ(engine::util::ToString(*back), c.plain);
  }
  Bytes all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
  // The 256 values cover each possible byte, and 256 = 85 * 3 + 1 leaves a final group with two
  // padding signs.
  EXPECT_EQ(*engine::util::Base64::Decode(engine::util::Base64::Encode(all)), all);
  // In order: a padding sign short, a single digit that cannot fill a byte, data after the
  // padding, a sign outside the alphabet, and padding at the start.
  for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9v!A==", "=Zm9"}) {
    EXPECT_FALSE(engine::util::Base64::Decode(bad)) << bad;
  }
}

TEST(Guid, TextFormAndFreshness) {
  std::string a = engine::util::Guid::NewText(), b = engine::util::Guid::NewText();
  EXPECT_TRUE(engine::util::Guid::IsText(a));
  EXPECT_NE(a, b);
  for (char c : a) EXPECT_TRUE(c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
  // Index 14 follows groups of 8 and 4 digits with their dashes and holds the version, 4 for
  // random GUIDs.
  EXPECT_EQ(a[14], '4');
  // Fourteen random bytes are 112 bits, so two equal draws are not a realistic cause of failure.
  EXPECT_NE(engine::util::SecureRandom::Generate(14), engine::util::SecureRandom::Generate(14));
  EXPECT_EQ(engine::util::SecureRandom::Generate(14).size(), 14u);
}
