/*
 * Writes WAV files byte by byte into a test world and loads them as audio clips, checking decoded
 * samples, lazy reading and the reasons given for refusal. Wav assembles the bytes, with Pcm16 and
 * Float32 supplying sample data, and a test changes single fields to get a variant or a broken
 * file. Good files go through the plain load, while expected failures use LoadQuiet, which hands
 * the reason back as text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/WavFile.h"
#include "engine/Resources/Resources.h"
#include "support/TestWorld.h"

using engine::AudioClip;

namespace {

// A WAV file built by hand, field by field, so each test can break one of them.
struct Wav {
  std::uint16_t tag = 1;
  std::uint16_t channels = 1;
  std::uint32_t rate = 8000;
  std::uint16_t bits = 16;
  std::string data;
  // Inserted as raw bytes, so it must bring its own eight-byte chunk header and any padding.
  std::string extraChunk;    // a chunk before "fmt "
  bool fmt = true;
  // Applied after the sizes are written, so the header still declares the full data.
  std::size_t cut = 0;             // bytes cut off the end

  // Builds the file front to back: RIFF header, extra chunk, "fmt " unless left out, then "data".
  // The data size is written directly before the samples, so with empty data it is the last four
  // bytes of the result; the frame limit test patches it there.
  std::string Bytes() const {
    std::string out;
    const auto put32 = [&](std::uint32_t v) { engine::wav::AppendLe32(out, v); };
    const auto put16 = [&](std::uint16_t v) { engine::wav::AppendLe16(out, v); };
    out += "RIFF";
    put32(0);  // patched below
    out += "WAVE";
    out += extraChunk;
    if (fmt) {
      out += "fmt ";
      put32(16);
      put16(tag);
      put16(channels);
      put32(rate);
      // Bytes per second, then bytes per frame: 16-bit stereo at 8000 Hz gives 32000 and 4.
      put32(rate * channels * bits / 8);
      put16(static_cast<std::uint16_t>(channels * bits / 8));
      put16(bits);
    }
    out += "data";
    put32(static_cast<std::uint32_t>(data.size()));
    out += data;
    // The RIFF size leaves out the eight bytes of the tag and of the size field itself.
    const auto riff = static_cast<std::uint32_t>(out.size() - 8);
    std::memcpy(out.data() + 4, &riff, 4);  // little-endian host
    out.resize(out.size() - cut);
    return out;
  }
};

// Low byte first, as WAV stores it: 16384 is 0x4000 and becomes 00 40.
std::string Pcm16(std::initializer_list<std::int16_t> values) {
  std::string s;
  for (std::int16_t v : values) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
  }
  return s;
}

std::string Float32(std::initializer_list<float> values) {
  std::string s(values.size() * 4, '\0');
  std::size_t i = 0;
  for (float v : values) std::memcpy(s.data() + 4 * i++, &v, 4);
  return s;
}

}  // namespace

TEST(WavClip, ReadsPcmAndFloatMonoAndStereoLazily) {
  struct Case {
    const char* name;
    Wav wav;
    int channels;
    std::vector<float> samples;
  };
  Wav pcm8;
  pcm8.bits = 8;
  // 8-bit samples are unsigned with 0x80 as silence. 0xC0 is 64 above it, and 64 / 128 gives 0.5;
  // 0x00 gives -1.
  pcm8.data = std::string{'\x80', '\xC0', '\x00', '\xFF'};
  Wav pcm16Stereo;
  pcm16Stereo.channels = 2;
  // Stereo samples are interleaved left and right, so these four values are two frames. Each is
  // divided by 32768, which is why 32767 stays just below 1.
  pcm16Stereo.data = Pcm16({16384, -16384, 32767, -32768});
  Wav floatMono;
  floatMono.tag = 3;
  floatMono.bits = 32;
  floatMono.data = Float32({0.25f, -0.5f, 2.0f});  // out-of-range samples are clamped
  // The copy keeps the float tag and the 32 bits; only the channels, data and extra chunk change.
  Wav floatStereo = floatMono;
  floatStereo.channels = 2;
  floatStereo.data = Float32({0.1f, 0.2f, 0.3f, 0.4f});
  // The explicit length of 12 keeps the embedded zero bytes, which would otherwise end the string.
  // The literal is split because a, b and c are hex digits and would be read as part of the escape
  // before them.
  floatStereo.extraChunk = std::string("LIST\x03\x00\x00\x00" "abc\x00", 12);  // odd size, padded
  const std::vector<Case> cases = {
      {"pcm8 mono", pcm8, 1, {0.0f, 0.5f, -1.0f, 127.0f / 128.0f}},
      {"pcm16 stereo", pcm16Stereo, 2, {0.5f, -0.5f, 32767.0f / 32768.0f, -1.0f}},
      {"float mono", floatMono, 1, {0.25f, -0.5f, 1.0f}},
      {"float stereo after a padded chunk", floatStereo, 2, {0.1f, 0.2f, 0.3f, 0.4f}},
  };
  testsupport::TestWorld world;
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = "Sound/case";
    // Every case has its own path, so no load can be answered with an earlier case's clip.
    path += std::to_string(index++);
    world.WriteContent("resources/" + path + ".wav", c.wav.Bytes());
    auto* clip = engine::Resources::Load<AudioClip>(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frequency, 8000);
    EXPECT_EQ(clip->channels, c.channels);
    // The length counts frames, not samples: four stereo samples are two frames, or 2 / 8000 s.
    EXPECT_FLOAT_EQ(clip->length, static_cast<float>(c.samples.size() / c.channels) / 8000.0f);
    EXPECT_FALSE(clip->HasSampleData());  // read on first use only
    const std::vector<float>& s = clip->GetSampleData();
    ASSERT_EQ(s.size(), c.samples.size());
    for (std::size_t i = 0; i < s.size(); ++i) EXPECT_FLOAT_EQ(s[i], c.samples[i]) << "sample " << i;
  }
}

TEST(WavClip, BigFileKeepsItsSamplesOnDiskUntilUsed) {
  testsupport::TestWorld world;
  Wav big;
  // 200000 bytes are 100000 samples of 0x0101, which is 257.
  big.data = std::string(200000, '\x01');  // far past the header bytes read at load
  world.WriteContent("resources/Sound/Big.wav", big.Bytes());
  auto* clip = engine::Resources::Load<AudioClip>("Sound/Big");
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length, 100000 / 8000.0f);
  EXPECT_FALSE(clip->HasSampleData());
  ASSERT_EQ(clip->GetSampleData().size(), 100000u);
  // Checking the last sample shows that the deferred read reaches the end of the file.
  EXPECT_FLOAT_EQ(clip->GetSampleData()[99999], 257.0f / 32768.0f);
}

TEST(WavClip, BadFilesGiveNullWithTheReason) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  Wav good;
  good.data = Pcm16({1, 2, 3, 4});
  // The good file with one thing changed.
  const auto but = [&good](auto change) {
    // Works on a copy, so a change made for one case doesn't leak into the next.
    Wav w = good;
    change(w);
    return w.Bytes();
  };
  std::string notWave = good.Bytes();
  // Bytes 8 to 11 hold the form type, after the "RIFF" tag and the size.
  notWave.replace(8, 4, "AVI ");
  // The two truncated cases end in different places. Cutting 3 of the 8 sample bytes leaves the 5
  // that the message names. The 30-byte file spends 12 bytes on the RIFF header and 8 on the chunk
  // header, so only 10 of the 16 format bytes remain.
  const std::vector<Case> cases = {
      {"empty", "", "too short for a RIFF header"},
      {"not riff", std::string("RIFX\x10\x00\x00\x00WAVEfmt ", 16), "not a RIFF/WAVE file"},
      {"not wave", notWave, "not a RIFF/WAVE file"},
      {"truncated samples", but([](Wav& w) { w.cut = 3; }),
       "truncated: the data chunk declares 8 bytes, the file holds 5"},
      {"truncated header", good.Bytes().substr(0, 30), "truncated \"fmt \" chunk"},
      {"no fmt", but([](Wav& w) { w.fmt = false; }), "\"data\" chunk before the \"fmt \" chunk"},
      {"adpcm", but([](Wav& w) { w.tag = 2; }), "unsupported format (tag 2, 16 bits)"},
      {"pcm24", but([](Wav& w) { w.bits = 24, w.data = std::string(6, '\0'); }),
       "unsupported format (tag 1, 24 bits)"},
      {"no channels", but([](Wav& w) { w.channels = 0; }), "zero channels"},
      {"surround", but([](Wav& w) { w.channels = 6, w.data = std::string(12, '\0'); }),
       "6 channels (only mono or stereo)"},
      {"no rate", but([](Wav& w) { w.rate = 0; }), "zero sample rate"},
  };
  testsupport::TestWorld world;
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = "Sound/case";
    path += std::to_string(index++);
    world.WriteContent("resources/" + path + ".wav", c.bytes);
    std::string error;
    EXPECT_EQ(engine::Resources::LoadQuiet(path, std::type_index(typeid(AudioClip)), error), nullptr);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // The reason must also name the file, so that a failed load can be traced to its content.
    EXPECT_NE(error.find("resources/" + path + ".wav"), std::string::npos) << error;
  }
}

// Chunks before the format and the samples are stepped over, past the bytes read at load too
// (an odd size is padded); a header of more chunks than any sound file carries is refused
// without walking it.
TEST(WavClip, ChunksBeforeTheSamplesAreWalkedWithinACap) {
  const auto chunk = [](std::size_t size) {
    std::string c = "junk";
    // The size field holds the unpadded size, while an odd body gets one more byte: a size of 601
    // is followed by 602 bytes. A reader that ignores the pad byte would look for the next chunk
    // one byte too early.
    engine::wav::AppendLe32(c, static_cast<std::uint32_t>(size));
    c += std::string(size + (size & 1), 'j');
    return c;
  };
  const auto chunks = [&](std::size_t count, std::size_t size) {
    std::string all;
    for (std::size_t i = 0; i < count; ++i) all += chunk(size);
    return all;
  };
  struct Case {
    const char* name;
    std::string extra;
    const char* reason;  // null: the clip loads
  };
  // Wav adds its own "fmt " chunk after these. A thousand empty chunks therefore put 1001 before
  // "data" and still load, while 1023 put 1024 there and are refused. The mixed case spans about
  // 10000 bytes with odd, large and empty chunks.
  const std::vector<Case> cases = {
      {"one odd chunk past the head", chunk(601), nullptr},
      {"a thousand empty chunks", chunks(1000, 0), nullptr},
      {"mixed sizes past the head", chunks(300, 3) + chunk(4000) + chunks(300, 0), nullptr},
      {"1023 chunks", chunks(1023, 0), "more than 1024 chunks before the \"data\" chunk"},
      {"200000 empty chunks", chunks(200000, 0), "more than 1024 chunks before the \"data\" chunk"},
  };
  testsupport::TestWorld world;
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Wav w;
    w.data = Pcm16({100, -100, 200});
    w.extraChunk = c.extra;
    const std::string path = "Sound/chunks" + std::to_string(index++);
    world.WriteContent("resources/" + path + ".wav", w.Bytes());
    std::string error;
    // LoadQuiet returns a base pointer; the cast keeps a null result null, so one variable serves
    // both outcomes.
    auto* clip = dynamic_cast<AudioClip*>(engine::Resources::LoadQuiet(path, std::type_index(typeid(AudioClip)), error));
    if (!c.reason) {
      ASSERT_NE(clip, nullptr) << error;
      // Exact comparison works because dividing these small integers by a power of two loses
      // nothing in a float.
      EXPECT_EQ(clip->GetSampleData(), (std::vector<float>{100 / 32768.0f, -100 / 32768.0f, 200 / 32768.0f}));
    } else {
      EXPECT_EQ(clip, nullptr);
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
  }
}

// A sound file of more frames than a clip counts (a sparse file of 2 GiB of 8-bit samples) is
// refused at load, as a described clip of that length is.
TEST(WavClip, MoreFramesThanAClipCountsIsRefused) {
  testsupport::TestWorld world;
  struct Case {
    std::uint64_t frames;
    // The first count is just past the largest int, 2147483647, yet still fits the 32-bit size
    // field, so it is the frame limit that refuses it and not a wrapped size.
    bool loads;
  } cases[] = {{(1ull << 31) + 64, false}, {(1ull << 30), true}};
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames);
    Wav w;
    // One channel of 8 bits makes a frame one byte, so the frame count is also the data size.
    w.bits = 8;
    std::string head = w.Bytes();  // an empty data chunk; its size is patched
    const auto size = static_cast<std::uint32_t>(c.frames);
    std::memcpy(head.data() + head.size() - 4, &size, 4);  // little-endian host
    const std::string path = "Sound/frames" + std::to_string(index++);
    world.WriteContent("resources/" + path + ".wav", head);
    // Growing the file gives the declared data size real bytes behind it, so the load isn't
    // refused as truncated. The new bytes read as zero and needn't take up disk space where the
    // file system supports sparse files.
    std::filesystem::resize_file(world.ContentRoot() / "resources" / (path + ".wav"), head.size() + c.frames);
    std::string error;
    auto* clip = engine::Resources::LoadQuiet(path, std::type_index(typeid(AudioClip)), error);
    // Only the load is checked. Asking the good clip for its samples would decode 2^30 of them
    // into floats, about 4 GiB of memory.
    EXPECT_EQ(clip != nullptr, c.loads) << error;
    if (!c.loads) {
      EXPECT_NE(error.find("more samples than a clip holds"), std::string::npos) << error;
    }
  }
}
