#pragma once
// A coin or diamond amount (type 1 coins, 2 diamonds) and the text lists of them.
#include <cstdint>
#include <map>
#include <string_view>

struct Currency {
  std::int32_t type = 0;
  std::int32_t value = 0;

  bool operator==(const Currency&) const = default;

  // "id:type:value|id:type:value..." -> id -> amount. Empty text gives an empty map; items
  // that are empty are skipped, items whose parts are not integers are skipped with a warning; the first item of an id wins.
  static std::map<std::int32_t, Currency> GetCurrencyDict(std::string_view text);

  template <class V>
  void Visit(V& v) {
    v("type", type);
    v("value", value);
  }
};
