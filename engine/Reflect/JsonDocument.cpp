#include "engine/Reflect/JsonDocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <functional>
#include <string_view>

#include "engine/Util/JsonNesting.h"

namespace engine {
namespace {
// Members keep document order: records list their members in field (visit) order, and
// templates and scenes are read in the order they were written.
using json = nlohmann::ordered_json;
const json& N(const void* p) { return *static_cast<const json*>(p); }
json& W(void* p) { return *static_cast<json*>(p); }
}  // namespace

bool JsonIn::IsNull() const { return node_ && N(node_).is_null(); }
bool JsonIn::IsBool() const { return node_ && N(node_).is_boolean(); }
bool JsonIn::IsNumber() const { return node_ && N(node_).is_number(); }
bool JsonIn::IsInteger() const { return node_ && N(node_).is_number_integer(); }
bool JsonIn::IsString() const { return node_ && N(node_).is_string(); }
bool JsonIn::IsArray() const { return node_ && N(node_).is_array(); }
bool JsonIn::IsObject() const { return node_ && N(node_).is_object(); }

bool JsonIn::AsBool() const { return IsBool() && N(node_).get<bool>(); }
// Doubles outside the target range saturate: a cast would be undefined.
std::int64_t JsonIn::AsInt() const {
  if (!IsNumber()) return 0;
  const json& n = N(node_);
  if (n.is_number_unsigned()) {
    const std::uint64_t u = n.get<std::uint64_t>();
    return u > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(u);
  }
  if (n.is_number_integer()) return n.get<std::int64_t>();
  const double d = n.get<double>();
  if (!(d > -9.2e18)) return INT64_MIN;
  if (!(d < 9.2e18)) return INT64_MAX;
  return static_cast<std::int64_t>(d);
}
std::uint64_t JsonIn::AsUInt() const {
  if (!IsNumber()) return 0;
  const json& n = N(node_);
  if (n.is_number_unsigned()) return n.get<std::uint64_t>();
  if (n.is_number_integer()) {
    const std::int64_t i = n.get<std::int64_t>();
    return i < 0 ? 0 : static_cast<std::uint64_t>(i);
  }
  const double d = n.get<double>();
  if (!(d > 0)) return 0;
  if (!(d < 1.8e19)) return UINT64_MAX;
  return static_cast<std::uint64_t>(d);
}
double JsonIn::AsDouble() const { return IsNumber() ? N(node_).get<double>() : 0.0; }
std::string JsonIn::AsString() const { return IsString() ? N(node_).get<std::string>() : std::string(); }

std::size_t JsonIn::Size() const {
  if (!node_) return 0;
  const json& n = N(node_);
  return (n.is_array() || n.is_object()) ? n.size() : 0;
}
JsonIn JsonIn::At(std::size_t index) const {
  if (!IsArray() || index >= N(node_).size()) return JsonIn();
  return JsonIn(&N(node_)[index]);
}
bool JsonIn::Has(std::string_view key) const { return IsObject() && N(node_).contains(std::string(key)); }
JsonIn JsonIn::Get(std::string_view key) const {
  if (!IsObject()) return JsonIn();
  auto it = N(node_).find(std::string(key));
  return it == N(node_).end() ? JsonIn() : JsonIn(&*it);
}
std::vector<std::string> JsonIn::Keys() const {
  std::vector<std::string> keys;
  if (!IsObject()) return keys;
  for (auto it = N(node_).begin(); it != N(node_).end(); ++it) keys.push_back(it.key());
  return keys;
}
std::vector<std::pair<std::string, JsonIn>> JsonIn::Members() const {
  std::vector<std::pair<std::string, JsonIn>> members;
  if (!IsObject()) return members;
  members.reserve(N(node_).size());
  for (auto it = N(node_).begin(); it != N(node_).end(); ++it) members.emplace_back(it.key(), JsonIn(&it.value()));
  return members;
}

namespace {
// Appends the compact text of `n` until `out` holds more than `limit` characters; a long
// string is cut before it is escaped, so no part of the tree is written out past the limit.
void DumpBounded(const json& n, std::string& out, std::size_t limit) {
  if (out.size() > limit) return;
  if (n.is_object()) {
    out += '{';
    bool first = true;
    for (auto it = n.begin(); it != n.end() && out.size() <= limit; ++it) {
      if (!first) out += ',';
      first = false;
      DumpBounded(json(it.key().substr(0, limit)), out, limit);
      out += ':';
      DumpBounded(it.value(), out, limit);
    }
    out += '}';
  } else if (n.is_array()) {
    out += '[';
    for (std::size_t i = 0; i < n.size() && out.size() <= limit; ++i) {
      if (i) out += ',';
      DumpBounded(n[i], out, limit);
    }
    out += ']';
  } else if (n.is_string() && n.get_ref<const std::string&>().size() > limit) {
    out += json(n.get_ref<const std::string&>().substr(0, limit)).dump(-1, ' ', false, json::error_handler_t::replace);
  } else {
    out += n.dump(-1, ' ', false, json::error_handler_t::replace);
  }
}
}  // namespace

std::string JsonIn::Dump() const {
  if (!node_) return "<missing>";
  // Messages quote values; a whole subtree would drown the line.
  constexpr std::size_t kMax = 160;
  std::string text;
  DumpBounded(N(node_), text, kMax);
  if (text.size() > kMax) {
    text.resize(kMax);
    text += "...";
  }
  return text;
}

std::string JsonIn::Text() const {
  return node_ ? N(node_).dump(-1, ' ', false, json::error_handler_t::replace) : std::string();
}

namespace {
// A string as the document's dump writes it: plain printable ASCII as it is, anything else
// (escapes, other bytes, invalid UTF-8 replaced) by the library's own writer.
void AppendJsonString(std::string& out, std::string_view v) {
  bool plain = true;
  for (const char ch : v) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') {
      plain = false;
      break;
    }
  }
  if (plain) {
    out += '"';
    out.append(v);
    out += '"';
  } else {
    out += json(std::string(v)).dump(-1, ' ', false, json::error_handler_t::replace);
  }
}

