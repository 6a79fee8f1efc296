#pragma once
// A keyed registry: signIn stores a value under its key (replacing any), signOut removes it.
#include <map>

namespace KT::Entity {

template <class K, class V>
class BasicObjcetManager {
 public:
  // True when the key was new.
  bool signIn(const K& key, V value) {
    const bool isNew = collection.find(key) == collection.end();
    collection[key] = std::move(value);
    return isNew;
  }
  // True when the key was there.
  bool signOut(const K& key) { return collection.erase(key) != 0; }

  std::map<K, V> collection;
};

}  // namespace KT::Entity
