#pragma once
// The start of play: input on, the main panel closed, the mask fade started, "START" (the
// shooter's start animation), the game state Game, the targets' awake sound and the level-start
// analytics. No state.
class LevelHelper {
 public:
  static void ShowPlayer();
  static void HidPlayer();
};
