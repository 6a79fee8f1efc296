/*
 * Appends each value's native bytes to a growing buffer, which matches DataReader's format on a
 * little-endian host, and wraps the finished body in a header.
 */
#include "game/data/DataWriter.h"

#include <cstring>

#include "engine/Util/Md5.h"

namespace tabtoy {

void DataWriter::WriteRaw(const void* data, std::size_t size) {
  // An empty span may hold a null pointer, which memcpy must not get even for zero bytes.
  if (size == 0) return;
  const std::size_t at = bytes_.size();
  bytes_.resize(at + size);
  std::memcpy(bytes_.data() + at, data, size);
}

void DataWriter::WriteInt32(std::int32_t v) { WriteRaw(&v, 4); }
void DataWriter::WriteUInt32(std::uint32_t v) { WriteRaw(&v, 4); }
void DataWriter::WriteInt64(std::int64_t v) { WriteRaw(&v, 8); }
void DataWriter::WriteFloat(float v) { WriteRaw(&v, 4); }
void DataWriter::WriteBool(bool v) { bytes_.push_back(v ? 1 : 0); }

void DataWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
  WriteInt32(static_cast<std::int32_t>(bytes.size()));
  WriteRaw(bytes.data(), bytes.size());
}

void DataWriter::WriteString(std::string_view text) {
  WriteInt32(static_cast<std::int32_t>(text.size()));
  WriteRaw(text.data(), text.size());
}

std::size_t DataWriter::BeginRow(std::int32_t tag) {
  WriteInt32(tag);
  // An offset, not a pointer, as later writes may move the buffer.
  const std::size_t mark = bytes_.size();
  WriteInt32(0);
  return mark;
}

void DataWriter::EndRow(std::size_t mark) {
  // A first row with 8 bytes of fields has mark 4 and ends at 16, so its length is 16 - 4 - 4 = 8.
  const auto length = static_cast<std::int32_t>(bytes_.size() - mark - 4);
  std::memcpy(bytes_.data() + mark, &length, 4);
}

std::vector<std::uint8_t> DataWriter::MakeFile(std::span<const std::uint8_t> body, std::string_view buildId) {
  DataWriter w;
  w.WriteString("TT");
  w.WriteInt32(CombineFileVersion);
  w.WriteString(buildId);
  w.WriteString(engine::util::Md5Hex(body.data(), body.size()));
  w.WriteRaw(body.data(), body.size());
  return w.TakeBytes();
}

}  // namespace tabtoy
