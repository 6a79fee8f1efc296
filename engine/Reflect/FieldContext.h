#pragma once
// Carries what reading or writing visited fields needs beyond the JSON itself: where we are
// (file, object, component, field) for error texts, the errors found so far, and the hooks a
// loader provides for object references (resolved once the whole tree exists) and asset
// references (loaded through Resources). One context lives for one read or write.
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/Reflect/JsonDocument.h"

namespace engine {

class Object;

// A `{"ref": "Child/Grandchild", "component": "Text"}` waiting for its tree to exist.
struct RefRequest {
  std::string path;                          // relative to the root of the template or scene; "" is the root
  std::string component;                     // registered component name; empty means "by the field's type"
  bool (*accepts)(const Object*) = nullptr;  // true when the object fits the field
  std::function<void(Object*)> assign;       // stores the resolved object into the field
  std::string where;                         // location for error texts
};

class FieldContext {
 public:
  virtual ~FieldContext() = default;

  // Records an error, prefixed with the current location.
  void Error(std::string_view message);
  // Records an error at a location saved earlier (a RefRequest's `where`).
  void ErrorAt(const std::string& where, std::string_view message);
  bool Failed() const { return !errors_.empty(); }
  const std::vector<std::string>& Errors() const { return errors_; }
  // All errors, one per line.
  std::string ErrorText() const;
  // Records a value that was written in an adjusted form (a non-finite float as the nearest
  // finite one), prefixed with the current location; not a failure.
  void Warning(std::string_view message);
  const std::vector<std::string>& Warnings() const { return warnings_; }

  // Location labels, joined with ": " in messages ("scenes/A.json: object 'Root/Gun': ...").
  void Push(std::string label) { where_.push_back(std::move(label)); }
  void Pop() {
    if (!where_.empty()) where_.pop_back();
  }
  std::string Where() const;

  // Record files of older or newer versions may carry members this build does not know;
  // readers of such records skip them instead of failing.
  void SetIgnoreUnknownFields(bool ignore) { ignoreUnknown_ = ignore; }
  bool GetIgnoreUnknownFields() const { return ignoreUnknown_; }

  // Object references; the default refuses them (plain records have no tree to point into).
  virtual void RequestRef(RefRequest request);
  // Asset references by resource path; the default refuses them. Returns null on failure
  // after recording an error.
  virtual Object* LoadAsset(const std::string& path, std::type_index type, bool (*accepts)(const Object*));
  // Writes a reference to `target` (a path inside the written tree, or an asset path);
  // returns false to write null.
  virtual bool WriteRef(const Object* target, JsonOut out);

 private:
  std::vector<std::string> where_;
  std::vector<std::string> errors_;
  std::vector<std::string> warnings_;
  bool ignoreUnknown_ = false;
};

// Pushes a location label for the lifetime of the guard.
class FieldScope {
 public:
  FieldScope(FieldContext& ctx, std::string label) : ctx_(ctx) { ctx_.Push(std::move(label)); }
  ~FieldScope() { ctx_.Pop(); }
  FieldScope(const FieldScope&) = delete;
  FieldScope& operator=(const FieldScope&) = delete;

 private:
  FieldContext& ctx_;
};

}  // namespace engine
