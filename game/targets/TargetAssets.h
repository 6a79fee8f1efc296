#pragma once
// Loads the optional assets that target rows and pools name (clips, animators, effect
// templates, sounds) from the built-in resources. Names come from table text: a path that
// would leave the content root is refused with an error; a missing asset is null and, unless
// asked for, quiet, since most rows name assets that few levels ship.
#include <string>
#include <typeindex>

namespace engine {
class Object;
}

namespace targetassets {

engine::Object* Load(const std::string& path, std::type_index type, bool logMissing = false);
template <class T>
T* Load(const std::string& path, bool logMissing = false) {
  return dynamic_cast<T*>(Load(path, std::type_index(typeid(T)), logMissing));
}

}  // namespace targetassets
