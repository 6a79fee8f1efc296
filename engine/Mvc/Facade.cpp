/*
 * Keeps one facade per key in a process-wide map and routes notifications inside each one.
 * Registering a command or a mediator adds entries to the observer lists, which are keyed by
 * notification name; sending walks the list for that name and makes a new command or calls a
 * mediator for each entry still registered. Proxies sit in a map of their own and take no part in
 * the routing. Nothing here locks, so callers must keep their calls from overlapping across
 * threads.
 */
#include "engine/Mvc/Facade.h"

#include <algorithm>

namespace engine::mvc {

namespace {
// A function-local static is built at the first call, so the map is ready even for code that runs
// during static initialisation.
std::map<std::string, std::unique_ptr<Facade>>& Instances() {
  static std::map<std::string, std::unique_ptr<Facade>> instances;
  return instances;
}
}  // namespace

Facade::~Facade() = default;

Facade* Facade::Find(const std::string& key) {
  auto it = Instances().find(key);
  return it == Instances().end() ? nullptr : it->second.get();
}

void Facade::Adopt(const std::string& key, std::unique_ptr<Facade> facade) {
  Facade* raw = facade.get();
  // The key and the map entry are set before InitializeFacade runs, so a subclass that asks for
  // its own key in there finds this instance instead of making a second one.
  raw->key_ = key;
  Instances()[key] = std::move(facade);
  raw->InitializeFacade();
}

bool Facade::HasCore(const std::string& key) { return Find(key) != nullptr; }

void Facade::RemoveCore(const std::string& key) {
  auto it = Instances().find(key);
  if (it == Instances().end()) return;
  // Taken out of the map before the clean-up, so OnRemove handlers no longer find this core by
  // key, while the local pointer keeps it alive until ClearAll is done.
  std::unique_ptr<Facade> facade = std::move(it->second);
  Instances().erase(it);
  facade->ClearAll();
}

void Facade::ClearAll() {
  // Each map is moved to a local and emptied before its OnRemove calls, so a handler that
  // registers or removes something cannot disturb the loop. Mediators go first, while the proxies
  // can still be retrieved.
  auto mediators = std::move(mediators_);
  mediators_.clear();
  observers_.clear();
  commands_.clear();
  for (auto& [name, m] : mediators) m->OnRemove();
  auto proxies = std::move(proxies_);
  proxies_.clear();
  for (auto& [name, p] : proxies) p->OnRemove();
}

void Facade::RegisterCommand(const std::string& notificationName, CommandFactory factory) {
  if (!factory) return;
  // A name has at most one command entry. Registering again only swaps the factory, and the
  // command keeps its place in the order.
  if (!commands_.count(notificationName)) {
    observers_[notificationName].push_back({nextObserverId_++, true, notificationName, {}});
  }
  commands_[notificationName] = std::move(factory);
}

bool Facade::HasCommand(const std::string& notificationName) const {
  return commands_.count(notificationName) > 0;
}

void Facade::RemoveCommand(const std::string& notificationName) {
  if (!commands_.erase(notificationName)) return;
  auto it = observers_.find(notificationName);
  if (it == observers_.end()) return;
  auto& list = it->second;
  list.erase(std::remove_if(list.begin(), list.end(), [](const Observer& o) { return o.isCommand; }),
             list.end());
}

void Facade::RegisterMediator(std::shared_ptr<Mediator> mediator) {
  if (!mediator) return;
  const std::string name = mediator->GetMediatorName();
  auto old = mediators_.find(name);
  if (old != mediators_.end()) {
    // Registering the same instance again does nothing; otherwise its interests would be listed
    // twice.
    if (old->second == mediator) return;
    RemoveMediator(name);
  }
  mediators_[name] = mediator;
  // The facade and the interests are in place before OnRegister, so a notification sent from there
  // goes out and can reach this mediator too.
  mediator->SetFacade(this);
  for (const std::string& interest : mediator->ListNotificationInterests()) {
    observers_[interest].push_back({nextObserverId_++, false, {}, mediator});
  }
  mediator->OnRegister();
}

std::shared_ptr<Mediator> Facade::RetrieveMediator(const std::string& name) const {
  auto it = mediators_.find(name);
  return it == mediators_.end() ? nullptr : it->second;
}

bool Facade::HasMediator(const std::string& name) const { return mediators_.count(name) > 0; }

void Facade::RemoveObserversOf(const Mediator* mediator) {
  for (auto& [name, list] : observers_) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Observer& o) {
                                if (o.isCommand) return false;
                                auto m = o.mediator.lock();
                                // Entries whose mediator has already been destroyed are swept out
                                // along the way.
                                return !m || m.get() == mediator;
                              }),
               list.end());
  }
}

std::shared_ptr<Mediator> Facade::RemoveMediator(const std::string& name, const Mediator* onlyThis) {
  auto it = mediators_.find(name);
  if (it == mediators_.end()) return nullptr;
  if (onlyThis && it->second.get() != onlyThis) return nullptr;
  // This copy keeps the mediator alive through OnRemove after the map has let go of it.
  std::shared_ptr<Mediator> mediator = it->second;
  mediators_.erase(it);
  RemoveObserversOf(mediator.get());
  mediator->OnRemove();
  return mediator;
}

void Facade::RegisterProxy(std::shared_ptr<Proxy> proxy) {
  if (!proxy) return;
  const std::string name = proxy->GetProxyName();
  if (auto old = proxies_.find(name); old != proxies_.end()) {
    if (old->second == proxy) return;
    RemoveProxy(name);
  }
  proxies_[name] = proxy;
  proxy->SetFacade(this);
  proxy->OnRegister();
}

std::shared_ptr<Proxy> Facade::RetrieveProxy(const std::string& name) const {
  auto it = proxies_.find(name);
  return it == proxies_.end() ? nullptr : it->second;
}

bool Facade::HasProxy(const std::string& name) const { return proxies_.count(name) > 0; }

std::shared_ptr<Proxy> Facade::RemoveProxy(const std::string& name) {
  auto it = proxies_.find(name);
  if (it == proxies_.end()) return nullptr;
  std::shared_ptr<Proxy> proxy = it->second;
  proxies_.erase(it);
  proxy->OnRemove();
  return proxy;
}

void Facade::SendNotification(const std::string& name, std::any body, const std::string& type) {
  NotifyObservers(Notification(name, std::move(body), type));
}

void Facade::NotifyObservers(const Notification& notification) {
  auto it = observers_.find(notification.GetName());
  if (it == observers_.end()) return;
  // A snapshot: observers added while notifying hear the next notification; removed ones are
  // skipped by the checks below.
  std::vector<Observer> snapshot = it->second;
  for (const Observer& o : snapshot) {
    if (o.isCommand) {
      auto c = commands_.find(o.commandName);
      if (c == commands_.end()) continue;
      // Copied so that the factory stays valid even if running it replaces or removes the command.
      CommandFactory factory = c->second;
      std::unique_ptr<Command> command = factory();
      if (!command) continue;
      command->SetFacade(this);
      command->Execute(notification);
    } else {
      std::shared_ptr<Mediator> m = o.mediator.lock();
      if (!m) continue;
      // A removed mediator may still be alive through another owner, and its name may now belong
      // to a newer one, so the instance itself is compared.
      auto reg = mediators_.find(m->GetMediatorName());
      if (reg == mediators_.end() || reg->second != m) continue;
      m->HandleNotification(notification);
    }
  }
}

}  // namespace engine::mvc