template <class I>
void AppendInteger(std::string& out, I v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}
}  // namespace

JsonTextWriter::JsonTextWriter() { text_.reserve(256); }

JsonOut JsonTextWriter::Root() { return JsonOut(this, 1); }

bool JsonTextWriter::Value(std::uint32_t id) {
  if (failed_ || id != pending_) {
    Fail();
    return false;
  }
  pending_ = 0;
  return true;
}

void JsonTextWriter::Close() {
  if (pending_) {  // a member or element added but never set is null
    text_ += "null";
    pending_ = 0;
  }
  text_ += open_.back().kind == Open::Object ? '}' : ']';
  keys_.resize(open_.back().firstKey);
  open_.pop_back();
}

bool JsonTextWriter::Container(std::uint32_t id, Open kind) {
  if (failed_) return false;
  if (id == pending_) {
    pending_ = 0;
    text_ += kind == Open::Object ? '{' : '[';
    open_.push_back(Frame{id, kind, 0, keys_.size()});
    return true;
  }
  // An open container: what was opened inside it since is complete.
  auto it = std::find_if(open_.rbegin(), open_.rend(), [id](const Frame& f) { return f.id == id; });
  if (it == open_.rend() || it->kind != kind) {
    Fail();
    return false;
  }
  while (open_.back().id != id) Close();
  if (pending_) {
    text_ += "null";
    pending_ = 0;
  }
  return true;
}

