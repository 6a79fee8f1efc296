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
  // LEAST FORM of the guide hook for the target flash hint: only the guide version flashes
  // targets (levels 1 to 10), and this build is not the guide version.
  static bool openTargetFlash(int levelId) { return isGuideVersion && levelId <= 10; }
  static constexpr bool isGuideVersion = false;
  static inline int handleTempCurrencyCalls = 0;
};
