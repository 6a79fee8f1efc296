#pragma once
// Little-endian writer of the table file: the counterpart of DataReader. Rows are written as
// tagged entries inside a length-prefixed row entry; Finish() prepends the header with the
// digest of the body. Used by the table writer tool and by tests.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/TableTypes.h"

namespace tabtoy {

class DataWriter {
 public:
  void WriteInt32(std::int32_t v);
  void WriteUInt32(std::uint32_t v);
  void WriteInt64(std::int64_t v);
  void WriteFloat(float v);
  void WriteBool(bool v);
  void WriteBytes(std::span<const std::uint8_t> bytes);
  void WriteString(std::string_view text);
  void WriteRaw(const void* data, std::size_t size);

  // Opens a row entry: its tag and a length patched by EndRow.
  std::size_t BeginRow(std::int32_t tag);
  void EndRow(std::size_t mark);

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t> TakeBytes() { return std::move(bytes_); }

  // A whole file: magic, version, build id, the lower-case MD5 of the body, then the body.
  static std::vector<std::uint8_t> MakeFile(std::span<const std::uint8_t> body, std::string_view buildId);

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace tabtoy
