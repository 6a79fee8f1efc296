#pragma once
// LEAST FORMS, until the result and unlock panels land: the four panels that embed the
// countdown settlement, with only what the settlement calls back (a coin refresh, the result
// panel's weapon model). Not registered; the real components replace this file.
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

class WinOrLosePanel : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  void SetCurrency() { ++currencyRefreshes; }
  int currencyRefreshes = 0;
};

class BattleResultPanel : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  void SetCurrency() { ++currencyRefreshes; }
  engine::Ref<engine::GameObject> curWeapon;
  int currencyRefreshes = 0;
};

class UnlockPanel : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
};

class UnlockPanel3D : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
};
