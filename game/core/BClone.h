#pragma once
// Empty base of the game's plain message records; it adds nothing of its own.
class BClone {
 public:
  BClone() = default;
  virtual ~BClone() = default;
  BClone(const BClone&) = default;
  BClone& operator=(const BClone&) = default;
};