JsonOut JsonTextWriter::Element(std::uint32_t id, Open kind, std::string_view key, bool checkKey) {
  if (!Container(id, kind)) return JsonOut(this, 0);
  Frame& f = open_.back();
  if (kind == Open::Object) {
    if (checkKey && std::find(keys_.begin() + static_cast<std::ptrdiff_t>(f.firstKey), keys_.end(), key) != keys_.end()) {
      Fail();  // a second Member(name) reaches the first one's node in a document
      return JsonOut(this, 0);
    }
    keys_.emplace_back(key);
  }
  if (f.count++) text_ += ',';
  if (kind == Open::Object) {
    AppendJsonString(text_, key);
    text_ += ':';
  }
  pending_ = ++nextId_;
  return JsonOut(this, pending_);
}

bool JsonTextWriter::Finish(std::string& text) {
  if (failed_) return false;
  if (pending_ == 1 && open_.empty()) {
    text_ += "null";
    pending_ = 0;
  }
  while (!open_.empty()) Close();
  if (pending_) text_ += "null";
  pending_ = 0;
  text = std::move(text_);
  text_.clear();
  failed_ = true;  // handed over once
  return true;
}

void JsonOut::SetNull() {
  if (writer_) {
    if (writer_->Value(id_)) writer_->text_ += "null";
    return;
  }
  W(node_) = nullptr;
}
void JsonOut::SetBool(bool v) {
  if (writer_) {
    if (writer_->Value(id_)) writer_->text_ += v ? "true" : "false";
    return;
  }
  W(node_) = v;
}
void JsonOut::SetInt(std::int64_t v) {
  if (writer_) {
    if (writer_->Value(id_)) AppendInteger(writer_->text_, v);
    return;
  }
  W(node_) = v;
}
void JsonOut::SetUInt(std::uint64_t v) {
  if (writer_) {
    if (writer_->Value(id_)) AppendInteger(writer_->text_, v);
    return;
  }
  W(node_) = v;
}
void JsonOut::SetDouble(double v) {
  if (writer_) {
    if (!writer_->Value(id_)) return;
    if (!std::isfinite(v)) {
      writer_->text_ += "null";
      return;
    }
    char buf[64];
    char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, v);  // the dump's own digits
    writer_->text_.append(buf, end);
    return;
  }
  W(node_) = v;
}
void JsonOut::SetString(std::string_view v) {
  if (writer_) {
    if (writer_->Value(id_)) AppendJsonString(writer_->text_, v);
    return;
  }
  W(node_) = std::string(v);
}
void JsonOut::MakeArray() {
  if (writer_) {
    // A document's MakeArray empties the node: only a fresh node or an empty array stays right.
    const auto open = std::find_if(writer_->open_.rbegin(), writer_->open_.rend(),
                                   [this](const auto& f) { return f.id == id_; });
    if (open != writer_->open_.rend() && open->count != 0) {
      writer_->Fail();
      return;
    }
    writer_->Container(id_, JsonTextWriter::Open::Array);
    return;
  }
  W(node_) = json::array();
}
JsonOut JsonOut::Append() {
  if (writer_) return writer_->Element(id_, JsonTextWriter::Open::Array, {}, false);
  json& n = W(node_);
  if (!n.is_array()) n = json::array();
  n.push_back(nullptr);
  return JsonOut(&n.back());
}
void JsonOut::MakeObject() {
  if (writer_) {
    writer_->Container(id_, JsonTextWriter::Open::Object);
    return;
  }
  if (!W(node_).is_object()) W(node_) = json::object();
}
JsonOut JsonOut::Member(std::string_view key) {
  if (writer_) return writer_->Element(id_, JsonTextWriter::Open::Object, key, true);
  MakeObject();
  return JsonOut(&W(node_)[std::string(key)]);
}
JsonOut JsonOut::NewMember(std::string_view key) {
  if (writer_) return writer_->Element(id_, JsonTextWriter::Open::Object, key, false);
  MakeObject();
  // The order-keeping object is a vector of members underneath; appending skips its search.
  auto& members = static_cast<json::object_t::Container&>(W(node_).get_ref<json::object_t&>());
  members.emplace_back(std::string(key), nullptr);
  return JsonOut(&members.back().second);
}
void JsonOut::Assign(JsonIn value) {
  if (writer_) {
    if (writer_->Value(id_)) writer_->text_ += value.Valid() ? value.Text() : std::string("null");
    return;
  }
  W(node_) = value.Valid() ? N(value.Raw()) : json();
}

