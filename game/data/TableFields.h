#pragma once
// The table file's side of the row records. Each record lists its fields once, in file order,
// in the same `template <class V> void Visit(V& v)` the engine's field registry uses
// (`v("ID", ID)`); this header turns that list into the row reader, the row writer and a field
// description. FieldTraits here is the binary codec of a field's C++ type (the JSON side is the
// engine's). A field's tag is (its type << 16) | its position.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/data/DataReader.h"
#include "game/data/DataWriter.h"
#include "game/data/TableTypes.h"

namespace tabtoy {

template <class T>
struct FieldTraits;

template <>
struct FieldTraits<std::int32_t> {
  static constexpr FieldType Type = FieldType::Int32;
  static constexpr bool IsList = false;
  static void Read(DataReader& r, std::int32_t& v) { v = r.ReadInt32(); }
  static void Write(DataWriter& w, std::int32_t v) { w.WriteInt32(v); }
  static bool IsDefault(std::int32_t v) { return v == 0; }
};

template <>
struct FieldTraits<float> {
  static constexpr FieldType Type = FieldType::Float;
  static constexpr bool IsList = false;
  static void Read(DataReader& r, float& v) { v = r.ReadFloat(); }
  static void Write(DataWriter& w, float v) { w.WriteFloat(v); }
  // Only +0.0 is the constructor's value; -0.0 is written.
  static bool IsDefault(float v) { return v == 0.0f && !std::signbit(v); }
};

template <>
struct FieldTraits<std::string> {
  static constexpr FieldType Type = FieldType::String;
  static constexpr bool IsList = false;
  static void Read(DataReader& r, std::string& v) { v = r.ReadString(); }
  static void Write(DataWriter& w, const std::string& v) { w.WriteString(v); }
  static bool IsDefault(const std::string& v) { return v.empty(); }
};

// A list has no count: each element is one entry under the list's tag.
template <class E>
struct FieldTraits<std::vector<E>> {
  static constexpr FieldType Type = FieldTraits<E>::Type;
  static constexpr bool IsList = true;
  using Element = E;
};

template <class F>
using FieldOf = std::remove_cvref_t<F>;

// Description of one declared field.
struct FieldInfo {
  const char* name;
  std::int32_t tag;
  FieldType type;
  bool isList;
};

// Calls fn(name, field, position) for every field of row in declared order. The writers take
// a const row: visiting only reads it then.
namespace detail {
// The visitor a record's Visit is called with: numbers the fields as they come.
template <class Fn>
struct FieldWalker {
  Fn& fn;
  std::int32_t index = 0;
  template <class F>
  void operator()(std::string_view name, F& field) {
    fn(name, field, index++);
  }
};
}  // namespace detail

template <class Row, class Fn>
void ForEachField(Row& row, Fn&& fn) {
  detail::FieldWalker<std::remove_reference_t<Fn>> walker{fn};
  const_cast<std::remove_const_t<Row>&>(row).Visit(walker);
}

template <class Row>
std::vector<FieldInfo> DescribeFields() {
  std::vector<FieldInfo> out;
  Row row;
  ForEachField(row, [&](std::string_view name, auto& field, std::int32_t index) {
    using Traits = FieldTraits<FieldOf<decltype(field)>>;
    // Field names are string literals in the records' Visit, so data() is terminated.
    out.push_back({name.data(), MakeTag(Traits::Type, index), Traits::Type, Traits::IsList});
  });
  return out;
}

// Reads one tagged value into the field (a list appends) when the tag is the field's.
template <class F>
bool ReadTagged(DataReader& reader, std::int32_t tag, F& field, std::int32_t index) {
  using Traits = FieldTraits<FieldOf<F>>;
  if ((tag & 0xFFFF) != index || (tag >> 16) != static_cast<std::int32_t>(Traits::Type)) return false;
  if constexpr (Traits::IsList) {
    typename Traits::Element element{};
    FieldTraits<typename Traits::Element>::Read(reader, element);
    field.push_back(std::move(element));
  } else {
    Traits::Read(reader, field);
  }
  return true;
}

// The row's tag loop: known tags fill their field (a list tag appends), any other tag is
// passed over alone and the next four bytes are read as the next tag. The writer puts the
// fields in declared order, so one walk over the fields takes the tags as long as they come
// in that order; from the first tag that does not, each tag is matched against every field.
// Either way every tag is handled once and in file order, so the row is the same.
template <class Row>
void DeserializeRow(Row& row, DataReader& reader) {
  std::int32_t tag = reader.ReadTag();
  ForEachField(row, [&](std::string_view, auto& field, std::int32_t index) {
    while (tag != -1 && ReadTagged(reader, tag, field, index)) tag = reader.ReadTag();
  });
  for (; tag != -1; tag = reader.ReadTag()) {
    ForEachField(row, [&](std::string_view, auto& field, std::int32_t index) {
      ReadTagged(reader, tag, field, index);
    });
  }
}

// Writes the row's fields: the key always, other scalars when they differ from the
// constructor's value (a field not written reads back as that value), lists element by element.
template <class Row>
void SerializeRow(const Row& row, DataWriter& writer) {
  ForEachField(row, [&](std::string_view name, const auto& field, std::int32_t index) {
    using Traits = FieldTraits<FieldOf<decltype(field)>>;
    const std::int32_t tag = MakeTag(Traits::Type, index);
    if constexpr (Traits::IsList) {
      for (const auto& element : field) {
        writer.WriteInt32(tag);
        FieldTraits<typename Traits::Element>::Write(writer, element);
      }
    } else {
      if (Traits::IsDefault(field) && name != Row::KeyName) return;
      writer.WriteInt32(tag);
      Traits::Write(writer, field);
    }
  });
}

}  // namespace tabtoy
