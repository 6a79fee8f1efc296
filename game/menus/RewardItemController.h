#pragma once
// LEAST FORM, until the pre-battle roller's panel lands: only the kind of a roller slot that
// the menu data source fills. The panel's item controller replaces this file.
#include <cstdint>

class RewardItemController {
 public:
  enum class Type : std::int32_t { weapon = 0, gold = 1 };
};