struct JsonDocument::Impl {
  json value;
};

JsonDocument::JsonDocument() : impl_(std::make_unique<Impl>()) {}
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::JsonDocument(const JsonDocument& o) : impl_(std::make_unique<Impl>(*o.impl_)) {}
JsonDocument& JsonDocument::operator=(const JsonDocument& o) {
  if (this != &o) impl_ = std::make_unique<Impl>(*o.impl_);
  return *this;
}

namespace {
// Builds the tree from the parser's events. The library's own builder inserts every member
// through the order-keeping map, which searches the object for the key first: quadratic in
// the members of one object. Here members are gathered per object and moved in once, and
// duplicate keys (the last value wins, in the first one's place, as the library does) are
// found by a scan while an object is small, not looked for while a large one's keys ascend
// (as writers of maps emit them), and through a hash index of positions otherwise.
class TreeBuilder : public nlohmann::json_sax<json> {
 public:
  explicit TreeBuilder(json& root) : root_(root) {}

  bool null() override { return Put(json()); }
  bool boolean(bool v) override { return Put(json(v)); }
  bool number_integer(number_integer_t v) override { return Put(json(v)); }
  bool number_unsigned(number_unsigned_t v) override { return Put(json(v)); }
  bool number_float(number_float_t v, const string_t&) override { return Put(json(v)); }
  bool string(string_t& v) override { return Put(json(std::move(v))); }
  bool binary(binary_t& v) override { return Put(json::binary(std::move(v))); }
  bool start_object(std::size_t) override {
    Open(true);
    return true;
  }
  bool key(string_t& k) override {
    frames_.back().key = std::move(k);
    return true;
  }
  bool end_object() override {
    Frame f = Close();
    json value(json::value_t::object);
    auto& obj = value.get_ref<json::object_t&>();
    obj.reserve(f.members.size());
    for (auto& [k, v] : f.members) obj.emplace_back(std::move(k), std::move(v));
    return Put(std::move(value));
  }
  bool start_array(std::size_t) override {
    Open(false);
    return true;
  }
  bool end_array() override {
    Frame f = Close();
    return Put(json(std::move(f.items)));
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error_ = e.what();
    return false;
  }

  const std::string& Error() const { return error_; }

 private:
  // Open-addressing index of an object's members by key: the key's hash and the member's
  // position, nothing allocated per member (a node-based map costs an allocation, a key copy
  // and a cache miss per member, which is what made a 80k-member object slow to read).
  class KeyIndex {
   public:
    bool Empty() const { return slots_.empty(); }
    // The position of the member named `key`, or -1.
    std::ptrdiff_t Find(std::string_view key, std::size_t hash, const std::vector<std::pair<std::string, json>>& members) const {
      if (slots_.empty()) return -1;
      const std::size_t mask = slots_.size() - 1;
      for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.position == 0) return -1;
        if (s.hash == static_cast<std::uint32_t>(hash) && members[s.position - 1].first == key) return s.position - 1;
      }
    }
    void Add(std::size_t hash, std::size_t position) {
      if ((used_ + 1) * 2 > slots_.size()) Grow();
      Place(static_cast<std::uint32_t>(hash), hash, position + 1);
      ++used_;
    }

