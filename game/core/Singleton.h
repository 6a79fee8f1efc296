#pragma once
// Plain singleton of one run: made by the run's start (game/GameRun.cpp, Make), owned by the
// run (engine::Run) and destroyed when the run ends, so the next run starts with a fresh one.
// Instance() only finds it: reaching one the run has not made is logged and fatal. A service
// either derives from it (class DataManager : public Singleton<DataManager>) or is reached
// through it (Singleton<KT::FSM::DeviceFSM>::Instance()). A service that hides its
// constructor befriends Singleton<T>. Finding is thread-safe, so the worker thread may reach
// an instance the main thread has made. Do not keep the reference past the run.
#include "game/core/RunService.h"

template <class T>
class Singleton {
 public:
  static T& Instance() { return RunService<T>(); }
  // Makes the run's T; called once, by the run's start.
  static T& Make() { return engine::Run::Own(std::unique_ptr<T>(new T())); }

 protected:
  Singleton() = default;
  ~Singleton() = default;
};
