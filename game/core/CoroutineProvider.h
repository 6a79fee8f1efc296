#pragma once
// The host on which the loaders run their loading routines. It moves under the root object
// (tagged "Global") when created, so it survives scene loads with it.
#include "game/core/MonoSingleton.h"

class CoroutineProvider : public MonoSingleton<CoroutineProvider> {
 protected:
  void OnAwake() override;
};
