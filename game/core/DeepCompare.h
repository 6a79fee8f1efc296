#pragma once
// Field-by-field equality of two objects of a type that declares its fields with a visit
// function (template <class V> void Visit(V& v) { v("speed", speed); ... }).
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

class DeepCompare {
 public:
  // True for the same object; false when one is null or their run-time types differ; else
  // whether every field but `ignoreProperty` compares equal (all fields are compared).
  template <class T>
  static bool Compare(const T* a, const T* b, std::string_view ignoreProperty = {}) {
    if (a == b) return true;
    if (!a || !b || !SameType(*a, *b)) return false;
    auto fa = Fields(*a), fb = Fields(*b);
    bool equal = fa.size() == fb.size();
    for (std::size_t i = 0; i < fa.size() && i < fb.size(); ++i) {
      if (fa[i].name == ignoreProperty) continue;
      if (!fa[i].equals(fb[i].address)) equal = false;
    }
    return equal;
  }

  // The same first tests; then each field pair compares by equality, or, when the field is
  // itself a visitable record, by Compare on its fields (one level deep).
  template <class T>
  static bool CompareEx(const T* a, const T* b) {
    if (a == b) return true;
    if (!a || !b || !SameType(*a, *b)) return false;
    auto fa = Fields(*a, true), fb = Fields(*b, true);
    bool equal = fa.size() == fb.size();
    for (std::size_t i = 0; i < fa.size() && i < fb.size(); ++i) {
      if (!fa[i].equals(fb[i].address)) equal = false;
    }
    return equal;
  }

 private:
  struct Field {
    std::string name;
    const void* address;
    std::function<bool(const void*)> equals;
  };

  template <class T>
  static bool SameType(const T& a, const T& b) {
    if constexpr (std::is_polymorphic_v<T>) return typeid(a) == typeid(b);
    return true;
  }

  struct Collector {
    std::vector<Field>* out;
    bool deep;
    template <class F>
    void operator()(std::string_view name, F& field) {
      const F* mine = &field;
      const bool nested = deep;
      out->push_back({std::string(name), mine, [mine, nested](const void* other) {
                        const F* theirs = static_cast<const F*>(other);
                        if constexpr (requires(F& f, Collector& c) { f.Visit(c); }) {
                          if (nested) return DeepCompare::Compare(mine, theirs);
                        }
                        if constexpr (requires { *mine == *theirs; }) {
                          return static_cast<bool>(*mine == *theirs);
                        } else {
                          return DeepCompare::Compare(mine, theirs);
                        }
                      }});
    }
    template <class... A>
    void Method(A&&...) {}
  };

  template <class T>
  static std::vector<Field> Fields(const T& obj, bool deep = false) {
    std::vector<Field> out;
    Collector c{&out, deep};
    const_cast<T&>(obj).Visit(c);  // Visit only reads the fields' addresses
    return out;
  }
};
