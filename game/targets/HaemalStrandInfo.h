#pragma once
// The segmented health bar inside "NEW_Prefabs/HaemalStrand": shows life - 1 segments and
// empties segment L (1-based) when a hit leaves life L, with a shield effect when the last
// one empties. Created hidden with its target's bar; every node field is set in the template.
#include <vector>

#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/UI/RectTransform.h"

class HaemalStrandInfo : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("mContentBG", mContentBG);
    v("mTrans", mTrans);
    v("spacing", spacing);
    v("goFX", goFX);
    v("shield", shield);
    v("ani", ani);
  }

  static constexpr float HIT_DELAY = 0.5f;    // seconds from the hit to the fill tween
  static constexpr float FILL_TIME = 0.2f;    // seconds of the fill tween
  static constexpr float HIDE_DELAY = 0.5f;   // seconds from the shield effect to hiding
  static constexpr float ANI_SPEED = 0.18f;   // speed of "HaemalStrandAni"

  // currHP = life - 1; shows that many segments and hides the bar.
  void OnInit(int life);
  // Shows segments 0 .. count - 1 and widens the background by spacing per segment. A bar
  // with fewer segments than asked shows all it has (logged once).
  void OnInitHaemalStrand(int count);
  // Empties segment mCurrHp (1-based) after HIT_DELAY; nothing for 0 or less or beyond the
  // segments.
  void OnBeingHit(int mCurrHp);

  engine::Ref<engine::RectTransform> mContentBG;
  int currHP = 0;
  std::vector<engine::Ref<engine::Transform>> mTrans;
  float spacing = 16.0f;
  engine::Ref<engine::GameObject> goFX;
  engine::Ref<engine::Transform> shield;
  engine::Ref<engine::Animation> ani;

 private:
  void Emptied(int segment);
  void HideBar();
};
