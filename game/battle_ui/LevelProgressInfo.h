#pragma once
// A level progress strip of the menus: holds its marks and pictures; filling it has no effect
// in this game.
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Image.h"

class LevelProgressInfo : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("mTrans", mTrans);
    v("bossImg", bossImg);
    v("goldImg", goldImg);
  }
  void Start() override {}
  void FillInfo() {}

  std::vector<engine::Ref<engine::Transform>> mTrans;
  engine::Ref<engine::Image> bossImg, goldImg;
};
