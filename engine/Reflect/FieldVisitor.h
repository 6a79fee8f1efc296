#pragma once
// The visitor every type's `template <class V> void Visit(V& v)` is called with. A visit
// lists the type's fields (`v("speed", speed)`) and named methods (`v.Method("Fire",
// &Shooter::Fire)`) once; loading, cloning, defaults and JSON records all work from that one
// list. A visitor lives for one walk over one object; names must be string literals.
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Core/MethodArg.h"
#include "engine/Core/Object.h"
#include "engine/Reflect/FieldKinds.h"

namespace engine {

struct FieldEntry {
  std::string_view name;
  void* field;
  const FieldOps* ops;
};

// One named method: no argument, or one int, float, string or object argument.
struct MethodEntry {
  std::string_view name;
  bool (*call)(Object* self, const unsigned char* fn, const MethodArg& arg);
  unsigned char fn[16];  // the member function pointer, type-erased
};

namespace detail {
template <class P>
std::optional<P> ConvertMethodArg(const MethodArg& arg) {
  using D = std::decay_t<P>;
  if constexpr (std::is_same_v<D, int>) {
    if (std::holds_alternative<std::monostate>(arg)) return 0;
    if (auto* i = std::get_if<int>(&arg)) return *i;
    return std::nullopt;
  } else if constexpr (std::is_same_v<D, float>) {
    if (std::holds_alternative<std::monostate>(arg)) return 0.0f;
    if (auto* f = std::get_if<float>(&arg)) return *f;
    if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    return std::nullopt;
  } else if constexpr (std::is_same_v<D, std::string>) {
    if (std::holds_alternative<std::monostate>(arg)) return std::string();
    if (auto* s = std::get_if<std::string>(&arg)) return *s;
    return std::nullopt;
  } else if constexpr (std::is_pointer_v<D> &&
                       std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<D>>>) {
    if (std::holds_alternative<std::monostate>(arg)) return static_cast<D>(nullptr);
    if (auto* o = std::get_if<Object*>(&arg)) {
      if (!*o) return static_cast<D>(nullptr);
      auto* cast = dynamic_cast<D>(*o);
      if (!cast) return std::nullopt;
      return cast;
    }
    return std::nullopt;
  } else {
    static_assert(sizeof(P) == 0, "a named method takes no argument or one int, float, string or object");
  }
}
}  // namespace detail

class FieldVisitor {
 public:
  // Collects fields and methods; with `onlyMethod` set, collects just that method.
  FieldVisitor() = default;
  static FieldVisitor MethodsOnly(std::string_view onlyMethod = {}) {
    FieldVisitor v;
    v.collectFields_ = false;
    v.methodFilter_ = onlyMethod;
    return v;
  }

  template <class T>
  void operator()(std::string_view name, T& field) {
    if (collectFields_) fields_.push_back({name, &field, &FieldOpsFor<T>()});
  }

  template <class C, class R, class... A>
  void Method(std::string_view name, R (C::*fn)(A...)) {
    AddMethod<C, decltype(fn), A...>(name, fn);
  }
  template <class C, class R, class... A>
  void Method(std::string_view name, R (C::*fn)(A...) const) {
    AddMethod<C, decltype(fn), A...>(name, fn);
  }

  const std::vector<FieldEntry>& Fields() const { return fields_; }
  const std::vector<MethodEntry>& Methods() const { return methods_; }
  const FieldEntry* FindField(std::string_view name) const {
    for (const auto& f : fields_)
      if (f.name == name) return &f;
    return nullptr;
  }

 private:
  template <class C, class Fn, class... A>
  void AddMethod(std::string_view name, Fn fn) {
    static_assert(std::is_base_of_v<Object, C>, "named methods belong to engine objects");
    static_assert(sizeof...(A) <= 1, "a named method takes at most one argument");
    static_assert(sizeof(Fn) <= sizeof(MethodEntry::fn), "member function pointer too large");
    if (!methodFilter_.empty() && name != methodFilter_) return;
    MethodEntry e{name, &CallThunk<C, Fn, A...>, {}};
    std::memcpy(e.fn, &fn, sizeof(Fn));
    methods_.push_back(e);
  }

  template <class C, class Fn, class... A>
  static bool CallThunk(Object* self, const unsigned char* raw, const MethodArg& arg) {
    C* c = dynamic_cast<C*>(self);
    if (!c) return false;
    Fn fn;
    std::memcpy(&fn, raw, sizeof(Fn));
    if constexpr (sizeof...(A) == 0) {
      static_cast<void>((c->*fn)());
      return true;
    } else {
      auto p = detail::ConvertMethodArg<std::decay_t<A>...>(arg);
      if (!p) return false;
      static_cast<void>((c->*fn)(*p));
      return true;
    }
  }

  bool collectFields_ = true;
  std::string_view methodFilter_;
  std::vector<FieldEntry> fields_;
  std::vector<MethodEntry> methods_;
};

}  // namespace engine
