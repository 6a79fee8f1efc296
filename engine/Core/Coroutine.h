#pragma once
// Handle of a started routine, returned by Component::StartCoroutine. Holds no ownership:
// the routine belongs to the scheduler and dies with its host.
#include <cstdint>

namespace engine {

class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::uint64_t id) : id_(id) {}
  std::uint64_t Id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  // True while the routine has not finished and was not stopped or dropped.
  bool IsRunning() const;
  friend bool operator==(const Coroutine& a, const Coroutine& b) { return a.id_ == b.id_; }

 private:
  std::uint64_t id_ = 0;
};

}  // namespace engine
