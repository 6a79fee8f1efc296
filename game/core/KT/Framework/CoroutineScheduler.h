#pragma once
// Steps resumable routines once per update when what they wait for is due: a frame number,
// a game time or another routine's end. New routines go to the head of the list and are
// first stepped by the next update. Main thread only.
#include <memory>

#include "game/core/KT/Framework/CoroutineNode.h"

namespace KT::Framework {

class CoroutineScheduler {
 public:
  static constexpr float Approximate = 0.001f;

  ~CoroutineScheduler();

  // Null for an empty routine; else the node, waiting on nothing.
  std::shared_ptr<CoroutineNode> StartCoroutine(Fiber routine);
  void StopAllCoroutines();
  bool HasCoroutines() const { return first != nullptr; }
  // Throws std::invalid_argument when a routine yields a value of an unexpected type; that
  // node stays in the list with no wait and is stepped again at the next update.
  void UpdateAllCoroutines(int frame, float time);

 private:
  void Step(const std::shared_ptr<CoroutineNode>& node);
  void Unlink(const std::shared_ptr<CoroutineNode>& node);

  std::shared_ptr<CoroutineNode> first;
  unsigned generation_ = 0;  // bumped by StopAllCoroutines so a running walk ends
  int currentFrame = 0;
  float currentTime = 0;
};

}  // namespace KT::Framework
