#pragma once
// Receivers of the settlement panels' clip events: start the count-up of the settlement figures
// (1.27 s) and play effect sounds named by their sound number. On the animated panel object;
// they live with it.
#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/menus/MenuStandIns.h"

// The clip events both relays answer.
template <class V, class R>
void VisitRelays(V& v, R*) {
  v.Method("PlayAniDollar", &R::PlayAniDollar);
  v.Method("PlayAniDiamond", &R::PlayAniDiamond);
  v.Method("PlayAniAll", &R::PlayAniAll);
  v.Method("PlaySound", &R::PlaySound);
}

// Plays the sound of a sound number on the effect channel, once, at full volume; an unknown
// number plays nothing (logged).
void PlaySoundByNumber(std::int32_t sound);

class FigureAniEvent : public engine::Component {
 public:
  engine::Ref<CountdownSettlement> settle;
  template <class V>
  void Visit(V& v) {
    v("settle", settle);
    VisitRelays(v, this);
  }
  void PlayAniDollar();
  void PlayAniDiamond();
  void PlayAniAll();
  void PlaySound(int sound) { PlaySoundByNumber(sound); }
};

class FigureAniEventNew : public engine::Component {
 public:
  engine::Ref<UISettle> settle;
  template <class V>
  void Visit(V& v) {
    v("settle", settle);
    VisitRelays(v, this);
  }
  void PlayAniDollar();
  void PlayAniDiamond();
  void PlayAniAll();
  void PlaySound(int sound) { PlaySoundByNumber(sound); }
};
