#include "game/data/DataReader.h"

#include <cstring>

#include "engine/Util/Md5.h"

namespace tabtoy {

namespace {
constexpr const char* kMagic = "TT";
}

DataReader::DataReader(std::span<const std::uint8_t> stream)
    : DataReader(stream, static_cast<std::int64_t>(stream.size())) {}

DataReader::DataReader(std::span<const std::uint8_t> stream, std::int64_t bound)
    : owned_(std::make_unique<Stream>()), stream_(owned_.get()), bound_(bound) {
  stream_->data = stream.data();
  stream_->length = static_cast<std::int64_t>(stream.size());
}

DataReader::DataReader(DataReader& parent, std::int64_t bound)
    : ConvertNewLine(parent.ConvertNewLine), stream_(parent.stream_), bound_(bound) {}

void DataReader::Fail(const char* what) {
  if (!stream_->error.empty()) return;
  stream_->error = what;
  stream_->errorPosition = stream_->position;
}

bool DataReader::IsDataEnough(std::int32_t size) const {
  return bound_ >= stream_->position + static_cast<std::int64_t>(size);
}

bool DataReader::ConsumeData(std::int32_t size) {
  if (Failed()) return false;
  if (IsDataEnough(size)) return true;
  Fail(OutOfBoundError);
  return false;
}

bool DataReader::ReadRaw(void* out, std::int64_t size) {
  if (stream_->position + size > stream_->length) {
    Fail(EndOfStreamError);
    return false;
  }
  std::memcpy(out, stream_->data + stream_->position, static_cast<std::size_t>(size));
  stream_->position += size;
  return true;
}

std::int32_t DataReader::ReadTagSlow() {
  if (Failed() || !IsDataEnough(4)) return -1;
  std::int32_t tag = -1;
  if (!ReadRaw(&tag, 4)) return -1;
  return tag;
}

// The host is little-endian (x86-64 and the phones' Arm), as is the file.
template <class T>
T DataReader::ReadPlain() {
  T v{};
  if (ConsumeData(static_cast<std::int32_t>(sizeof(T)))) ReadRaw(&v, sizeof(T));
  return Failed() ? T{} : v;
}

std::int32_t DataReader::ReadInt32Slow() { return ReadPlain<std::int32_t>(); }
std::uint32_t DataReader::ReadUInt32() { return ReadPlain<std::uint32_t>(); }
float DataReader::ReadFloatSlow() { return ReadPlain<float>(); }
std::int64_t DataReader::ReadInt64() { return ReadPlain<std::int64_t>(); }
std::uint64_t DataReader::ReadUInt64() { return ReadPlain<std::uint64_t>(); }
bool DataReader::ReadBool() { return ReadPlain<std::uint8_t>() != 0; }

bool DataReader::ReadCount(std::int32_t& count) {
  count = ReadInt32();
  if (Failed()) return false;
  if (count < 0) {
    Fail(NegativeCountError);
    return false;
  }
  return ConsumeData(count);
}

std::vector<std::uint8_t> DataReader::ReadBytes() {
  std::int32_t count = 0;
  if (!ReadCount(count)) return {};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
  if (count > 0 && !ReadRaw(bytes.data(), count)) return {};
  return bytes;
}

std::string DataReader::ReadString() {
  std::int32_t count = 0;
  if (!ReadCount(count)) return {};
  if (stream_->position + count > stream_->length) {
    Fail(EndOfStreamError);
    return {};
  }
  std::string text = DecodeUtf8(stream_->data + stream_->position, static_cast<std::size_t>(count));
  stream_->position += count;
  if (ConvertNewLine) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
        out.push_back('\n');
        ++i;
      } else {
        out.push_back(text[i]);
      }
    }
    text.swap(out);
  }
  return text;
}

FileState DataReader::ReadHeader(const char* expectedBuildId) {
  const FileState state = ReadHeaderDeferringDigest(expectedBuildId);
  if (state != FileState::OK) return state;
  return BodyDigestMatches() ? FileState::OK : FileState::InvalidData;
}

bool DataReader::BodyDigestMatches() const {
  // The digest covers the whole rest of the stream, whatever this reader's bound.
  return engine::util::Md5Hex(stream_->data + bodyStart_, static_cast<std::size_t>(stream_->length - bodyStart_)) ==
         digest_;
}

FileState DataReader::ReadHeaderDeferringDigest(const char* expectedBuildId) {
  // A read that fails inside a step counts as that step's failure. Before the magic such a
  // file is not a table file at all; after it, the file was cut inside its header, which the
  // caller must be able to tell from a wrong build id or digest.
  headerEndsEarly_ = false;
  if (ReadString() != kMagic || Failed()) return FileState::InvalidTag;
  const std::int32_t version = ReadInt32();
  if (Failed()) {
    headerEndsEarly_ = true;
    return FileState::InvalidVersion;
  }
  if (version != CombineFileVersion) return FileState::InvalidVersion;
  std::string buildId = ReadString();
  if (Failed()) {
    headerEndsEarly_ = true;
    return FileState::InvalidType;
  }
  if (expectedBuildId != nullptr && buildId != expectedBuildId) return FileState::InvalidType;
  digest_ = ReadString();
  if (Failed()) {
    headerEndsEarly_ = true;
    return FileState::InvalidData;
  }
  bodyStart_ = stream_->position;
  return FileState::OK;
}

bool DataReader::BeginStruct(std::int64_t& end) {
  const std::int32_t length = ReadInt32();
  if (Failed()) return false;
  // A nested row must fit inside its parent; a negative or oversized length would let the
  // row's reads run over the rows that follow.
  if (length < 0 || length > Remaining()) {
    Fail(OutOfBoundError);
    return false;
  }
  end = stream_->position + length;
  return true;
}

void DataReader::EndStruct(std::int64_t end) {
  if (!Failed()) stream_->position = end;
}

std::string DecodeUtf8(const std::uint8_t* data, std::size_t size) {
  // Fast path: plain ASCII needs no check beyond the high bit, tested eight bytes at a time.
  std::size_t i = 0;
  for (std::uint64_t word; i + 8 <= size; i += 8) {
    std::memcpy(&word, data + i, 8);
    if (word & 0x8080808080808080ull) break;
  }
  while (i < size && data[i] < 0x80) ++i;
  if (i == size) return std::string(reinterpret_cast<const char*>(data), size);

  std::string out(reinterpret_cast<const char*>(data), i);
  out.reserve(size + 8);
  static constexpr char kReplacement[] = "\xEF\xBF\xBD";
  while (i < size) {
    const std::uint8_t b = data[i];
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    int need = 0;
    std::uint8_t lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
      need = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      need = 2;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      need = 3;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      out.append(kReplacement);
      ++i;
      continue;
    }
    // Take the longest valid prefix; a broken sequence becomes one replacement character.
    std::size_t j = i + 1;
    int got = 0;
    while (got < need && j < size) {
      const std::uint8_t c = data[j];
      const std::uint8_t l = got == 0 ? lo : 0x80;
      const std::uint8_t h = got == 0 ? hi : 0xBF;
      if (c < l || c > h) break;
      ++j;
      ++got;
    }
    if (got == need) {
      out.append(reinterpret_cast<const char*>(data + i), j - i);
    } else {
      out.append(kReplacement);
    }
    i = j;
  }
  return out;
}

}  // namespace tabtoy
