/*
 * Shows obtained items at markers and flies them to their counters. InitPos lays out the markers
 * first; each OnInIt or OnInitWeapon call then advances tempIndex, prepares an item and hands it
 * to Launch. Launch waits for the item's clip, then moves it; Arrive and CountDone remove it and
 * raise curindex. Update watches curindex and ends the layer once it reaches maxCount. The delayed
 * steps hold references and check them again, because the layer or the item may be gone by then.
 */
#include "game/battle_ui/UIGetTips.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Resources/Resources.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/RectTransformUtility.h"
#include "game/loading/SoundManager.h"
#include "game/menus/UIManager.h"
#include "game/shooting/HudLookups.h"

BOLTMERE_REGISTER_COMPONENT(UIGetTips, "UIGetTips")

namespace {
constexpr const char* DIAGRAM_PATH = "Weapon/WeaponDiagram/";
constexpr float SPIN = -36000.0f;  // degrees about z: a hundred turns, repeated
// Shrink and move start together and the shrink is the longer, so an item is removed on arrival
// before its scale reaches zero. The spin is 36000 / 30 = 1200 degrees per second here and 36000 /
// 50 = 720 for whole weapons.
constexpr float ITEM_SPIN_SECONDS = 30.0f, ITEM_SHRINK_SECONDS = 0.9f, ITEM_MOVE_SECONDS = 0.6f;
constexpr float WEAPON_SPIN_SECONDS = 50.0f, WEAPON_SHRINK_SECONDS = 0.8f, WEAPON_MOVE_SECONDS = 0.5f;
constexpr float BULLET_MOVE_SECONDS = 0.2f, BULLET_SHRINK_SECONDS = 0.1f;

// The weapon picture's sprite on the item's icon (child 0, child 1); the icon keeps its own
// picture when the weapon has none.
void SetWeaponIcon(engine::GameObject* item, std::int32_t weaponId) {
  engine::Transform* first = item->GetTransform()->GetChildCount() > 0 ? item->GetTransform()->GetChild(0) : nullptr;
  engine::Transform* icon = first && first->GetChildCount() > 1 ? first->GetChild(1) : nullptr;
  engine::Image* img = icon ? icon->GetGameObject()->GetComponent<engine::Image>() : nullptr;
  if (!img) return;
  // Weapon 12 gives "Weapon/WeaponDiagram/12". The loaded object is not instantiated; only the
  // sprite of its image is borrowed.
  const std::string path = DIAGRAM_PATH + std::to_string(weaponId);
  auto* diagram = engine::Resources::Load<engine::GameObject>(path);
  const engine::Image* picture = diagram ? diagram->GetComponent<engine::Image>() : nullptr;
  if (!picture) {
    engine::Log::Warning("UIGetTips: no weapon picture \"" + path + "\"; the icon keeps its picture");
    return;
  }
  img->sprite = picture->sprite;
}
}  // namespace

void UIGetTips::Awake() {
  for (engine::GameObject* go : {goBulletItem.Get(), goWeaponItem.Get(), goMateItem.Get(), goWeapon.Get()})
    hud::SetActive(go, false);
}

void UIGetTips::OnDestroy() {
  if (ltd) ltd->Kill();
}

void UIGetTips::Update() {
  // At least one item must have arrived, so a maxCount of 0 does not end the layer at once.
  // completed_ keeps the callbacks from running a second time.
  if (completed_ || curindex <= 0 || curindex < maxCount) return;
  completed_ = true;
  if (OnComplete) OnComplete();
  UIManager::OnItemsGetComplete();
  engine::Object::Destroy(GetGameObject());
}

