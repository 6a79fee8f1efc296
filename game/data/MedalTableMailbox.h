#pragma once
// Carries the medal table from the battle records to the saved player across the worker
// thread. The main thread files each new table as a snapshot (Request); the worker builds
// the array and publishes it under the lock (Publish); the main thread takes the newest
// table when it reads or saves (Take). When the worker has not published the newest request
// yet, Take builds it from the filed snapshot, so a medal won just before a save is always
// in that save and an older table can never overwrite a newer one. Shared by pointer, so a
// worker job outliving the saved player stays harmless.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "game/data/MedalData.h"

namespace kelvo {

class MedalTableMailbox {
 public:
  using Snapshot = std::shared_ptr<const std::map<std::int32_t, MedalData>>;

  // The table in the map's key order.
  static std::vector<MedalData> Build(const std::map<std::int32_t, MedalData>& medals);

  // Main thread: files a snapshot; returns its generation for the matching Publish.
  std::uint64_t Request(Snapshot snapshot);
  // Any thread: the built table of a generation; ignored when a newer one is already in.
  void Publish(std::uint64_t generation, std::vector<MedalData> table);
  // Main thread: the newest table not yet taken, built here when its copy has not arrived.
  std::optional<std::vector<MedalData>> Take();
  // Main thread: the saved table was set directly; pending copies are dropped.
  void Supersede();

 private:
  std::mutex mutex_;
  std::uint64_t requested_ = 0;
  std::uint64_t published_ = 0;
  Snapshot latest_;
  std::optional<std::vector<MedalData>> ready_;
};

}  // namespace kelvo
