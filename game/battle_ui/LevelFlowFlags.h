#pragma once
// LEAST FORM, until the level wheel and the level view land: only the two flags the level end
// sets for a replay. Reset with the run (game/GameRun.cpp).
class LevelSelecter {
 public:
  // The wheel starts the level at once, without the menu, the next time it opens.
  static inline bool IsAutoEnter = false;
};

class GameView {
 public:
  // The wind setting handed to the battle view of a replayed level.
  static inline bool IsOpenWindEnter = false;
};