   private:
    struct Slot {
      std::uint32_t hash = 0;
      std::size_t position = 0;  // member position + 1; 0 is an empty slot
    };
    void Place(std::uint32_t low, std::size_t hash, std::size_t position) {
      const std::size_t mask = slots_.size() - 1;
      std::size_t i = hash & mask;
      while (slots_[i].position != 0) i = (i + 1) & mask;
      slots_[i] = Slot{low, position};
    }
    void Grow() {
      std::vector<Slot> old = std::move(slots_);
      slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
      // Only the low 32 bits of each hash are kept; they pick the slot too, so a table of
      // more than 2^32 slots is never needed for a document that fits in memory.
      for (const Slot& s : old)
        if (s.position != 0) Place(s.hash, s.hash, s.position);
    }
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
  };

  struct Frame {
    bool object = false;
    std::string key;
    std::vector<std::pair<std::string, json>> members;
    json::array_t items;
    KeyIndex index;  // filled once a large object's keys stop ascending
    bool ascending = true;  // every key so far came after the one before it (see After)
  };
  static constexpr std::size_t kLinear = 16;

  void Open(bool object) {
    frames_.emplace_back();
    frames_.back().object = object;
  }
  Frame Close() {
    Frame f = std::move(frames_.back());
    frames_.pop_back();
    return f;
  }
  // Shorter first, then by bytes: the order in which writers of maps emit their keys
  // (integers ascending, names sorted). While an object's keys keep ascending, a new key
  // cannot repeat an earlier one, so large objects that writers emitted in order need no index.
  static bool After(std::string_view key, std::string_view previous) {
    return key.size() != previous.size() ? key.size() > previous.size() : key > previous;
  }
  static std::size_t HashOf(std::string_view key) {
    // Truncated to 32 bits everywhere, so a slot's stored hash and its probe start agree.
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(key));
  }
  bool Put(json&& v) {
    if (frames_.empty()) {
      root_ = std::move(v);
      return true;
    }
    Frame& f = frames_.back();
    if (!f.object) {
      f.items.push_back(std::move(v));
      return true;
    }
    if (f.members.size() < kLinear) {
      for (auto& member : f.members) {
        if (member.first == f.key) {
          member.second = std::move(v);
          return true;
        }
      }
      if (f.ascending && !f.members.empty() && !After(f.key, f.members.back().first)) f.ascending = false;
      f.members.emplace_back(std::move(f.key), std::move(v));
      return true;
    }
    if (f.ascending) {
      if (After(f.key, f.members.back().first)) {
        f.members.emplace_back(std::move(f.key), std::move(v));
        return true;
      }
      f.ascending = false;
    }
    if (f.index.Empty())
      for (std::size_t i = 0; i < f.members.size(); ++i) f.index.Add(HashOf(f.members[i].first), i);
    const std::size_t hash = HashOf(f.key);
    const std::ptrdiff_t at = f.index.Find(f.key, hash, f.members);
    if (at >= 0) {
      f.members[static_cast<std::size_t>(at)].second = std::move(v);
      return true;
    }
    f.index.Add(hash, f.members.size());
    f.members.emplace_back(std::move(f.key), std::move(v));
    return true;
  }

  json& root_;
  std::vector<Frame> frames_;
  std::string error_;
};
}  // namespace

std::optional<JsonDocument> JsonDocument::Parse(std::string_view text, std::string* error) {
  if (auto deep = util::JsonNesting::Check(text)) {
    if (error) *error = *deep;
    return std::nullopt;
  }
  JsonDocument doc;
  TreeBuilder builder(doc.impl_->value);
  const bool ok = json::sax_parse(text.data(), text.data() + text.size(), &builder, json::input_format_t::json,
                                  /*strict=*/true, /*ignore_comments=*/true);
  if (!ok) {
    if (error) *error = builder.Error();
    return std::nullopt;
  }
  return doc;
}

JsonDocument JsonDocument::From(JsonIn value) {
  JsonDocument doc;
  if (value.Valid()) doc.impl_->value = N(value.Raw());
  return doc;
}

JsonIn JsonDocument::Root() const { return JsonIn(&impl_->value); }
JsonOut JsonDocument::MutableRoot() { return JsonOut(&impl_->value); }
std::string JsonDocument::Dump(int indent) const {
  // Replace invalid UTF-8 rather than throw: dumping is used for records and messages.
  return impl_->value.dump(indent, ' ', false, json::error_handler_t::replace);
}

}  // namespace engine
