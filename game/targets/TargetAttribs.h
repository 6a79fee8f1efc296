#pragma once
// The vocabulary of a target row: its attribute flags (`Attrib`), what follows its death
// (`DieRule`), the animation states a node plays and the statuses its effect pools are keyed
// by. Plain values; read the Attrib rules in TargetAttriExt before testing a flag.
#include <cstdint>

enum class TargetAttribs : std::int32_t {
  ExistAlways = 0,      // Attrib exactly 0: immortal, revived and shown by every activation
  ExistByRound = 1,     // Attrib exactly 1: each activation marks the target dead and hides it
  DeadNextRound = 2,    // a hit costs one life
  IsPenetrative = 4,    // a hit costs one life and the shot passes through
  RebornNextRound = 8,  // each activation revives a dead target with full life
  Limit_Distance_1 = 16,
  Limit_Distance_2 = 32,
  Limit_Distance_3 = 48,  // both 16 and 32, not a bit of its own
  ShowRandomOne = 64,     // one member of the round's random group is shown per round start
  AutoPlay = 128,         // Attrib exactly 128: the control clip plays by itself
};

enum class TargetDieAttribs : std::int32_t {
  Do_Nothing = 0,
  ImmediatelyReborn = 1,  // successor built at load time, parked until needed
  NextRoundReborn = 2,    // as 1, brought in by the first activation after death
  OtherReborn = 4,        // successor built by the first activation after death
};

enum class TargetObjAniState : std::int32_t { idle = 0, reaction = 1, hit = 2, death = 3, wait = 4 };

enum class TargetEffStatus : std::int32_t { Active = 0, Hit = 1, HitBase = 2, Death = 3 };

// Flag tests on an Attrib value. Three readings compare the whole value instead of testing
// bits (IsImmortal, IsExistByRound, IsAutoPlay); use those where the rule says "exactly".
class TargetAttriExt {
 public:
  // True when every bit of `test` is set in `flag`; testing 0 is always true.
  static bool check(std::int32_t flag, std::int32_t test) { return (flag & test) == test; }
  static bool check(std::int32_t flag, TargetAttribs test) { return check(flag, static_cast<std::int32_t>(test)); }

  static bool IsImmortal(std::int32_t attrib) { return attrib == 0; }
  static bool IsExistByRound(std::int32_t attrib) { return attrib == 1; }
  static bool IsAutoPlay(std::int32_t attrib) { return attrib == 128; }
  // A shot stops in the target only for one of the ten plain values, never with bit 4 set.
  static bool StopsArrow(std::int32_t attrib);
  // 3 with bits 16 and 32, else 2 with 32, else 1 with 16, else 0.
  static std::int32_t DistanceLimit(std::int32_t attrib);
};
