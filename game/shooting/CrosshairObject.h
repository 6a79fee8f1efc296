#pragma once
// The 3D crosshair's animation driver: plays the clip of the shot-cycle state it is asked for
// (idle, pull, shoot at the preparation speed; hit at its own speed) and records the others.
// Lives on the crosshair model, which the battle loader keeps across battles.
#include <cstdint>
#include <vector>

#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Material.h"
#include "engine/Render/SpriteRenderer.h"

enum class Bow_Anim : std::int32_t {
  idle = 0,
  pull = 1,
  shoot = 2,
  shake = 3,
  intro = 4,
  hit = 5,
  end = 6,
  stand = 7,
  fastShoot = 8
};

class CrosshairObject : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("m_anim", m_anim);
    v("list", list);
    v("mCrossHairMat", mCrossHairMat);
  }

  void Start() override { mCurStatus = Bow_Anim::intro; }
  void PlayAnim(Bow_Anim toStatus);
  void OnChangeShotGun();
  void PlayAnimWithMachinegun(Bow_Anim toStatus, float speed);

  engine::Ref<engine::Animation> m_anim;
  Bow_Anim mCurStatus = Bow_Anim::intro;
  std::vector<engine::Ref<engine::SpriteRenderer>> list;
  engine::Ref<engine::Material> mCrossHairMat;
};
