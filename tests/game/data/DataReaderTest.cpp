#include <gtest/gtest.h>

#include <cstring>

#include "TableFixtures.h"
#include "game/data/DataReader.h"
#include "game/data/TableData.h"

using tabletest::BodyBuilder;
using tabletest::Bytes;
using tabletest::HeaderParts;
using tabtoy::DataReader;
using tabtoy::FileState;

namespace {

Bytes SomeBody() { return BodyBuilder().Row(7, BodyBuilder().I32(0x00010000).I32(3).Take()).Take(); }

// Wraps the body in a valid file and reads it whole: the header must pass (checked against
// buildId when one is given) and every row must read.
::testing::AssertionResult ReadTables(const Bytes& body, kelvo::TableData& tables,
                                      const char* buildId = nullptr) {
  Bytes file = tabletest::MakeFile(body);
  DataReader reader(file);
  FileState state = reader.ReadHeader(buildId);
  if (state != FileState::OK) {
    return ::testing::AssertionFailure() << "header state " << static_cast<int>(state);
  }
  std::string error;
  if (!kelvo::TableData::Deserialize(tables, reader, error)) return ::testing::AssertionFailure() << error;
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST(DataReader, HeaderOutcomes) {
  struct Case {
    const char* name;
    HeaderParts parts;
    int flipAfterDigest;   // -1: none; else offset into the body
    const char* expected;  // build id handed to ReadHeader
    FileState state;
  };
  HeaderParts wrongMagic;
  wrongMagic.magic = "TX";
  HeaderParts longMagic;
  longMagic.magic = "TTT";
  HeaderParts badMagicAndVersion;
  badMagicAndVersion.magic = "XT";
  badMagicAndVersion.version = 9;
  HeaderParts v3, v5;
  v3.version = 3;
  v5.version = 5;
  HeaderParts otherBuild;
  otherBuild.buildId = "0123456789abcdef0123456789abcdef";
  HeaderParts upper;
  upper.upperCaseDigest = true;
  const char* id = kelvo::TableData::GetBuildID();
  const Case cases[] = {
      {"valid", {}, -1, id, FileState::OK},
      {"magic TX", wrongMagic, -1, id, FileState::InvalidTag},
      {"magic TTT", longMagic, -1, id, FileState::InvalidTag},
      {"magic checked before version", badMagicAndVersion, -1, id, FileState::InvalidTag},
      {"version 3", v3, -1, id, FileState::InvalidVersion},
      {"version 5", v5, -1, id, FileState::InvalidVersion},
      {"other build id", otherBuild, -1, id, FileState::InvalidType},
      {"null expected id skips the build id", otherBuild, -1, nullptr, FileState::OK},
      {"first body byte flipped", {}, 0, id, FileState::InvalidData},
      {"last body byte flipped", {}, 11, id, FileState::InvalidData},
      {"upper-case digest", upper, -1, id, FileState::InvalidData},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes body = SomeBody();
    ASSERT_EQ(body.size(), 16u);
    Bytes file = tabletest::MakeFile(body, c.parts);
    if (c.flipAfterDigest >= 0) file[file.size() - body.size() + c.flipAfterDigest] ^= 0x01;
    DataReader reader(file);
    EXPECT_EQ(reader.ReadHeader(c.expected), c.state);
  }
}

TEST(DataReader, HeaderOfTruncatedOrHugeMagicIsInvalidTag) {
  const Bytes empty;
  DataReader a(empty);
  EXPECT_EQ(a.ReadHeader(nullptr), FileState::InvalidTag);
  const Bytes huge = BodyBuilder().I32(0x7FFFFFFF).Take();
  DataReader b(huge);
  EXPECT_EQ(b.ReadHeader(nullptr), FileState::InvalidTag);
}

TEST(DataReader, FileCutInsideItsHeaderIsToldFromAWrongHeader) {
  // Header: magic (6 bytes), version (4), build id (36), digest (36). Every cut before the
  // end of the digest fails; once the magic is in, the reader says the file ended early.
  const Bytes file = tabletest::MakeFile(SomeBody());
  for (std::size_t cut = 0; cut < 82; ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    const Bytes head(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut));
    DataReader reader(head);
    EXPECT_NE(reader.ReadHeader(kelvo::TableData::GetBuildID()), FileState::OK);
    EXPECT_EQ(reader.HeaderEndsEarly(), cut >= 6);
  }
  // A wrong build id or digest in a whole header is not a cut.
  HeaderParts otherBuild;
  otherBuild.buildId = "0123456789abcdef0123456789abcdef";
  Bytes wrong = tabletest::MakeFile(SomeBody(), otherBuild);
  DataReader reader(wrong);
  EXPECT_EQ(reader.ReadHeader(kelvo::TableData::GetBuildID()), FileState::InvalidType);
  EXPECT_FALSE(reader.HeaderEndsEarly());
  wrong = tabletest::MakeFile(SomeBody());
  wrong.back() ^= 1;
  DataReader flipped(wrong);
  EXPECT_EQ(flipped.ReadHeader(kelvo::TableData::GetBuildID()), FileState::InvalidData);
  EXPECT_FALSE(flipped.HeaderEndsEarly());
}

TEST(DataReader, HeaderDigestCoversRestOfStreamWhateverTheBound) {
  // The digest is over every byte after it, even those past a narrower bound.
  Bytes file = tabletest::MakeFile(SomeBody());
  DataReader reader(file, static_cast<std::int64_t>(file.size()) - 8);
  EXPECT_EQ(reader.ReadHeader(nullptr), FileState::OK);
  EXPECT_EQ(reader.Position(), static_cast<std::int64_t>(file.size() - 16));
}

TEST(DataReader, BoundsOfRows) {
  struct Case {
    const char* name;
    Bytes body;
    bool ok;
    const char* error;
  };
  const Case cases[] = {
      // Length field claims more than the file holds.
      {"file shorter than its first length",
       BodyBuilder().I32(0x000A0005).I32(40).I32(0x00010000).I32(1).Take(), false,
       DataReader::OutOfBoundError},
      // The row's own entry needs 8 bytes but its length allows 6.
      {"row longer than its length", BodyBuilder().I32(0x000A0005).I32(6).I32(0x00010000).I32(1).Take(),
       false, DataReader::OutOfBoundError},
      {"negative row length", BodyBuilder().I32(0x000A0005).I32(-4).I32(0x00010000).Take(), false,
       DataReader::OutOfBoundError},
      {"length field cut short", Bytes{0x05, 0x00, 0x0A, 0x00, 0x08, 0x00}, false,
       DataReader::OutOfBoundError},
      {"string count past the row", BodyBuilder().Row(5, BodyBuilder().I32(0x00060007).I32(50).Take()).Take(),
       false, DataReader::OutOfBoundError},
      {"negative string count", BodyBuilder().Row(5, BodyBuilder().I32(0x00060007).I32(-1).Take()).Take(),
       false, DataReader::NegativeCountError},
      {"one stray byte", BodyBuilder().Row(5, BodyBuilder().I32(0x00010000).I32(1).Take()).Raw({0xAB}).Take(),
       true, ""},
      {"three stray bytes",
       BodyBuilder().Row(5, BodyBuilder().I32(0x00010000).I32(1).Take()).Raw({1, 2, 3}).Take(), true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes file = tabletest::MakeFile(c.body);
    DataReader reader(file);
    ASSERT_EQ(reader.ReadHeader(kelvo::TableData::GetBuildID()), FileState::OK);
    kelvo::TableData tables;
    std::string error;
    EXPECT_EQ(kelvo::TableData::Deserialize(tables, reader, error), c.ok) << error;
    if (!c.ok) {
      EXPECT_EQ(reader.Error(), c.error);
      EXPECT_NE(error.find(c.error), std::string::npos);
    } else {
      ASSERT_EQ(tables.Level.size(), 1u);
      EXPECT_EQ(tables.Level[0].ID, 1);
      EXPECT_LT(reader.Position(), static_cast<std::int64_t>(file.size()));  // stray bytes left unread
    }
  }
}

TEST(DataReader, NestedRowMustFitItsParent) {
  // A row inside a row: the inner length reaches past the outer row's end into the next row.
  struct Inner {
    std::int32_t v = 0;
  };
  struct Outer {
    Inner inner;
    std::int32_t after = 0;
  };
  const tabtoy::DeserializeHandler<Inner> innerHandler = [](Inner& in, DataReader& r) {
    while (r.ReadTag() != -1) in.v = r.ReadInt32();
  };
  const tabtoy::DeserializeHandler<Outer> outerHandler = [&](Outer& out, DataReader& r) {
    out.inner = r.ReadStruct<Inner>(innerHandler);
    out.after = r.ReadInt32();
  };
  auto run = [&](std::int32_t innerLength) {
    // outer row: [inner length][tag][value] then int32 after; then 8 bytes of a following row.
    Bytes bytes = BodyBuilder().I32(16).I32(innerLength).I32(1).I32(42).I32(99).I32(0x000A0005).I32(0).Take();
    auto reader = std::make_unique<DataReader>(bytes);
    Outer out = reader->ReadStruct<Outer>(outerHandler);
    return std::make_pair(out.inner.v * 1000 + out.after, std::string(reader->Error()));
  };
  EXPECT_EQ(run(8), std::make_pair(42 * 1000 + 99, std::string()));
  // 16 bytes would fit the stream but not the 12 left in the outer row.
  EXPECT_EQ(run(16).second, DataReader::OutOfBoundError);
  EXPECT_EQ(run(-1).second, DataReader::OutOfBoundError);
}

TEST(DataReader, LevelRowFromKnownBytes) {
  // Level {ID 1, fittedWeapon 0, roundTargetIds "3&4|5"} as the format lays it out.
  const Bytes body = {0x05, 0x00, 0x0A, 0x00, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01,
                      0x00, 0x00, 0x00, 0x06, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0x00,
                      0x06, 0x00, 0x05, 0x00, 0x00, 0x00, 0x33, 0x26, 0x34, 0x7C, 0x35};
  kelvo::TableData tables;
  ASSERT_TRUE(ReadTables(body, tables, kelvo::TableData::GetBuildID()));
  ASSERT_EQ(tables.Level.size(), 1u);
  EXPECT_EQ(tables.Level[0].ID, 1);
  EXPECT_EQ(tables.Level[0].fittedWeapon, 0);
  EXPECT_EQ(tables.Level[0].roundTargetIds, "3&4|5");

  // The writer lays the same row out the same way (it leaves out the zero fittedWeapon).
  kelvo::TableData written;
  kelvo::LevelDefine level = tables.Level[0];
  level.fittedWeapon = 2;
  ASSERT_TRUE(written.AddRow(std::move(level)));
  const Bytes out = written.WriteBody();
  const Bytes expected =
      BodyBuilder()
          .Row(
              5,
              BodyBuilder().I32(0x00010000).I32(1).I32(0x00010006).I32(2).I32(0x00060007).Str("3&4|5").Take())
          .Take();
  EXPECT_EQ(out, expected);
}

TEST(DataReader, ListsAndEmptyRows) {
  // Weapon.properties with three entries in file order, WeaponPart.muzzlePos with none, and a
  // Level row of length 0.
  const Bytes body = BodyBuilder()
                         .Row(10, BodyBuilder()
                                      .I32(0x00010000)
                                      .I32(7)
                                      .I32(0x00010017)
                                      .I32(30)
                                      .I32(0x00010017)
                                      .I32(10)
                                      .I32(0x00010017)
                                      .I32(20)
                                      .Take())
                         .Row(11, BodyBuilder().I32(0x00010000).I32(3).I32(0x00010004).I32(5).Take())
                         .Row(5, {})
                         .Take();
  kelvo::TableData tables;
  ASSERT_TRUE(ReadTables(body, tables));
  ASSERT_EQ(tables.Weapon.size(), 1u);
  EXPECT_EQ(tables.Weapon[0].properties, (std::vector<std::int32_t>{30, 10, 20}));
  ASSERT_EQ(tables.WeaponPart.size(), 1u);
  EXPECT_TRUE(tables.WeaponPart[0].muzzlePos.empty());
  EXPECT_EQ(tables.WeaponPart[0].equipLevel, 5);
  ASSERT_EQ(tables.Level.size(), 1u);
  EXPECT_EQ(tabletest::Dump(tables.Level[0]), tabletest::Dump(kelvo::LevelDefine{}));
}

TEST(DataReader, UnknownTagsArePassedOverAlone) {
  // Inside a row: an unknown tag, then a tag with the right index but the wrong type; both are
  // skipped as four bytes each, so the value bytes after them are read as tags in turn.
  const Bytes row = BodyBuilder()
                        .I32(0x00010000)
                        .I32(4)
                        .I32(0x00420001)  // unknown
                        .I32(0x00050002)  // vol is an int32, so a float tag is unknown
                        .I32(0x00010002)
                        .I32(77)  // vol
                        .Take();
  // At the top level: an unknown tag between rows.
  const Bytes body = BodyBuilder().I32(0x12345678).Row(7, row).I32(0x000B0000).Take();
  kelvo::TableData tables;
  ASSERT_TRUE(ReadTables(body, tables));
  ASSERT_EQ(tables.Sound.size(), 1u);
  EXPECT_EQ(tables.Sound[0].ID, 4);
  EXPECT_EQ(tables.Sound[0].vol, 77);
}

TEST(DataReader, StringsKeepBackslashNAndReplaceInvalidUtf8) {
  const Bytes bytes = BodyBuilder().Str("a\\nb").Str("a\\nb").Raw({3, 0, 0, 0, 'x', 0xFF, 'y'}).Take();
  DataReader reader(bytes);
  EXPECT_EQ(reader.ReadString(), "a\\nb");
  reader.ConvertNewLine = true;
  EXPECT_EQ(reader.ReadString(), "a\nb");
  EXPECT_EQ(reader.ReadString(), "x\xEF\xBF\xBDy");
  EXPECT_FALSE(reader.Failed());
  EXPECT_EQ(tabtoy::DecodeUtf8(reinterpret_cast<const std::uint8_t*>("\xE2\x82\xAC\xE2\x82"), 5),
            "\xE2\x82\xAC\xEF\xBF\xBD");
}

TEST(DataReader, ReadsPastTheBoundFailAndStaySticky) {
  const Bytes bytes = BodyBuilder().I32(5).Take();
  DataReader reader(bytes, 2);
  EXPECT_FALSE(reader.IsDataEnough(4));
  EXPECT_EQ(reader.ReadTag(), -1);
  EXPECT_EQ(reader.Position(), 0);  // a tag read that does not fit reads nothing
  EXPECT_EQ(reader.ReadInt32(), 0);
  EXPECT_EQ(reader.Error(), DataReader::OutOfBoundError);
  DataReader wide(bytes, 100);  // bound beyond the stream: the stream's end stops the read
  EXPECT_EQ(wide.ReadInt32(), 5);
  EXPECT_EQ(wide.ReadInt64(), 0);
  EXPECT_EQ(wide.Error(), DataReader::EndOfStreamError);
}

TEST(DataReader, BytesLeftInsideARowAreSkippedWithIt) {
  // A row whose length covers 3 bytes after its last entry: the next row still starts right
  // after it, instead of being read from those 3 bytes on.
  const Bytes body = BodyBuilder()
                         .Row(5, BodyBuilder().I32(0x00010000).I32(1).Raw({9, 9, 9}).Take())
                         .Row(5, BodyBuilder().I32(0x00010000).I32(2).Take())
                         .Take();
  kelvo::TableData tables;
  ASSERT_TRUE(ReadTables(body, tables));
  ASSERT_EQ(tables.Level.size(), 2u);
  EXPECT_EQ(tables.Level[1].ID, 2);
}

TEST(DataReader, DamagedBodiesFailCleanly) {
  // Flipped bytes, cut bodies and huge counts behind a valid digest: every load ends with
  // the tables or a stated failure, never reading outside the file.
  kelvo::TableData full;
  tabletest::FillAllTables(full, 1);
  const Bytes body = full.WriteBody();
  std::uint32_t state = 2463534242u;
  auto next = [&] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  int failures = 0;
  for (int round = 0; round < 400; ++round) {
    Bytes damaged = body;
    switch (round % 4) {
      case 0:
        damaged[next() % damaged.size()] ^= static_cast<std::uint8_t>(1u << (next() % 8));
        break;
      case 1:
        damaged.resize(next() % damaged.size());
        break;
      case 2: {
        const std::size_t at = (next() % (damaged.size() / 4)) * 4;
        const std::int32_t huge = (next() & 1) ? 0x7FFFFFF0 : -0x7FFFFFF0;
        std::memcpy(damaged.data() + at, &huge, 4);
        break;
      }
      default:
        for (int i = 0; i < 8; ++i) damaged[next() % damaged.size()] = static_cast<std::uint8_t>(next());
    }
    Bytes file = tabletest::MakeFile(damaged);
    DataReader reader(file);
    ASSERT_EQ(reader.ReadHeader(kelvo::TableData::GetBuildID()), FileState::OK);
    kelvo::TableData tables;
    std::string error;
    if (!kelvo::TableData::Deserialize(tables, reader, error)) {
      ++failures;
      EXPECT_FALSE(error.empty());
    }
    EXPECT_LE(reader.Position(), static_cast<std::int64_t>(file.size()));
  }
  EXPECT_GT(failures, 0);
}
