/*
 * Opens and closes the battle's weapon panel and keeps the button's pictures in step with the
 * weapon in use. A click loads and instantiates the panel, then gives it references back to this
 * component and the button's rect; the panel needs both to resume the battle and return the
 * button. Both directions are timed by delayed calls as long as the clip being played. The ref
 * panel_ bars a second panel and reads empty again once the first is destroyed.
 */
#include "game/menus/WeaponSystermEnter.h"

#include <string>

#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Resources/Resources.h"
#include "engine/Storage/PlayerPrefs.h"
#include "engine/Tween/Tween.h"
#include "game/shooting/HudLookups.h"
#include "game/menus/PauseCtrl.h"
#include "game/data/DataCore.h"
#include "game/data/DataManager.h"
#include "game/data/Player.h"
#include "game/data/PlayerProxy.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/shooting/ShootView.h"

BOLTMERE_REGISTER_COMPONENT(WeaponSystermEnter, "WeaponSystermEnter")
BOLTMERE_REGISTER_COMPONENT(WeaponSysBattle, "WeaponSysBattle")

namespace {
// The two values of weapon_Type() for which Start has a picture; with any other value the image
// keeps the sprite it came with.
constexpr std::int32_t kRiflt = 0;
constexpr std::int32_t kShotgun = 2;

// Moves x only: y is read from the rect when the call is made. An empty ref does nothing, so
// callers need no check.
void SlideTo(const engine::Ref<engine::RectTransform>& rect, float x, float seconds) {
  if (engine::RectTransform* r = rect.Get())
    engine::Tween::AnchoredMove(r, glm::vec2(x, r->GetAnchoredPosition().y), seconds);
}
}  // namespace

void WeaponSystermEnter::Start() {
  btn = GetGameObject()->GetComponent<engine::Button>();
  rect = dynamic_cast<engine::RectTransform*>(GetTransform());
  if (engine::Button* b = btn.Get()) b->onClick.AddListener(engine::Action<>(this, &WeaponSystermEnter::OnClick));
  // Must come before the picture is chosen, because it sets the weapon_Type() that the two tests
  // below read.
  Init();
  if (engine::Image* img = btnImg.Get()) {
    if (weapon_Type() == kShotgun && shotGun) img->sprite = shotGun;
    if (weapon_Type() == kRiflt && rifle) img->sprite = rifle;
  }
  if (!engine::PlayerPrefs::HasKey(ShopTipsKey)) {
    // The key is written before the hand is looked up, so the hint counts as used even if no hand
    // is assigned.
    engine::PlayerPrefs::SetInt(ShopTipsKey, 1);
    if (engine::GameObject* hand = hand_PromptClick.Get()) hand->SetActive(true);
  }
}

void WeaponSystermEnter::Init() {
  KT::Data::PlayerProxy* proxy = KT::Data::DataCore::Instance().getNetworkProxy<KT::Data::PlayerProxy>();
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  const kelvo::LevelDefine* level = proxy && tables ? tables->GetLevelByID(proxy->param().choosenFieldID) : nullptr;
  // Without a proxy, tables or level row, the value already held for the run stays.
  if (level) weapon_Type() = level->fittedWeapon;
}

PauseCtrl* WeaponSystermEnter::ViewPauseCtrl() const {
  ShootView* v = view.Get();
  PauseCtrl* ctrl = v ? v->GetGameObject()->GetComponentInChildren<PauseCtrl>(true) : nullptr;
  if (!ctrl) engine::Log::Warning("WeaponSystermEnter: the battle view has no pause controller; the battle runs on");
  return ctrl;
}

void WeaponSystermEnter::OnClick() {
  if (panel_) return;  // one panel at a time
  if (engine::GameObject* hand = hand_PromptClick.Get(); hand && hand->GetActiveSelf()) hand->SetActive(false);
  auto* tmpl = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(PanelPath, "", KT::Loader::ResCacheMode(5));
  if (!tmpl) {
    engine::Log::Error(std::string("WeaponSystermEnter: the weapon-system panel \"") + PanelPath + "\" did not load");
    return;
  }
  // Starts only after the template has loaded, so a failed load leaves the button in place.
  SlideTo(rect, 150.0f, 0.5f);
  engine::Transform* parent = GetTransform()->GetParent();
  engine::GameObject* go = engine::Instantiate(tmpl, parent ? parent : GetTransform(), false);
  auto* sys = go->GetComponent<WeaponSysBattle>();
  if (!sys) {
    engine::Log::Error(std::string("WeaponSystermEnter: \"") + PanelPath + "\" carries no WeaponSysBattle");
    engine::Object::Destroy(go);
    return;
  }
  panel_ = sys;
  sys->weaponSys = this;
  sys->rectBtn = rect;
  if (engine::Animation* anim = sys->ani.Get()) anim->Play("WeaponSysAni");
  engine::Tween::DelayedCall(hud::ClipLength(sys->ani.Get(), "WeaponSysAni"),
                             engine::Action<>(this, &WeaponSystermEnter::PauseBattle));
}

void WeaponSystermEnter::PauseBattle() {
  if (PauseCtrl* ctrl = ViewPauseCtrl()) ctrl->PauseOrStart(true);
}

// Takes the sprite from the picture prefab named by the weapon id: weapon 39 loads
// "Weapon/WeaponDiagram/39". A negative id or a missing picture leaves both images as they were.
void WeaponSystermEnter::OnChangeWepaon(std::int32_t weaponType) {
  const std::int32_t w = kelvo::Player::Instance().GetWeaponInUse(weaponType);
  if (w < 0) return;
  const std::string path = DiagramPath + std::to_string(w);
  auto* diagram = engine::Resources::Load<engine::GameObject>(path);
  auto* picture = diagram ? diagram->GetComponent<engine::Image>() : nullptr;
  engine::Image* img = btnImg.Get();
  if (!picture) {
    engine::Log::Warning("WeaponSystermEnter: no weapon picture \"" + path + "\"; the button keeps its picture");
    return;
  }
  if (img) img->sprite = picture->sprite;
  // Weapons 30 and 39 show the arrow, others the bullet; nothing is swapped unless both sprites
  // and the image are assigned.
  if (spriteBullet && spriteArrow && bulletImg) bulletImg->sprite = (w == 39 || w == 30) ? spriteArrow : spriteBullet;
  if (img) img->SetNativeSize();
}

void WeaponSysBattle::Awake() {
  ani = GetGameObject()->GetComponent<engine::Animation>();
  if (engine::Button* b = bg.Get()) b->onClick.AddListener(engine::Action<>(this, &WeaponSysBattle::OnClose));
}

void WeaponSysBattle::OnClose() {
  if (WeaponSystermEnter* sys = weaponSys.Get())
    if (PauseCtrl* ctrl = sys->ViewPauseCtrl()) ctrl->PauseOrStart(false);
  engine::Animation* anim = ani.Get();
  // Stops here while a clip is playing or a close has begun, so Closed is not scheduled twice.
  if ((anim && anim->IsPlaying()) || closing_) return;
  closing_ = true;
  if (anim) anim->Play("WeaponSysAniClose");
  engine::Tween::DelayedCall(hud::ClipLength(anim, "WeaponSysAniClose"), engine::Action<>(this, &WeaponSysBattle::Closed));
}

void WeaponSysBattle::Closed() {
  // Copied to a local first, because the next line destroys this component and its members can't
  // be read afterwards.
  engine::Ref<engine::RectTransform> button = rectBtn;
  engine::Object::DestroyImmediate(GetGameObject());
  SlideTo(button, 0.0f, 0.3f);
}
