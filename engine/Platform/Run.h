#pragma once
// What one application run owns: the services made for it (the physics system, the game's
// singletons and its worker), each held by unique ownership in the order it was made, and
// destroyed in reverse order when the run ends (Application::Shutdown, and before the next
// start). Nothing in it survives into the next run. Thread-safe: the worker thread may reach a
// service the main thread has made.
#include <memory>
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace engine {

class Run {
 public:
  // The run's live T; null when there is none.
  template <class T>
  static T* Find() {
    std::lock_guard lock(Mutex());
    return static_cast<T*>(FindLocked(typeid(T)));
  }

  // The run's live T; `make()` (returning a new T*, owned from then on) is called once when
  // there is none. A T whose constructor reaches other services is fine: they are made (and
  // destroyed) around it in dependency order.
  template <class T, class Make>
  static T& FindOrMake(Make&& make) {
    std::lock_guard lock(Mutex());
    if (void* p = FindLocked(typeid(T))) return *static_cast<T*>(p);
    std::unique_ptr<T> made(make());
    T& ref = *made;
    AddLocked(typeid(T), made.release(), &Delete<T>);
    return ref;
  }

  // Hands `service` to the run; it replaces (retires) a live T.
  template <class T>
  static T& Own(std::unique_ptr<T> service) {
    std::lock_guard lock(Mutex());
    RetireLocked(typeid(T));
    T& ref = *service;
    AddLocked(typeid(T), service.release(), &Delete<T>);
    return ref;
  }

  // The live T is no longer found, but stays readable (by whoever still holds it) until the
  // run ends.
  template <class T>
  static void Retire() {
    std::lock_guard lock(Mutex());
    RetireLocked(typeid(T));
  }

  // Destroys every service, newest first. Destructors may still Find the older ones.
  static void Release();

 private:
  template <class T>
  static void Delete(void* p) {
    delete static_cast<T*>(p);
  }
  static std::recursive_mutex& Mutex();
  static void* FindLocked(std::type_index type);
  static void AddLocked(std::type_index type, void* service, void (*deleter)(void*));
  static void RetireLocked(std::type_index type);
};

}  // namespace engine