void UIGetTips::InitPos(std::int32_t count) {
  engine::Transform* content = mTransContent.Get();
  engine::GameObject* marker = goPos.Get();
  if (!content || !marker || columnCount <= 0) return;
  // Half the width of the first row to the left of centre. Six markers in 4 columns with spacing
  // 150 give -150 * 3 / 2 = -225; later rows start at the same x, even when they are shorter.
  const float left = -spacingX * static_cast<float>(std::min(count, columnCount) - 1) / 2.0f;
  for (std::int32_t i = 1; i <= count; ++i) {
    // Row is i / columnCount rounded up, counted from 1. With 4 columns, marker 5 gives row 8 / 4
    // = 2 and column 1; marker 8 gives row 2 and remainder 0, which stands for the last column, 4.
    // With the default heights row 2 lies at 280 - 200 = 80.
    const std::int32_t row = (i + columnCount - 1) / columnCount;
    std::int32_t column = row == 1 ? i : i % columnCount;
    if (column == 0) column = columnCount;
    engine::GameObject* pos = engine::Instantiate(marker);
    pos->SetName(std::to_string(i));
    pos->GetTransform()->SetParent(content, false);
    pos->GetTransform()->SetLocalPosition(
        {left + spacingX * static_cast<float>(column - 1), heightY - spacingY * static_cast<float>(row), 0.0f});
  }
}

engine::GameObject* UIGetTips::CopyAtMarker(engine::GameObject* item, const std::string&) {
  engine::GameObject* copy = engine::Instantiate(item);
  copy->GetTransform()->SetParent(GetTransform(), false);
  engine::Transform* content = mTransContent.Get();
  // Markers are taken by child index, not by name, so mTransContent must hold them in the order
  // InitPos made them. Without a marker at that index the copy keeps the position it was
  // instantiated with.
  if (content && tempIndex >= 0 && tempIndex < content->GetChildCount())
    copy->GetTransform()->SetPosition(content->GetChild(tempIndex)->GetPosition());
  return copy;
}

glm::vec3 UIGetTips::LocalOfScreen(glm::vec2 screen) const {
  const auto* rect = dynamic_cast<const engine::RectTransform*>(GetTransform());
  const engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
  // An overlay canvas has no camera in its projection, so the conversion gets null for it. If the
  // conversion fails, the target is this layer's own origin.
  const engine::Component* camera =
      canvas && canvas->renderMode != engine::RenderMode::ScreenSpaceOverlay ? canvas->worldCamera.Get() : nullptr;
  glm::vec2 local{0.0f};
  if (!rect || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, camera, local))
    return glm::vec3(0.0f);
  return glm::vec3(local, 0.0f);
}

void UIGetTips::PlayOnce(const char* sound) const {
  // Silent once an item has been counted; items that appear or arrive before then each play their
  // sound.
  if (curindex == 0) KT::Sound::SoundManager::Instance().Play(sound, KT::Sound::MuteType::SoundEff, false, 1.0f);
}

void UIGetTips::OnInIt(const UIGetItem& item, glm::vec2 bulletEnd, glm::vec2 weaponEnd, glm::vec2 mateEnd) {
  // Starts at -1, so the first item uses child 0. The index also advances for bullets and for
  // items that are not shown, which leaves their markers empty.
  tempIndex += 1;
  engine::GameObject* shown = nullptr;
  glm::vec2 end{0.0f};
  Flight flight;
  switch (item.type) {
    case GetItemType::AddWeaponEquipment:
    case GetItemType::AddMateEquipment: {
      const bool weapon = item.type == GetItemType::AddWeaponEquipment;
      engine::GameObject* source = weapon ? goWeaponItem.Get() : goMateItem.Get();
      if (!source) return;
      shown = CopyAtMarker(source, {});
      if (weapon) SetWeaponIcon(shown, item.itemId);
      end = weapon ? weaponEnd : mateEnd;
      flight = {ITEM_SPIN_SECONDS, ITEM_SHRINK_SECONDS, ITEM_MOVE_SECONDS, true};
      break;
    }
    case GetItemType::AddBullet: {
      // Bullets use the scene object itself, not a copy, and it is destroyed after its flight.
      shown = goBulletItem.Get();
      if (!shown) return;
      engine::Transform* first = shown->GetTransform()->GetChildCount() > 0 ? shown->GetTransform()->GetChild(0) : nullptr;
      engine::Transform* label = first && first->GetChildCount() > 2 ? first->GetChild(2) : nullptr;
      if (label) {
        std::string text = "+";
        text += std::to_string(item.count);
        hud::SetText(label->GetGameObject()->GetComponent<engine::Text>(), text);
      }
      end = bulletEnd;
      flight = {0.0f, BULLET_SHRINK_SECONDS, BULLET_MOVE_SECONDS, false};
      break;
    }
    case GetItemType::Other:
      return;
  }
  // Awake switched the templates off, so the item has to be switched on before Launch plays its
  // clip.
  hud::SetActive(shown, true);
  PlayOnce("SE_SCORE_SHOW");
  Launch(shown, LocalOfScreen(end), flight);
}

