#pragma once
// Codes shared by the table file reader and writer: field types, header outcomes, log levels.
#include <cstdint>
#include <functional>

namespace tabtoy {

class DataReader;

// Type half of an entry tag: tag = (type << 16) | index.
enum class FieldType : std::int32_t {
  None = 0,
  Int32 = 1,
  Int64 = 2,
  UInt32 = 3,
  UInt64 = 4,
  Float = 5,
  String = 6,
  Bool = 7,
  Enum = 8,
  Struct = 9,
};

// Outcome of the header check.
enum class FileState : std::int32_t {
  OK = 0,
  InvalidTag = 1,
  InvalidVersion = 2,
  InvalidType = 3,
  InvalidData = 4,
};

enum class LogLevel : std::int32_t {
  Debug = 0,
  Info = 1,
  Warnning = 2,
  Error = 3,
};

// Fills one row from the reader's entries.
template <class T>
using DeserializeHandler = std::function<void(T&, DataReader&)>;

// Format version the reader accepts.
inline constexpr std::int32_t CombineFileVersion = 4;
// Type half of the top-level row entries; the lower half is the table index.
inline constexpr std::int32_t RowTagType = 0x000A;

constexpr std::int32_t MakeTag(FieldType type, std::int32_t index) {
  return (static_cast<std::int32_t>(type) << 16) | index;
}
constexpr std::int32_t RowTag(std::int32_t tableIndex) { return (RowTagType << 16) | tableIndex; }

}  // namespace tabtoy
