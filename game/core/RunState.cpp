#include "game/core/RunState.h"

void RunState::StartRun() { MakeRunService<RunState>(); }

RunState::~RunState() {
  // Newest first; a value's destructor may still reach an older one.
  while (!values_.empty()) {
    std::shared_ptr<void> last;
    {
      std::lock_guard lock(mutex_);
      last = std::move(values_.back().value);
      values_.pop_back();
    }
    last.reset();
  }
}
