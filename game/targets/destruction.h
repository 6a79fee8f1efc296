#pragma once
// A breakable object (crate, board): crushes into thrown chunks when hit or killed and, by
// default, by itself a short time after its first frame; the crushed object is destroyed
// later. Lives on the target's template root.
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "game/targets/ChunkCrusher.h"

class destruction : public ChunkCrusher {
 public:
  template <class V>
  void Visit(V& v) {
    ChunkCrusher::Visit(v);
    v("HiddenScarInTheMomentOfHit", HiddenScarInTheMomentOfHit);
    v("DestroyAftertime", DestroyAftertime);
    v("time", time);
    v("FX", FX);
    v("AutoDestroy", AutoDestroy);
    v("AutoDestTime", AutoDestTime);
    v.Method("Crushing", &destruction::Crushing);
    v.Method("DestructObject", &destruction::DestructObject);
  }

  // First frame: the automatic crush is scheduled (when AutoDestroy), then the common set-up.
  void Start() override;
  // Every call repeats the whole crush (sound, force and torque once more). The automatic crush
  // does not tell the target node: the target is not marked dead by it.
  void Crushing();
  // Destroys the target's scene object.
  void DestructObject();

  bool HiddenScarInTheMomentOfHit = false;
  bool DestroyAftertime = true;
  float time = 15.0f;
  engine::Ref<engine::GameObject> FX;
  bool AutoDestroy = true;
  float AutoDestTime = 2.0f;

 protected:
  float hit(const ShootResult* sr, const ShootData* data, int life) override;
  float death(const ShootResult* sr, const ShootData* data) override;
};
