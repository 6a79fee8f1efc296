#pragma once
// The MVC facade: one instance per key for the run (GetInstance), holding commands by
// notification name, mediators and proxies by name. A notification reaches, in the order
// they were registered for its name, each command registered for it (a new instance each
// time) and each registered mediator interested in it.
//
// Registering a mediator or proxy under a name already taken replaces the older one (which
// gets OnRemove), so the latest view always hears its notifications; RemoveMediator can be
// told to remove only a given instance, so a late removal never takes away a newer one.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Mvc/Command.h"
#include "engine/Mvc/Mediator.h"
#include "engine/Mvc/Notification.h"
#include "engine/Mvc/Proxy.h"

namespace engine::mvc {

class Facade {
 public:
  static constexpr const char* DEFAULT_KEY = "";

  virtual ~Facade();
  Facade(const Facade&) = delete;
  Facade& operator=(const Facade&) = delete;

  // The instance for `key`, made as a T on first use (InitializeFacade runs then). Asking
  // for a key with an instance of another type returns null.
  template <class T = Facade>
  static T* GetInstance(const std::string& key = DEFAULT_KEY) {
    if (Facade* existing = Find(key)) return dynamic_cast<T*>(existing);
    std::unique_ptr<T> made(new T());
    T* raw = made.get();
    Adopt(key, std::move(made));
    return raw;
  }
  static bool HasCore(const std::string& key);
  // Drops the instance with its commands, mediators (OnRemove each) and proxies.
  static void RemoveCore(const std::string& key);

  const std::string& GetKey() const { return key_; }

  void RegisterCommand(const std::string& notificationName, CommandFactory factory);
  template <class T>
  void RegisterCommand(const std::string& notificationName) {
    RegisterCommand(notificationName, MakeCommandFactory<T>());
  }
  bool HasCommand(const std::string& notificationName) const;
  void RemoveCommand(const std::string& notificationName);

  void RegisterMediator(std::shared_ptr<Mediator> mediator);
  std::shared_ptr<Mediator> RetrieveMediator(const std::string& name) const;
  bool HasMediator(const std::string& name) const;
  // Removes the mediator under `name`; with `onlyThis` set, only when it is that instance.
  std::shared_ptr<Mediator> RemoveMediator(const std::string& name, const Mediator* onlyThis = nullptr);

  void RegisterProxy(std::shared_ptr<Proxy> proxy);
  std::shared_ptr<Proxy> RetrieveProxy(const std::string& name) const;
  bool HasProxy(const std::string& name) const;
  std::shared_ptr<Proxy> RemoveProxy(const std::string& name);

  void SendNotification(const std::string& name, std::any body = {}, const std::string& type = {});
  void NotifyObservers(const Notification& notification);

 protected:
  Facade() = default;
  // Runs once, right after the instance is made: subclasses register their commands here.
  virtual void InitializeFacade() {}

 private:
  struct Observer {
    std::uint64_t id;
    bool isCommand;
    std::string commandName;           // for commands
    std::weak_ptr<Mediator> mediator;  // for mediators
  };

  static Facade* Find(const std::string& key);
  static void Adopt(const std::string& key, std::unique_ptr<Facade> facade);
  void RemoveObserversOf(const Mediator* mediator);
  void ClearAll();

  std::string key_;
  std::uint64_t nextObserverId_ = 1;
  std::map<std::string, CommandFactory> commands_;
  std::map<std::string, std::shared_ptr<Mediator>> mediators_;
  std::map<std::string, std::shared_ptr<Proxy>> proxies_;
  std::map<std::string, std::vector<Observer>> observers_;
};

}  // namespace engine::mvc
