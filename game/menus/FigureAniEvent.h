#pragma once
// Receivers of the settlement panels' clip events: start the count-up of the settlement figures
// (1.27 s) and play effect sounds named by their sound number. On the animated panel object;
// they live with it.
#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/menus/CountdownSettlement.h"
#include "game/menus/UISettle.h"

// Plays the sound of a sound number on the effect channel, once, at full volume; an unknown
// number plays nothing (logged).
void PlaySoundByNumber(std::int32_t sound);

// The body both relays share: `S` is the settlement panel whose figures count up.
template <class S>
class FigureAniRelay : public engine::Component {
 public:
  // Seconds the settlement figures take to count up.
  static constexpr float kFigureSeconds = 1.27f;

  engine::Ref<S> settle;
  template <class V>
  void Visit(V& v) {
    v("settle", settle);
    v.Method("PlayAniDollar", &FigureAniRelay::PlayAniDollar);
    v.Method("PlayAniDiamond", &FigureAniRelay::PlayAniDiamond);
    v.Method("PlayAniAll", &FigureAniRelay::PlayAniAll);
    v.Method("PlaySound", &FigureAniRelay::PlaySound);
  }
  void PlayAniDollar() { CountUp(); }
  void PlayAniDiamond() { CountUp(); }
  void PlayAniAll() { CountUp(); }
  void PlaySound(int sound) { PlaySoundByNumber(sound); }

 private:
  void CountUp() {
    if (S* s = settle.Get()) s->PlayfigureAni(kFigureSeconds);
  }
};

class FigureAniEvent : public FigureAniRelay<CountdownSettlement> {};

class FigureAniEventNew : public FigureAniRelay<UISettle> {};
