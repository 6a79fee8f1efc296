#pragma once
// Lazily built plain singleton, alive from first access to the end of the run. A service
// either derives from it (class DataManager : public Singleton<DataManager>) or is reached
// through it (Singleton<KT::FSM::DeviceFSM>::Instance()). A service that hides its
// constructor befriends Singleton<T>. First access is thread-safe (one-time initialisation),
// so the worker thread may reach an instance the main thread has made.
template <class T>
class Singleton {
 public:
  static T& Instance() {
    static T instance;
    return instance;
  }

 protected:
  Singleton() = default;
  ~Singleton() = default;
};
