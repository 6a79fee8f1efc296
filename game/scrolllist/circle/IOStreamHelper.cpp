/*
 * Turns a JSON value into a flat byte list and back. Writing walks the value depth first and
 * appends a tag byte, then whatever that tag needs; lists and records put their count before their
 * contents. Reading follows the tags with one cursor that only moves forward and fills the new
 * document as it goes. The first failure ends the whole walk, and the half-built document is then
 * dropped.
 */
#include "game/scrolllist/circle/IOStreamHelper.h"

#include <bit>
#include <string>
#include <utility>

namespace UIPlugs::ScrollCircleMaker {

namespace {

// These numbers are the stored form itself, shared by Write and Reader::Value, so renumbering one
// makes bytes written earlier unreadable. False and True are whole values with no payload.
enum Tag : std::uint8_t {
  Null = 0,
  False = 1,
  True = 2,
  Signed = 3,
  Unsigned = 4,
  Double = 5,
  Text = 6,
  List = 7,
  Record = 8
};
constexpr int MAX_DEPTH = 64;

void PutU64(std::vector<std::uint8_t>& out, std::uint64_t v, int bytes) {
  // Lowest byte first, whatever the machine's own order: 258 in 4 bytes becomes 2, 1, 0, 0.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutText(std::vector<std::uint8_t>& out, const std::string& s) {
  PutU64(out, s.size(), 4);
  out.insert(out.end(), s.begin(), s.end());
}

void Write(std::vector<std::uint8_t>& out, engine::JsonIn v) {
  // Integers are tested before other numbers so that they keep all 64 bits rather than pass
  // through a double.
  if (v.IsBool()) {
    out.push_back(v.AsBool() ? True : False);
  } else if (v.IsInteger()) {
    // AsInt saturates for large unsigned values, so a non-negative one goes unsigned.
    std::int64_t i = v.AsInt();
    if (i < 0) {
      out.push_back(Signed);
      PutU64(out, static_cast<std::uint64_t>(i), 8);
    } else {
      out.push_back(Unsigned);
      PutU64(out, v.AsUInt(), 8);
    }
  } else if (v.IsNumber()) {
    out.push_back(Double);
    PutU64(out, std::bit_cast<std::uint64_t>(v.AsDouble()), 8);
  } else if (v.IsString()) {
    out.push_back(Text);
    PutText(out, v.AsString());
  } else if (v.IsArray()) {
    out.push_back(List);
    PutU64(out, v.Size(), 4);
    for (std::size_t i = 0; i < v.Size(); ++i) Write(out, v.At(i));
  } else if (v.IsObject()) {
    std::vector<std::string> keys = v.Keys();
    out.push_back(Record);
    PutU64(out, keys.size(), 4);
    for (const std::string& key : keys) {
      PutText(out, key);
      Write(out, v.Get(key));
    }
  } else {
    out.push_back(Null);
  }
}

class Reader {
 public:
  explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

  bool Value(engine::JsonOut out, int depth) {
    // The root has depth 0, so a value at depth 64 is still read and one at 65 fails; this bounds
    // the recursion on damaged input.
    if (depth > MAX_DEPTH) return Fail("values nest too deep");
    std::uint64_t tag = 0;
    if (!Get(tag, 1)) return false;
    std::uint64_t n = 0;
    std::string text;
    switch (tag) {
      case Null:
        out.SetNull();
        return true;
      case False:
      case True:
        out.SetBool(tag == True);
        return true;
      case Signed:
        if (!Get(n, 8)) return false;
        out.SetInt(static_cast<std::int64_t>(n));
        return true;
      case Unsigned:
        if (!Get(n, 8)) return false;
        out.SetUInt(n);
        return true;
      case Double:
        if (!Get(n, 8)) return false;
        out.SetDouble(std::bit_cast<double>(n));
        return true;
      case Text:
        if (!GetText(text)) return false;
        out.SetString(text);
        return true;
      case List:
        if (!Get(n, 4)) return false;
        out.MakeArray();
        // Nothing is reserved from `n`: a count larger than the data simply fails at the first
        // element whose tag is absent.
        for (std::uint64_t i = 0; i < n; ++i)
          if (!Value(out.Append(), depth + 1)) return false;
        return true;
      case Record:
        if (!Get(n, 4)) return false;
        out.MakeObject();
        for (std::uint64_t i = 0; i < n; ++i) {
          if (!GetText(text) || !Value(out.Member(text), depth + 1)) return false;
        }
        return true;
      default:
        return Fail("unknown tag " + std::to_string(tag));
    }
  }
  bool AtEnd() const { return pos_ == bytes_.size(); }
  const std::string& Error() const { return error_; }
  bool Fail(std::string message) {
    // Only the first failure is kept, with the cursor where it stood. A lone byte 9 gives "unknown
    // tag 9 at byte 1", as the tag was already consumed.
    if (error_.empty()) {
      error_ = std::move(message);
      error_ += " at byte ";
      error_ += std::to_string(pos_);
    }
    return false;
  }

 private:
  bool Get(std::uint64_t& v, int bytes) {
    // `pos_` never passes the size, so this subtraction cannot wrap, and a failed read leaves the
    // cursor unmoved.
    if (bytes_.size() - pos_ < static_cast<std::size_t>(bytes)) return Fail("data cut short");
    v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(bytes_[pos_++]) << (8 * i);
    return true;
  }
  bool GetText(std::string& s) {
    std::uint64_t n = 0;
    if (!Get(n, 4)) return false;
    if (bytes_.size() - pos_ < n) return Fail("text cut short");
    s.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), static_cast<std::size_t>(n));
    pos_ += static_cast<std::size_t>(n);
    return true;
  }

  // Held by reference, so the bytes must outlive the reader and stay unchanged while it runs.
  const std::vector<std::uint8_t>& bytes_;
  std::size_t pos_ = 0;
  std::string error_;
};

}  // namespace

std::vector<std::uint8_t> IOStreamHelper::ToBinary(engine::JsonIn value) {
  std::vector<std::uint8_t> out;
  Write(out, value);
  return out;
}

std::optional<engine::JsonDocument> IOStreamHelper::FromBinary(const std::vector<std::uint8_t>& bytes,
                                                               std::string* error) {
  engine::JsonDocument doc;
  Reader reader(bytes);
  bool ok = reader.Value(doc.MutableRoot(), 0);
  // Bytes 0, 0 hold a complete null and one byte too many, so they are refused.
  if (ok && !reader.AtEnd()) ok = reader.Fail("bytes left after the value");
  if (!ok) {
    if (error) *error = reader.Error();
    return std::nullopt;
  }
  return doc;
}

}  // namespace UIPlugs::ScrollCircleMaker
