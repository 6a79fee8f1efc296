#pragma once
// STAND-IN: the least form of the level flow's banking of coins won but not yet banked, under
// its real name, until the level-flow code replaces this file. It counts its calls (tests read
// the count) and does nothing else.

class UIManager {
 public:
  static void HandleTempCurrency();
  static inline int handleTempCurrencyCalls = 0;
};
