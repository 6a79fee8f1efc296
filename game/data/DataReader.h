#pragma once
// Bounded little-endian reader of the table file. A top-level reader owns the byte stream
// and its position; a sub-reader (one nested row) shares both and only narrows the bound.
// The bytes must outlive every reader over them. Failures are sticky and shared by all
// readers of one stream: the first failure is kept, later reads give zero values and
// ReadTag gives -1, so every tag loop ends and the caller checks Failed() once.
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/data/TableTypes.h"

namespace tabtoy {

class DataReader {
 public:
  // The shared stream state: bytes, position and the first failure.
  struct Stream {
    const std::uint8_t* data = nullptr;
    std::int64_t length = 0;
    std::int64_t position = 0;
    std::string error;
    std::int64_t errorPosition = -1;  // where the failing read started
  };

  static constexpr const char* OutOfBoundError = "Out of struct bound";
  static constexpr const char* EndOfStreamError = "Unable to read beyond the end of the stream.";
  static constexpr const char* NegativeCountError = "Non-negative number required.";

  explicit DataReader(std::span<const std::uint8_t> stream);
  DataReader(std::span<const std::uint8_t> stream, std::int64_t bound);
  DataReader(DataReader& parent, std::int64_t bound);
  DataReader(const DataReader&) = delete;
  DataReader& operator=(const DataReader&) = delete;

  // Replaces each backslash followed by 'n' in read strings by a line feed when set.
  bool ConvertNewLine = false;

  bool IsDataEnough(std::int32_t size) const;
  // True when size bytes remain before the bound; otherwise fails with "Out of struct bound".
  bool ConsumeData(std::int32_t size);

  // Checks magic, version, build id (skipped when expectedBuildId is null) and the digest of
  // the rest of the stream. Leaves the position after the digest string. A stream that ends
  // inside the header gives the code of the step it ends in and leaves the reader failed;
  // HeaderEndsEarly() then tells the cut from a wrong value.
  FileState ReadHeader(const char* expectedBuildId);
  // As ReadHeader, but leaves the digest to the caller: OK means everything up to the digest
  // matched, and BodyDigestMatches must then be asked before the rows are trusted.
  FileState ReadHeaderDeferringDigest(const char* expectedBuildId);
  // The digest check ReadHeader does, for a header read with ReadHeaderDeferringDigest. Reads
  // only the stream's bytes, never the reader's state, so it may run beside the row reads.
  bool BodyDigestMatches() const;
  // True after a ReadHeader that found the magic but met the end of the stream (or the
  // reader's bound) before the header's last byte.
  bool HeaderEndsEarly() const { return headerEndsEarly_; }

  // The next int32 when 4 bytes remain before the bound, else -1 without reading.
  std::int32_t ReadTag() {
    // The bound never lies past the stream's end for a healthy reader, so one test suffices
    // on the hot path; anything unusual takes the checked path.
    if (stream_->error.empty() && stream_->position + 4 <= bound_ && bound_ <= stream_->length) {
      std::int32_t v;
      std::memcpy(&v, stream_->data + stream_->position, 4);
      stream_->position += 4;
      return v;
    }
    return ReadTagSlow();
  }
  std::int32_t ReadInt32() {
    if (stream_->error.empty() && stream_->position + 4 <= bound_ && bound_ <= stream_->length) {
      std::int32_t v;
      std::memcpy(&v, stream_->data + stream_->position, 4);
      stream_->position += 4;
      return v;
    }
    return ReadInt32Slow();
  }
  std::uint32_t ReadUInt32();
  float ReadFloat() {
    if (stream_->error.empty() && stream_->position + 4 <= bound_ && bound_ <= stream_->length) {
      float v;
      std::memcpy(&v, stream_->data + stream_->position, 4);
      stream_->position += 4;
      return v;
    }
    return ReadFloatSlow();
  }
  std::int64_t ReadInt64();
  std::uint64_t ReadUInt64();
  bool ReadBool();
  std::vector<std::uint8_t> ReadBytes();
  // UTF-8 text; invalid bytes decode to U+FFFD.
  std::string ReadString();
  template <class T>
  T ReadEnum() {
    return static_cast<T>(ReadInt32());
  }

  // Reads an int32 length L, then a T filled by the handler from a sub-reader bounded to the
  // next L bytes. L must lie in [0, bytes left before this reader's bound]. The position
  // ends at the sub-reader's bound, whatever the handler left unread.
  template <class T>
  T ReadStruct(const DeserializeHandler<T>& handler) {
    T value{};
    ReadStructInto(value, handler);
    return value;
  }
  // As ReadStruct, filling a value the caller made with its parameterless constructor.
  template <class T>
  void ReadStructInto(T& value, const DeserializeHandler<T>& handler) {
    std::int64_t end = 0;
    if (!BeginStruct(end)) return;
    DataReader sub(*this, end);
    handler(value, sub);
    EndStruct(end);
  }

  bool Failed() const { return !stream_->error.empty(); }
  const std::string& Error() const { return stream_->error; }
  std::int64_t ErrorPosition() const { return stream_->errorPosition; }
  std::int64_t Position() const { return stream_->position; }
  std::int64_t Bound() const { return bound_; }
  std::int64_t Remaining() const { return bound_ - stream_->position; }
  // The bytes from the position to the bound, for a look ahead that does not move the reader.
  std::span<const std::uint8_t> Ahead() const {
    const std::int64_t end = bound_ < stream_->length ? bound_ : stream_->length;
    if (end <= stream_->position) return {};
    return {stream_->data + stream_->position, static_cast<std::size_t>(end - stream_->position)};
  }

 private:
  void Fail(const char* what);
  std::int32_t ReadTagSlow();
  std::int32_t ReadInt32Slow();
  float ReadFloatSlow();
  // A fixed-size value as stored; the type's zero once the reader has failed.
  template <class T>
  T ReadPlain();
  // A length prefix that is not negative and fits in what is left.
  bool ReadCount(std::int32_t& count);
  bool ReadRaw(void* out, std::int64_t size);
  bool BeginStruct(std::int64_t& end);
  void EndStruct(std::int64_t end);

  std::unique_ptr<Stream> owned_;
  Stream* stream_ = nullptr;
  std::int64_t bound_ = 0;
  bool headerEndsEarly_ = false;
  std::string digest_;           // as the header states it
  std::int64_t bodyStart_ = 0;   // where the digested bytes begin
};

// Decodes bytes as UTF-8, replacing each maximal invalid sequence by U+FFFD.
std::string DecodeUtf8(const std::uint8_t* data, std::size_t size);

}  // namespace tabtoy
