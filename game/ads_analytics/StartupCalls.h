#pragma once
// STAND-IN: the least form of the level flow's banking of coins won but not yet banked, under
// its real name, until the level-flow code replaces this file. It counts its calls (tests read
// the count) and does nothing else.

class UIManager {
 public:
  static void HandleTempCurrency();
  // LEAST FORM of the level entry (game/menus/EnterLevel.cpp): the "ENTER_LEVEL" listener that
  // latches the entry guard, resets the load progress, opens the loading panel and starts the
  // battle load. Listens from the start of the run.
  static void OnEnterLevel(int levelId);
  static void ListenEnterLevel();
  static inline int handleTempCurrencyCalls = 0;
  // LEAST FORMS of the shared menu state (game/menus/UIManagerMenuCalls.cpp), for the map cells:
  // whether "TEMP_COINS" or "TEMP_DIAMONDS" holds unbanked currency, and the cancel of the
  // menu's pending delayed call (none is ever made before the result panels land).
  static bool HasTempCurrency();
  static void CancelCurrCoroutine();
};
