/*
 * Hands over medal tables by comparing two counters under one mutex: requested_ numbers the filed
 * snapshots, published_ the newest table accepted.
 */
#include "game/data/MedalTableMailbox.h"

namespace kelvo {

std::vector<MedalData> MedalTableMailbox::Build(const std::map<std::int32_t, MedalData>& medals) {
  std::vector<MedalData> table;
  table.reserve(medals.size());
  for (const auto& [level, medal] : medals) table.push_back(medal);
  return table;
}

std::uint64_t MedalTableMailbox::Request(Snapshot snapshot) {
  std::lock_guard lock(mutex_);
  latest_ = std::move(snapshot);
  return ++requested_;
}

void MedalTableMailbox::Publish(std::uint64_t generation, std::vector<MedalData> table) {
  std::lock_guard lock(mutex_);
  // With generation 3 already in, a late 2 or a second 3 is dropped.
  if (generation <= published_) return;
  published_ = generation;
  ready_ = std::move(table);
}

std::optional<std::vector<MedalData>> MedalTableMailbox::Take() {
  std::lock_guard lock(mutex_);
  if (published_ < requested_ && latest_) {
    // Marks the request as served, so the worker's later Publish of it is ignored.
    published_ = requested_;
    ready_ = Build(*latest_);
  }
  latest_.reset();
  std::optional<std::vector<MedalData>> out = std::move(ready_);
  ready_.reset();
  return out;
}

void MedalTableMailbox::Supersede() {
  std::lock_guard lock(mutex_);
  // Catching up with requested_ shuts out jobs still running.
  published_ = requested_;
  latest_.reset();
  ready_.reset();
}

}  // namespace kelvo
