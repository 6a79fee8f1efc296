#pragma once
// LEAST FORM, until the battle mediator lands: only what the target build calls on it, under
// its real names. The battle mediator replaces this file.
class PlayerInfo;

class ShootMediator {
 public:
  // The battle's player record; null before the player is set.
  PlayerInfo* GetCurPlayer() const { return CurPlayer; }
  // Installed as every controller target's OnAutoDestory; counts its calls for now.
  void OnTargetAutoDestory() { ++autoDestroyCalls; }

  PlayerInfo* CurPlayer = nullptr;
  int autoDestroyCalls = 0;
};
