#pragma once
// A parsed JSON document and the two views that field code reads and writes through.
// The views keep the JSON library out of engine headers: JsonIn is a read-only cursor into a
// document, JsonOut a writable one. Both are non-owning and valid while the document lives.
// Objects keep their members in document (insertion) order, so records are written in the
// order their fields are visited.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class JsonIn {
 public:
  JsonIn() = default;
  explicit JsonIn(const void* node) : node_(node) {}

  // False for a missing member or an index past the end.
  bool Valid() const { return node_ != nullptr; }
  bool IsNull() const;
  bool IsBool() const;
  bool IsNumber() const;
  bool IsInteger() const;
  bool IsString() const;
  bool IsArray() const;
  bool IsObject() const;

  // Conversions return the type's zero when the node has another kind.
  bool AsBool() const;
  std::int64_t AsInt() const;
  std::uint64_t AsUInt() const;
  double AsDouble() const;
  std::string AsString() const;

  // Arrays and objects: element count; an invalid view past the end.
  std::size_t Size() const;
  JsonIn At(std::size_t index) const;
  bool Has(std::string_view key) const;
  JsonIn Get(std::string_view key) const;
  // Member names of an object in document order.
  std::vector<std::string> Keys() const;
  // Members of an object in document order, each with its value: one pass, where a Get per
  // key would search the object once for every member.
  std::vector<std::pair<std::string, JsonIn>> Members() const;

  // Compact text of the node for messages: at most 160 characters are produced (a large or
  // deep subtree is cut, never written out whole).
  std::string Dump() const;
  // The whole compact text of the node (invalid UTF-8 replaced).
  std::string Text() const;
  const void* Raw() const { return node_; }

 private:
  const void* node_ = nullptr;
};

class JsonTextWriter;

class JsonOut {
 public:
  explicit JsonOut(void* node) : node_(node) {}

  void SetNull();
  void SetBool(bool v);
  void SetInt(std::int64_t v);
  void SetUInt(std::uint64_t v);
  void SetDouble(double v);
  void SetString(std::string_view v);
  // Turns the node into an empty array and appends elements to it.
  void MakeArray();
  JsonOut Append();
  // Turns the node into an empty object (keeping existing members if it already is one).
  void MakeObject();
  JsonOut Member(std::string_view key);
  // Adds a member the object does not hold yet, without searching its members first: for
  // writers whose keys are distinct already (the keys of a map).
  JsonOut NewMember(std::string_view key);
  // Copies a read view into this node.
  void Assign(JsonIn value);
  // The document node; null for a node of a JsonTextWriter.
  void* Raw() const { return node_; }

 private:
  friend class JsonTextWriter;
  JsonOut(JsonTextWriter* writer, std::uint32_t id) : node_(nullptr), writer_(writer), id_(id) {}
  void* node_;
  JsonTextWriter* writer_ = nullptr;  // set: the node is text being written
  std::uint32_t id_ = 0;
};

// Compact JSON text written while a JsonOut is filled, without building a document: the same
// text that JsonDocument::Dump() gives after the same calls, for writers that fill nodes in
// document order, as every field writer does (a node set once, a container's elements one
// after the other). A call out of that order (a node set twice, an element added to a
// container after a later sibling's, a member name given twice) spoils the text: Finish then
// says so, and the caller builds a document instead.
class JsonTextWriter {
 public:
  JsonTextWriter();
  JsonTextWriter(const JsonTextWriter&) = delete;
  JsonTextWriter& operator=(const JsonTextWriter&) = delete;

  // The value the text is of.
  JsonOut Root();
  // Closes what is open and hands the text over; false when the calls were out of order.
  bool Finish(std::string& text);

 private:
  friend class JsonOut;
  enum class Open { Object, Array };
  struct Frame {
    std::uint32_t id;
    Open kind;
    std::uint32_t count;
    std::size_t firstKey;  // its members' names start here in keys_
  };
  // Readies node `id` for a value; false (spoiled) when it is not the slot next in line.
  bool Value(std::uint32_t id);
  // Readies node `id` as an open container of the kind; false (spoiled) when it cannot be.
  bool Container(std::uint32_t id, Open kind);
  JsonOut Element(std::uint32_t id, Open kind, std::string_view key, bool checkKey);
  void Close();
  void Fail() { failed_ = true; }

  std::string text_;
  std::vector<Frame> open_;
  std::vector<std::string> keys_;
  std::uint32_t pending_ = 1;  // the slot that awaits its value (0: none); the root is 1
  std::uint32_t nextId_ = 1;
  bool failed_ = false;
};

// Owns one JSON value. Parsing allows comments; failure is a value with a message. Text
// nested deeper than util::JsonNesting::MAX_DEPTH is refused before it is parsed. Parsing is
// linear in the number of members, however many one object holds.
class JsonDocument {
 public:
  JsonDocument();
  ~JsonDocument();
  JsonDocument(JsonDocument&&) noexcept;
  JsonDocument& operator=(JsonDocument&&) noexcept;
  JsonDocument(const JsonDocument&);
  JsonDocument& operator=(const JsonDocument&);

  // Null on malformed text; `error` (if given) receives the parser's message with its position.
  static std::optional<JsonDocument> Parse(std::string_view text, std::string* error = nullptr);
  static JsonDocument From(JsonIn value);

  JsonIn Root() const;
  JsonOut MutableRoot();
  // Compact text when indent < 0, else pretty-printed with that many spaces.
  std::string Dump(int indent = -1) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
