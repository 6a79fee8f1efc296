#include "engine/Reflect/JsonDocument.h"

#include <cstdint>
#include <nlohmann/json.hpp>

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
std::string JsonIn::Dump() const {
  if (!node_) return "<missing>";
  std::string text = N(node_).dump(-1, ' ', false, json::error_handler_t::replace);
  // Messages quote values; a whole subtree would drown the line.
  constexpr std::size_t kMax = 160;
  if (text.size() > kMax) text = text.substr(0, kMax) + "...";
  return text;
}

void JsonOut::SetNull() { W(node_) = nullptr; }
void JsonOut::SetBool(bool v) { W(node_) = v; }
void JsonOut::SetInt(std::int64_t v) { W(node_) = v; }
void JsonOut::SetUInt(std::uint64_t v) { W(node_) = v; }
void JsonOut::SetDouble(double v) { W(node_) = v; }
void JsonOut::SetString(std::string_view v) { W(node_) = std::string(v); }
void JsonOut::MakeArray() { W(node_) = json::array(); }
JsonOut JsonOut::Append() {
  json& n = W(node_);
  if (!n.is_array()) n = json::array();
  n.push_back(nullptr);
  return JsonOut(&n.back());
}
void JsonOut::MakeObject() {
  if (!W(node_).is_object()) W(node_) = json::object();
}
JsonOut JsonOut::Member(std::string_view key) {
  MakeObject();
  return JsonOut(&W(node_)[std::string(key)]);
}
void JsonOut::Assign(JsonIn value) { W(node_) = value.Valid() ? N(value.Raw()) : json(); }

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

std::optional<JsonDocument> JsonDocument::Parse(std::string_view text, std::string* error) {
  JsonDocument doc;
  try {
    doc.impl_->value = json::parse(text.begin(), text.end(), nullptr, true, true);
  } catch (const json::exception& e) {
    if (error) *error = e.what();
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
