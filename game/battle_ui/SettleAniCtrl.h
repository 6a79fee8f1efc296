#pragma once
// Flies a settle panel's medal icons and then its bullet icon along curves through four of its
// marker positions: copper and silver along their curves and gold straight to the meeting
// point, then copper on to the star, then one bullet flight per bullet. A component on the
// panel; nothing starts its flight yet.
#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "game/data/PlayerShootParam.h"

class SettleAniCtrl : public engine::Component {
 public:
  using Curve = std::array<glm::vec3, 4>;

  template <class V>
  void Visit(V& v) {
    v("pos", pos);
    v("go_Copper", go_Copper);
    v("go_Sliver", go_Sliver);
    v("go_Gold", go_Gold);
    v("bullet", bullet);
    v("aniTime", aniTime);
  }

  void Start() override;
  // Point t (0..1) of a smooth curve through the four positions.
  static glm::vec3 CurvePoint(const Curve& curve, float t);

  void PlayStarAni(const KT::Data::PlayerShootParam& result, std::int32_t count, engine::Action<> callback,
                   engine::Action<> done);
  void BulletAni(std::int32_t count, engine::Action<> callback);

  Curve ltPathCopper{}, ltPathSliver{}, mainPathStar{}, mainPathBullet{};
  std::vector<engine::Ref<engine::Transform>> pos;
  engine::Ref<engine::GameObject> go_Copper, go_Sliver, go_Gold, bullet;
  float aniTime = 0.3f;

 private:
  bool BuildCurves();
  // Moves the icon along the curve in `seconds`, turned along it, then runs `arrived`.
  void Fly(engine::GameObject* icon, const Curve& curve, float seconds, engine::Action<> arrived);
  bool built_ = false;
};
