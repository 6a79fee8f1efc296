#pragma once
// Data singleton of one run that can be destroyed and rebuilt: after Destroy the next
// Instance() makes a fresh T. Every destroyed instance stays readable by whoever still holds
// it until the run ends; the run (engine::Run) owns them all and frees them then.
#include "engine/Platform/Run.h"

namespace Vanto {

template <class T>
class SingleDataClass {
 public:
  static T& Instance() {
    return engine::Run::FindOrMake<T>([] { return new T(); });
  }
  static bool HasInstance() { return engine::Run::Find<T>() != nullptr; }

  void Destroy() {
    if (engine::Run::Find<T>() == static_cast<T*>(this)) engine::Run::Retire<T>();
  }
};

}  // namespace Vanto
