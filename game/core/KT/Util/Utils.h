#pragma once
// Delegate and collection helpers of the framework layer, plus a few time helpers. "Null"
// lists and maps are null pointers here.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/core/KTException.h"

namespace KT::Util {

class Utils {
 public:
  // Calls the callable with the arguments when it is set; nothing otherwise.
  template <class F, class... Args>
  static void SafeInvoke(const F& action, Args&&... args) {
    if (action) action(std::forward<Args>(args)...);
  }
  // The callable's result, or the type's default when it is not set.
  template <class TResult, class F, class... Args>
  static TResult SafeInvoke(const F& function, Args&&... args) {
    return function ? function(std::forward<Args>(args)...) : TResult{};
  }

  template <class T>
  static void safeClear(std::vector<T>* list) {
    if (list) list->clear();
  }
  template <class T>
  static void safeFree(std::vector<T>* list) {
    if (list) list->clear();
  }
  template <class Map>
  static void saftyFree(Map* dictionary) {
    if (dictionary) dictionary->clear();
  }
  template <class T, class Seq>
  static bool inArray(const T& element, const Seq* sequence) {
    if (!sequence) return false;
    for (const auto& item : *sequence) {
      if (item == element) return true;
    }
    return false;
  }
  // Null for null, else a shallow copy.
  template <class T>
  static std::unique_ptr<std::vector<T>> CloneArray(const std::vector<T>* array) {
    return array ? std::make_unique<std::vector<T>>(*array) : nullptr;
  }
  template <class T, class Seq>
  static void IEnumrableToList(const Seq* sequence, std::vector<T>* list) {
    if (!sequence || !list) return;
    for (const auto& item : *sequence) list->push_back(item);
  }
  // Keys copied, each value replaced by its own Clone().
  template <class K, class V>
  static std::unordered_map<K, V> DictionaryDeepCopy(const std::unordered_map<K, V>& source) {
    std::unordered_map<K, V> copy(source.size(), source.hash_function(), source.key_eq());
    for (const auto& [key, value] : source) copy.emplace(key, value.Clone());
    return copy;
  }

  // True for text that starts with "{" and ends with "}" (false for empty text).
  static bool checkJsonFormat(const std::string* text);
  static bool checkJsonFormat(const std::string& text) { return checkJsonFormat(&text); }
  // Throws KTException("obj is null." + message) when flag is TRUE (callers pass "is null").
  static void Assert(bool flag, const std::string& message);
  // Unix seconds minus the device's UTC offset, as signed 32 bits; used for differences and ids.
  static std::int32_t GetCurrentTimeUnix();
  // Local wall-clock time of 1970-01-01 00:00 UTC plus `seconds`.
  static std::chrono::system_clock::time_point GetUnixDateTime(std::int64_t seconds);
  static std::string GetLanguage(int id) {
    (void)id;
    return "";
  }
};

}  // namespace KT::Util
