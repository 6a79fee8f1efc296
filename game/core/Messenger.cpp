/*
 * Keeps the event bus's state for one run and the operations that need no argument types. The
 * listener table, permanent names and helper sit in one record, which the header's templates reach
 * through Table() and EnsureHelper(). A name marked permanent survives Cleanup, while Clear
 * empties both collections and leaves the helper in place.
 */
#include "game/core/Messenger.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Ref.h"
#include "engine/App/Application.h"
#include "game/core/MessengerHelper.h"
#include "game/core/RunState.h"

struct Messenger::RunValues {
  std::map<std::string, std::unique_ptr<Entry>> table;
  std::vector<std::string> names;
  engine::Ref<MessengerHelper> helper;
};

std::map<std::string, std::unique_ptr<Messenger::Entry>>& Messenger::Table() {
  return RunState::Get<RunValues>().table;
}

std::vector<std::string>& Messenger::Permanent() { return RunState::Get<RunValues>().names; }

void Messenger::MarkAsPermanent(const std::string& eventType) {
  EnsureHelper();
  Permanent().push_back(eventType);
}

void Messenger::Cleanup() {
  auto& table = Table();
  const auto& permanent = Permanent();
  // Names are gathered first because erasing the current entry would invalidate the loop's
  // iterator.
  std::vector<std::string> drop;
  for (const auto& [name, entry] : table) {
    if (std::find(permanent.begin(), permanent.end(), name) == permanent.end()) drop.push_back(name);
  }
  for (const auto& name : drop) table.erase(name);
}

void Messenger::Clear() {
  Table().clear();
  Permanent().clear();
}

bool Messenger::HasEvent(const std::string& eventType) { return Table().count(eventType) != 0; }

std::size_t Messenger::ListenerCount(const std::string& eventType) {
  auto it = Table().find(eventType);
  // Adding an empty handler to a new name leaves a null entry, so HasEvent can be true while this
  // count is 0.
  return it == Table().end() || !it->second ? 0 : it->second->Count();
}

void Messenger::PrintEventTable() {
  engine::Log::Info("\t\t\t=== MESSENGER PrintEventTable ===");
  for (const auto& [name, entry] : Table()) {
    engine::Log::Info("\t\t\t" + name + "\t\t" + (entry ? entry->TypeName() : std::string("null")));
  }
  engine::Log::Info("\n");
}

void Messenger::EnsureHelper() {
  // Made again when the run's helper is gone; none without a running engine.
  engine::Ref<MessengerHelper>& helper = RunState::Get<RunValues>().helper;
  // A live helper is reused, so repeated calls from the bus make no second one.
  if (helper || !engine::Application::IsStarted()) return;
  auto* host = engine::GameObject::Create("MessengerHelper");
  helper = host->AddComponent<MessengerHelper>();
}
