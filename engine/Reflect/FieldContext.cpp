/*
 * Collects errors and warnings, prefixed with the current place in the data, and turns down object
 * and asset references.
 */
#include "engine/Reflect/FieldContext.h"

namespace engine {

void FieldContext::Error(std::string_view message) {
  std::string where = Where();
  errors_.push_back(where.empty() ? std::string(message) : where + ": " + std::string(message));
}

void FieldContext::ErrorAt(const std::string& where, std::string_view message) {
  // The place comes from the caller here, not from where_.
  errors_.push_back(where.empty() ? std::string(message) : where + ": " + std::string(message));
}

void FieldContext::Warning(std::string_view message) {
  std::string where = Where();
  warnings_.push_back(where.empty() ? std::string(message) : where + ": " + std::string(message));
}

// Joins the errors one per line; warnings are left out.
std::string FieldContext::ErrorText() const {
  std::string text;
  for (const auto& e : errors_) {
    if (!text.empty()) text += '\n';
    text += e;
  }
  return text;
}

std::string FieldContext::Where() const {
  std::string s;
  // Outermost part first: "Player" and "speed" give "Player: speed".
  for (const auto& w : where_) {
    if (!s.empty()) s += ": ";
    s += w;
  }
  return s;
}

void FieldContext::RequestRef(RefRequest) { Error("object references are not allowed here"); }

Object* FieldContext::LoadAsset(const std::string& path, std::type_index, bool (*)(const Object*)) {
  // The refusal is recorded as an error, so the null result does not go unnoticed.
  Error("asset reference \"" + path + "\" is not allowed here");
  return nullptr;
}

bool FieldContext::WriteRef(const Object*, JsonOut) { return false; }

}  // namespace engine
