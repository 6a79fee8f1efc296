#pragma once
// Plain singleton of one run: made on first access (or by the run's start, game/GameRun), owned
// by the run (engine::Run) and destroyed when the run ends, so the next run starts with a
// fresh one. A service either derives from it (class DataManager : public
// Singleton<DataManager>) or is reached through it (Singleton<KT::FSM::DeviceFSM>::Instance()).
// A service that hides its constructor befriends Singleton<T>. First access is thread-safe, so
// the worker thread may reach an instance the main thread has made. Do not keep the reference
// past the run.
#include "engine/Platform/Run.h"

template <class T>
class Singleton {
 public:
  static T& Instance() {
    return engine::Run::FindOrMake<T>([] { return new T(); });
  }

 protected:
  Singleton() = default;
  ~Singleton() = default;
};
