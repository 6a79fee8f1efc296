#pragma once
// The game's static event bus: listeners register callbacks under an event name, senders
// broadcast the name with zero to three typed arguments. Every callback of one name shares
// one signature; a mismatch is a programming error and throws. At each scene load the names
// not marked permanent are dropped with their callbacks. Main thread only.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Core/Action.h"
#include "game/core/BusTypeName.h"
#include "game/core/Events.h"

class Messenger {
 public:
  class ListenerException : public std::runtime_error {
   public:
    explicit ListenerException(const std::string& msg) : std::runtime_error(msg) {}
  };
  class BroadcastException : public std::runtime_error {
   public:
    explicit BroadcastException(const std::string& msg) : std::runtime_error(msg) {}
  };

  template <class... Args>
  static void AddListener(const std::string& eventType, const engine::Action<Args...>& handler);
  // Lambdas and other callables: AddListener<int>("ENTER_LEVEL", [](int level) { ... }).
  template <class... Args, class F,
            class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, engine::Action<Args...>> &&
                                     std::is_invocable_v<F&, Args...>>>
  static void AddListener(const std::string& eventType, F&& handler) {
    AddListener(eventType, engine::Action<Args...>(std::forward<F>(handler)));
  }

  template <class... Args>
  static void RemoveListener(const std::string& eventType, const engine::Action<Args...>& handler);

  // The argument types are the signature: Broadcast("ENTER_LEVEL", 3) reaches int listeners;
  // a text literal counts as std::string.
  template <class... Args>
  static void Broadcast(const std::string& eventType, const Args&... args);

  // Events of the table (game/core/Events.h): the entry gives the name and the signature, so a
  // misspelt event, a wrong argument type or count, or a narrowing conversion does not compile.
  // The string forms above stay for names that come from data.
  template <Events::BusEventType E, class... A>
  static void Send(A&&... args) {
    SendAs(static_cast<typename E::Handler*>(nullptr), E::name, std::forward<A>(args)...);
  }
  template <Events::BusEventType E>
  static void AddListener(const typename E::Handler& handler) {
    AddListener(E::name, handler);
  }
  template <Events::BusEventType E>
  static void RemoveListener(const typename E::Handler& handler) {
    RemoveListener(E::name, handler);
  }
  template <Events::BusEventType E>
  static void MarkAsPermanent() {
    MarkAsPermanent(E::name);
  }
  template <Events::BusEventType E>
  static bool HasEvent() {
    return HasEvent(E::name);
  }
  template <Events::BusEventType E>
  static std::size_t ListenerCount() {
    return ListenerCount(E::name);
  }

  static void MarkAsPermanent(const std::string& eventType);
  // Makes the helper that runs the clean-up at each scene load (the run's start; none without
  // a running engine).
  static void StartRun() { EnsureHelper(); }
  static void Cleanup();
  // Drops every listener and permanent mark: the end of a run (game/GameRun).
  static void Clear();
  static void PrintEventTable();

  // Inspection for tools and tests.
  static bool HasEvent(const std::string& eventType);
  static std::size_t ListenerCount(const std::string& eventType);

 private:
  struct Entry {
    virtual ~Entry() = default;
    virtual std::type_index Signature() const = 0;
    virtual std::string TypeName() const = 0;
    virtual std::size_t Count() const = 0;
  };
  template <class... Args>
  struct EntryOf : Entry {
    std::vector<engine::Action<Args...>> handlers;
    std::type_index Signature() const override { return typeid(EntryOf); }
    std::string TypeName() const override { return busdetail::CallbackName<Args...>(); }
    std::size_t Count() const override { return handlers.size(); }
  };

  template <class T>
  using Norm = std::conditional_t<std::is_same_v<std::decay_t<T>, const char*> ||
                                      std::is_same_v<std::decay_t<T>, char*>,
                                  std::string, std::decay_t<T>>;

  // Braced conversions: an argument that would narrow is refused at compile time.
  template <class... Args, class... A>
  static void SendAs(engine::Action<Args...>*, const char* eventType, A&&... args) {
    static_assert(sizeof...(A) == sizeof...(Args), "wrong number of arguments for this event");
    Broadcast<Args...>(eventType, Args{std::forward<A>(args)}...);
  }

  // An entry that exists but holds no callback is a null pointer.
  // The run's listener table, permanent names and helper (game/core/RunState.h).
  struct RunValues;
  static std::map<std::string, std::unique_ptr<Entry>>& Table();
  static std::vector<std::string>& Permanent();
  // Makes the helper when the run's one is gone.
  static void EnsureHelper();
};

template <class... Args>
void Messenger::AddListener(const std::string& eventType, const engine::Action<Args...>& handler) {
  EnsureHelper();
  auto& table = Table();
  auto it = table.find(eventType);
  if (it == table.end()) it = table.emplace(eventType, nullptr).first;
  auto& entry = it->second;
  if (entry && entry->Signature() != std::type_index(typeid(EntryOf<Args...>))) {
    throw ListenerException("Attempting to add listener with inconsistent signature for event type " +
                            eventType + ". Current listeners have type " + entry->TypeName() +
                            " and listener being added has type " + busdetail::CallbackName<Args...>());
  }
  if (!handler) return;  // adding nothing leaves the entry as it is
  if (!entry) entry = std::make_unique<EntryOf<Args...>>();
  static_cast<EntryOf<Args...>&>(*entry).handlers.push_back(handler);
}

template <class... Args>
void Messenger::RemoveListener(const std::string& eventType, const engine::Action<Args...>& handler) {
  EnsureHelper();
  auto& table = Table();
  auto it = table.find(eventType);
  if (it == table.end()) {
    throw ListenerException("Attempting to remove listener for type \"" + eventType +
                            "\" but Messenger doesn't know about this event type.");
  }
  if (!it->second) {
    throw ListenerException("Attempting to remove listener with for event type \"" + eventType +
                            "\" but current listener is null.");
  }
  if (it->second->Signature() != std::type_index(typeid(EntryOf<Args...>))) {
    throw ListenerException("Attempting to remove listener with inconsistent signature for event type " +
                            eventType + ". Current listeners have type " + it->second->TypeName() +
                            " and listener being removed has type " + busdetail::CallbackName<Args...>());
  }
  auto& handlers = static_cast<EntryOf<Args...>&>(*it->second).handlers;
  for (auto h = handlers.rbegin(); h != handlers.rend(); ++h) {
    if (*h == handler) {
      handlers.erase(std::next(h).base());
      break;
    }
  }
  if (handlers.empty()) table.erase(it);
}

template <class... Args>
void Messenger::Broadcast(const std::string& eventType, const Args&... args) {
  EnsureHelper();
  using E = EntryOf<Norm<Args>...>;
  auto& table = Table();
  auto it = table.find(eventType);
  if (it == table.end()) return;
  if (!it->second || it->second->Signature() != std::type_index(typeid(E))) {
    throw BroadcastException("Broadcasting message \"" + eventType +
                             "\" but listeners have a different signature than the broadcaster.");
  }
  // Listeners added or removed by a callback take effect from the next broadcast.
  const auto snapshot = static_cast<E&>(*it->second).handlers;
  for (const auto& handler : snapshot) handler(Norm<Args>(args)...);
}