void UIGetTips::OnInitWeapon(const UIGetItem& item) {
  tempIndex += 1;
  engine::GameObject* source = goWeapon.Get();
  if (!source) return;
  engine::GameObject* shown = CopyAtMarker(source, {});
  SetWeaponIcon(shown, item.itemId);
  hud::SetActive(shown, true);
  PlayOnce("SE_SCORE_SHOW");
  engine::Transform* endAt = weaponEndPos.Get();
  // Converted to this layer's space because the copy is its child. Without an end position the
  // weapon moves to where it already is, and so still arrives and is counted.
  const glm::vec3 endLocal =
      endAt ? GetTransform()->InverseTransformPoint(endAt->GetPosition()) : shown->GetTransform()->GetLocalPosition();
  Launch(shown, endLocal, {WEAPON_SPIN_SECONDS, WEAPON_SHRINK_SECONDS, WEAPON_MOVE_SECONDS, true});
}

void UIGetTips::Launch(engine::GameObject* item, glm::vec3 endLocal, Flight flight) {
  const float clip = hud::PlayClip(item->GetComponent<engine::Animation>(), MGetItemAni);
  engine::Ref<engine::GameObject> held(item);
  engine::Ref<UIGetTips> self(this);
  engine::Tween::DelayedCall(clip, engine::Action<>(this, [self, held, endLocal, flight] {
    UIGetTips* tips = self.Get();
    engine::GameObject* go = held.Get();
    if (!tips || !go) return;
    engine::Transform* t = go->GetTransform();
    if (flight.spinSeconds > 0.0f) {
      tips->ltd = engine::Tween::LocalRotate(t, {0.0f, 0.0f, SPIN}, flight.spinSeconds);
      // The spin repeats without end and is not what finishes the flight; the move's completion
      // does that.
      tips->ltd->SetLoops(-1);
      tips->ltd->SetTarget(go);
      engine::Tween::Scale(t, 0.0f, flight.shrinkSeconds)->SetTarget(go);
    }
    auto move = engine::Tween::LocalMove(t, endLocal, flight.moveSeconds);
    move->SetTarget(go);
    move->OnComplete(engine::Action<>(tips, [self, held, flight] {
      if (UIGetTips* owner = self.Get()) owner->Arrive(held, flight);
    }));
  }));
}

void UIGetTips::Arrive(engine::Ref<engine::GameObject> item, Flight flight) {
  PlayOnce("SE_RESULT_TROPHY");
  engine::GameObject* go = item.Get();
  if (!go) return;
  if (flight.destroyOnArrival) {
    CountDone(item);
    return;
  }
  // Bullets shrink only now: 0.2 s of movement, then 0.1 s of shrinking before they are counted.
  engine::Ref<UIGetTips> self(this);
  auto shrink = engine::Tween::Scale(go->GetTransform(), 0.0f, flight.shrinkSeconds);
  shrink->SetTarget(go);
  shrink->OnComplete(engine::Action<>(this, [self, item] {
    if (UIGetTips* owner = self.Get()) owner->CountDone(item);
  }));
}

void UIGetTips::CountDone(engine::Ref<engine::GameObject> item) {
  // The count rises even if the item is already gone; the completion itself is left to Update.
  if (engine::GameObject* go = item.Get()) engine::Object::Destroy(go);
  curindex += 1;
}
