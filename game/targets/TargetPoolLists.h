#pragma once
// The effect and sound lists a target template gives its node's pools, one text per status in
// the pools' list format: sounds "SE_HIT_1" or "SE_HIT_1,SE_HIT_2@1" (clip[@score index]);
// effects "name,name" for Active, HitBase and Death, and for Hit "0,1&spark,smoke" (score
// indexes, "&", one effect name per index). An empty text leaves the status's pool empty.
#include <string>

#include "engine/Core/Component.h"

class TargetManager;
class TargetAudioPool;
class TargetFx;

class TargetPoolLists : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("activeSound", activeSound);
    v("hitSound", hitSound);
    v("hitBaseSound", hitBaseSound);
    v("deathSound", deathSound);
    v("activeFx", activeFx);
    v("hitFx", hitFx);
    v("hitBaseFx", hitBaseFx);
    v("deathFx", deathFx);
  }

  // Loads every non-empty list into the two pools, status by status.
  void LoadInto(TargetManager* manager, TargetAudioPool& audio, TargetFx& fx) const;

  std::string activeSound, hitSound, hitBaseSound, deathSound;
  std::string activeFx, hitFx, hitBaseFx, deathFx;
};
