/*
 * Checks the AES text format, its refusals and the salt file behind it. Crypto keeps its salt as
 * shared state, so a test calls SetSalt before it enciphers or deciphers, and the fixture's run
 * scope keeps that salt from reaching other tests. An enciphered text is Base64 over a four-byte
 * IV length, the IV and the cipher blocks, and the tests build damaged streams from that layout.
 * The last test works on the salt file in a test world instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Util/Base64.h"
#include "game/data/Crypto.h"
#include "game/data/salt.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"
#include "support/GameRunScope.h"

using engine::util::Bytes;

namespace {

// Turns each pair of hex digits into one byte, so "0aff" gives 10 and 255. An odd last digit is
// dropped without a word, and text that isn't hex makes std::stoi throw.
Bytes FromHex(const std::string& hex) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

struct KnownAnswer {
  Bytes salt, iv;
  std::string plain, cipher;
};

// Made with the openssl command line (tests/fixtures/data/make_cipher_known_answer.sh).
KnownAnswer LoadKnownAnswer() {
  // The fixture holds one value per line, in this order: salt and IV in hex, then the plain text
  // and the Base64 cipher text.
  std::ifstream in(std::string(BOLTMERE_SOURCE_DIR) + "/tests/fixtures/data/cipher_known_answer.txt");
  std::string salt, iv;
  KnownAnswer k;
  std::getline(in, salt);
  std::getline(in, iv);
  std::getline(in, k.plain);
  std::getline(in, k.cipher);
  k.salt = FromHex(salt);
  k.iv = FromHex(iv);
  return k;
}

// The cipher's salt belongs to the run: each test has its own.
class CryptoTest : public ::testing::Test {
 protected:
  testsupport::GameRunScope run_;
};

}  // namespace

TEST_F(CryptoTest, ReadsTextEncipheredByTheOpensslCommandLine) {
  KnownAnswer k = LoadKnownAnswer();
  // Reading a missing fixture leaves all fields empty, so this stops the test before an empty salt
  // is used.
  ASSERT_EQ(k.salt.size(), 14u);
  Crypto::SetSalt(k.salt);
  std::string error;
  auto plain = Crypto::DecryptStringAES(k.cipher, "QUARTZMOLE", &error);
  ASSERT_TRUE(plain) << error;
  EXPECT_EQ(*plain, k.plain);
  // Our own text of the same plain text has the same layout: length 16, the IV, the blocks.
  auto ours = Crypto::EncryptStringAES(k.plain, "QUARTZMOLE");
  ASSERT_TRUE(ours);
  // Only the sizes can be compared, because each call draws a new IV and the bytes therefore
  // differ.
  EXPECT_EQ(engine::util::Base64::Decode(*ours)->size(), engine::util::Base64::Decode(k.cipher)->size());
}

TEST_F(CryptoTest, RoundTripWithAFreshIvEachTime) {
  Crypto::SetSalt(Bytes(14, 7));
  const std::string text = "{\"a\":\"\xC3\xA9t\xC3\xA9\"}";
  auto a = Crypto::EncryptStringAES(text, "QUARTZMOLE");
  auto b = Crypto::EncryptStringAES(text, "QUARTZMOLE");
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);
  for (const std::string* c : {&*a, &*b}) {
    auto bytes = engine::util::Base64::Decode(*c);
    ASSERT_TRUE(bytes);
    // The shortest possible stream is 4 bytes of length, 16 of IV and one block of 16, which makes
    // 36.
    ASSERT_GE(bytes->size(), 36u);
    // The IV length is stored with its lowest byte first, so 16 is 16, 0, 0, 0.
    EXPECT_EQ((Bytes{(*bytes)[0], (*bytes)[1], (*bytes)[2], (*bytes)[3]}), (Bytes{16, 0, 0, 0}));
    EXPECT_EQ((bytes->size() - 20) % 16, 0u);
    EXPECT_EQ(Crypto::DecryptStringAES(*c, "QUARTZMOLE").value_or(""), text);
  }
}

TEST_F(CryptoTest, RefusesDamagedTextWrongSecretOrSaltAndMissingArguments) {
  Crypto::SetSalt(Bytes(14, 1));
  const std::string good = *Crypto::EncryptStringAES("{\"n\":1}", "QUARTZMOLE");
  auto bytes = *engine::util::Base64::Decode(good);

  // A wrong key or a damaged block can by chance still end in valid padding and yield some text,
  // so the check is that the original doesn't come back, not that nothing does. An empty expected
  // string skips the message check.
  auto fails = [](const std::string& text, const std::string& secret, const std::string& expected) {
    std::string error;
    auto plain = Crypto::DecryptStringAES(text, secret, &error);
    EXPECT_FALSE(plain && *plain == "{\"n\":1}") << "text " << text;
    if (!expected.empty()) {
      EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
  };
  Bytes lastBlockFlipped = bytes;
  lastBlockFlipped.back() ^= 0x5A;
  fails(engine::util::Base64::Encode(lastBlockFlipped), "QUARTZMOLE", "");
  fails("not base64 !!", "QUARTZMOLE", "Base-64");
  fails("", "QUARTZMOLE", "cipherText");
  fails(good, "", "sharedSecret");
  fails(good, "QUARTZMOLF", "");
  // Length fields that lie about the stream are refused before any read past the end.
  fails(engine::util::Base64::Encode(Bytes{16, 0, 0}), "QUARTZMOLE", "properly formatted");
  // Lowest byte first, this length is 2147483647 with only two bytes behind it; the next case sets
  // all 32 bits, which a signed reading would turn into -1.
  fails(engine::util::Base64::Encode(Bytes{0xFF, 0xFF, 0xFF, 0x7F, 1, 2}), "QUARTZMOLE", "Did not read");
  fails(engine::util::Base64::Encode(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 1, 2}), "QUARTZMOLE", "Did not read");
  // The length of 8 is honest and 16 more bytes follow as a full block, so the size of the IV is
  // the only thing wrong.
  Bytes shortIv = {8, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
  shortIv.resize(shortIv.size() + 16, 0);
  fails(engine::util::Base64::Encode(shortIv), "QUARTZMOLE", "initialization vector");
  // Text and secret are the good ones again; only the salt differs from the one used to encipher.
  Crypto::SetSalt(Bytes(14, 2));
  fails(good, "QUARTZMOLE", "");

  std::string error;
  EXPECT_FALSE(Crypto::EncryptStringAES("", "QUARTZMOLE", &error));
  EXPECT_NE(error.find("plainText"), std::string::npos);
  EXPECT_FALSE(Crypto::EncryptStringAES("x", "", &error));
  EXPECT_NE(error.find("sharedSecret"), std::string::npos);
}

TEST(salt, IsMadeOnceReadLaterAndZeroFilledWhenShort) {
  testsupport::TestWorld world;
  ASSERT_FALSE(salt::isSaltExist());
  Bytes made = salt::getSalt();
  ASSERT_EQ(made.size(), 14u);
  EXPECT_EQ(std::filesystem::file_size(salt::saltPath()), 14u);
  // The second call must return the stored bytes; a new salt here would make texts enciphered
  // earlier unreadable.
  EXPECT_EQ(salt::getSalt(), made);
  EXPECT_NE(salt::generateSalt(), made);  // fresh random bytes, not a clock-seeded draw

  {
    std::ofstream out(salt::saltPath(), std::ios::binary | std::ios::trunc);
    out.write("ABCDEFGHIJ", 10);
  }
  testsupport::LogCapture log;
  Bytes shortSalt = salt::getSalt();
  // The 10 bytes on disk are kept and 4 zeros fill them up to 14.
  Bytes expected = engine::util::ToBytes("ABCDEFGHIJ");
  expected.resize(14, 0);
  EXPECT_EQ(shortSalt, expected);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "10 of 14"));
}
