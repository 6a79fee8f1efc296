#pragma once
// A layer of got-item tips: each item (bullets, a weapon part, a weapon) appears at its
// position marker, plays "MGetItemAni", then flies to where it is counted (spinning and
// shrinking for weapons and parts) and is removed. When every item has arrived the layer runs
// its callback and the UI manager's item-got callback and removes itself. Main thread.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Tween/Tweener.h"
#include "engine/UI/Image.h"

struct UIGetItem;

class UIGetTips : public engine::Component {
 public:
  enum class GetItemType { AddBullet = 0, AddMateEquipment = 1, AddWeaponEquipment = 2, Other = 3 };
  static constexpr const char* MGetItemAni = "MGetItemAni";

  template <class V>
  void Visit(V& v) {
    v("Icon", Icon);
    v("bg", bg);
    v("icon_bullet", icon_bullet);
    v("icon_equipment", icon_equipment);
    v("bullet_bg", bullet_bg);
    v("equipment_bg", equipment_bg);
    v("goBulletItem", goBulletItem);
    v("goWeaponItem", goWeaponItem);
    v("goMateItem", goMateItem);
    v("goWeapon", goWeapon);
    v("maxCount", maxCount);
    v("mTransContent", mTransContent);
    v("goPos", goPos);
    v("weaponEndPos", weaponEndPos);
    v("heightY", heightY);
    v("spacingX", spacingX);
    v("itemWidth", itemWidth);
    v("spacingY", spacingY);
    v("columnCount", columnCount);
  }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // count markers "1".."count" under mTransContent, in rows of columnCount centred on x.
  void InitPos(std::int32_t count);
  // Screen points of where bullets, weapons and parts are counted.
  void OnInIt(const UIGetItem& item, glm::vec2 bulletEnd, glm::vec2 weaponEnd, glm::vec2 mateEnd);
  void OnInitWeapon(const UIGetItem& item);

  engine::Ref<engine::Image> Icon, bg;
  engine::Ref<engine::Sprite> icon_bullet, icon_equipment, bullet_bg, equipment_bg;  // not used
  engine::TweenHandle ltd;
  engine::Ref<engine::GameObject> goBulletItem, goWeaponItem, goMateItem, goWeapon;
  std::int32_t maxCount = 0;
  std::int32_t curindex = 0;
  engine::Ref<engine::Transform> mTransContent;
  engine::Ref<engine::GameObject> goPos;
  engine::Action<> OnComplete;
  engine::Ref<engine::Transform> weaponEndPos;
  std::int32_t tempIndex = -1;
  float heightY = 280.0f, spacingX = 150.0f, itemWidth = 136.0f, spacingY = 100.0f;
  std::int32_t columnCount = 4;

 private:
  struct Flight {
    float spinSeconds = 0.0f;    // 0: no spin, no shrink on the way
    float shrinkSeconds = 0.0f;  // on the way (spinning items) or after arrival (bullets)
    float moveSeconds = 0.0f;
    bool destroyOnArrival = true;
  };
  engine::GameObject* CopyAtMarker(engine::GameObject* item, const std::string& weaponId);
  glm::vec3 LocalOfScreen(glm::vec2 screen) const;
  void Launch(engine::GameObject* item, glm::vec3 endLocal, Flight flight);
  void Arrive(engine::Ref<engine::GameObject> item, Flight flight);
  void CountDone(engine::Ref<engine::GameObject> item);
  void PlayOnce(const char* sound) const;

  bool completed_ = false;
};

struct UIGetItem {
  std::int32_t itemId = 0;
  std::int32_t count = 0;
  UIGetTips::GetItemType type = UIGetTips::GetItemType::Other;
};
