// The battle view's lifecycle and its widgets: the cancel-aim and weapon-depot buttons, the
// scope assistant view, the guide panel, the fly-to animation and the reward hooks. The
// battle flow is in ShootStart.cpp.
#include "game/core/LayerHooks.h"
#include "game/shooting/ShootingHooks.h"
#include "game/shooting/ShootView.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Render/Camera.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Tween/Tween.h"
#include "game/core/Messenger.h"
#include "game/core/Startup/Core.h"
#include "game/core/Startup/Global.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/DataManager.h"
#include "game/data/Player.h"
#include "game/data/PlayerInfo.h"
#include "game/data/PlayerProxy.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/shooting/StaticObjectManager.h"
#include "game/data/RewardRandomInfo.h"
#include "game/shooting/ShootMediator.h"

BOLTMERE_REGISTER_COMPONENT(ShootView, "ShootView")

namespace {
constexpr std::int32_t kShotgun = static_cast<std::int32_t>(Global::WeaponType::Shotgun);
constexpr std::int32_t kRiflt = static_cast<std::int32_t>(Global::WeaponType::Riflt);

// Destroys each effect object of a weapon-id map once (weapons may share one) and empties it.
void DestroyEffects(std::map<std::int32_t, engine::Ref<engine::GameObject>>& dic) {
  std::set<engine::GameObject*> gone;
  for (auto& [id, go] : dic)
    if (go && gone.insert(go.Get()).second) engine::Object::Destroy(go.Get());
  dic.clear();
}

// Adds a handler to one of the shooter's single-slot events, keeping what was there.
template <class... A>
void AddHandler(engine::Action<A...>& slot, const engine::Action<A...>& handler, const engine::Object* owner) {
  if (!slot) {
    slot = handler;
    return;
  }
  // Copied by value because the slot is overwritten next: a lambda reading the slot itself would
  // end up calling itself. The earlier handler runs first.
  engine::Action<A...> before = slot;
  slot = engine::Action<A...>(owner, [before, handler](A... args) {
    before(args...);
    handler(args...);
  });
}
}  // namespace

// --- lifecycle -----------------------------------------------------------------------------

void ShootView::Awake() {
  {
    // Without hooks or an entry function the wind counts as open. InitWind tests this flag at each
    // round start.
    ShootingHooks* hooks = FindHooks<ShootingHooks>();
    IsOpenWindScrene() = hooks && hooks->takeWindEntry ? hooks->takeWindEntry() : true;
  }
  Messenger::MarkAsPermanent<Events::LevelUIOpen>();
  // Kept in a member because removing the listener in OnDestroy needs the same action again.
  levelUIOpen_ = engine::Action<>(this, &ShootView::SetActiveTrue);
  // Registered before Start hides the view, since this event is what brings the view back.
  Messenger::AddListener<Events::LevelUIOpen>(levelUIOpen_);
  // A depot button that was set beforehand wins; otherwise the Button on btn_weapon is used.
  if (!weaponDepot && btn_weapon) weaponDepot = btn_weapon->GetGameObject()->GetComponent<engine::Button>();
}

// The view's first frame: widgets, hooks on the shooter, then the view hides itself (only
// "LevelUIOpen" shows it again).
void ShootView::Start() {
  btnCancel = cancleAndroid;
  CreatGuidePanel(false, nullptr);
  if (Shooter* s = shooter.Get()) {
    // One hook serves both status rules: the weapon-depot button first, then the cancel button.
    statusHook_ = engine::Action<Shooter::Shoot_Status>(this, [this](Shooter::Shoot_Status status) {
      ShopDisableRiflt(status);
      CancelBtnContrlRifle(status);
    });
    AddHandler(s->OnStatusChanged, statusHook_, this);
  }
  // Also sets currType, which both status handlers above test to tell rifle from shotgun.
  SetWeaponSysEnable();
  // Puts the clock at its starting value, if it is visible: a level of 60 seconds shows 60 and a
  // full bar before any time has run.
  if (IsTimeLevel()) SetCountDown(0.0f);
  CallHook(&ShootingHooks::handleTempCurrency);
  // Hides the view last, after the widgets and hooks have been set up.
  if (GetGameObject()->GetActiveSelf()) GetGameObject()->SetActive(false);
}

void ShootView::OnDestroy() {
  // The slot is cleared only while it still equals this view's hook, so an action someone else has
  // put there stays.
  if (Shooter* s = shooter.Get())
    if (s->OnStatusChanged == statusHook_) s->OnStatusChanged = nullptr;
  // Pending wave and timer starts are cancelled so that they do not fire after the battle has
  // ended.
  if (ltdAniStart) ltdAniStart->Kill();
  if (m_ctrlDelayCall) m_ctrlDelayCall->Kill();
  // The muzzle effects outlive scene loads: they go with the battle that made them (a weapon
  // arm of the next battle makes its own).
  DestroyEffects(StaticObjectManager::Data().muzzleEffectDic);
  DestroyEffects(StaticObjectManager::Data().muzzleBulletEffectDic);
  // The battle's target group (a root of its own) goes with its battle.
  if (engine::Transform* group = transTarget.Get()) engine::Object::Destroy(group->GetGameObject());
  transTarget = nullptr;
  // The bus may have been cleared already (a scene load or the run's end).
  if (Messenger::HasEvent<Events::LevelUIOpen>())
    Messenger::RemoveListener<Events::LevelUIOpen>(levelUIOpen_);
}

// --- the cancel-aim button -----------------------------------------------------------------

engine::GameObject* ShootView::goCancel() {
  // Looked up once and cached; AimCancel also reads the empty cache as the sign of its first run.
  if (!_goCancel && btnCancel) _goCancel = btnCancel->GetGameObject();
  return _goCancel.Get();
}

void ShootView::AimCancel(bool show) {
  engine::Button* button = btnCancel.Get();
  if (!button) return;
  // Must come before goCancel(), which fills the cache: the empty _goCancel is what keeps the
  // click listener from being added again on each call.
  if (!_goCancel && shooter) button->onClick.AddListener(engine::Action<>(shooter.Get(), &Shooter::UICancelAiming));
  engine::GameObject* go = goCancel();
  // Transparent pixels are meant not to take touches (threshold 0.05); the engine's images
  // test their whole rect.
  btnCancelImage = go->GetComponent<engine::Image>();
  if (go->GetActiveInHierarchy() != show) go->SetActive(show);
}

void ShootView::CancelBtnContrl(bool pressed) {
  if (pressed) {
    AimCancel(true);
    return;
  }
  AimCancel(false);
  // The tip goes away with the button, but a press does not bring it up.
  if (cancelTips) cancelTips->SetActive(false);
}

void ShootView::CancelBtnContrlRifle(Shooter::Shoot_Status status) {
  // The shotgun's cancel button does not follow the shoot status.
  if (currType == kShotgun) return;
  // The button is visible only while aiming. Disable leaves it as it was.
  switch (status) {
    case Shooter::Shoot_Status::Idle:
    case Shooter::Shoot_Status::Drawing:
    case Shooter::Shoot_Status::Loosing:
      AimCancel(false);
      if (cancelTips) cancelTips->SetActive(false);
      break;
    case Shooter::Shoot_Status::Aiming:
      AimCancel(true);
      break;
    case Shooter::Shoot_Status::Disable:
      break;
  }
}

// --- the weapon-depot button ---------------------------------------------------------------

void ShootView::SetWeaponSysEnable() {
  // Hidden first, so that each early return below leaves the button off.
  if (btn_weapon) btn_weapon->GetGameObject()->SetActive(false);
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  const kelvo::LevelDefine* level = tables ? tables->GetLevelByID(proChallengData.ID) : nullptr;
  const std::int32_t w = level ? level->fittedWeapon : 0;
  // The ratio is kept in the Player singleton, so a value from an earlier battle would otherwise
  // carry over into this one.
  if (w == kShotgun) kelvo::Player::Instance().SetShotgunRangeRatio(1.0f);
  currType = w;
  const std::int32_t id = RewardRandomInfo::GetRewardItemID(proChallengData.ID);
  if (RewardRandomInfo::GetRewardType(id) != 1) return;
  const kelvo::WeaponDefine* weapon = tables ? tables->GetWeaponByid(id) : nullptr;
  // The button appears only when the reward is a weapon of the type this level is fitted for.
  if (weapon && weapon->weaponType == w && btn_weapon) btn_weapon->GetGameObject()->SetActive(true);
}

void ShootView::ShopDisableRiflt(Shooter::Shoot_Status status) {
  // Applies to rifles on levels without waves, where the depot can be used only while idle. On
  // wave levels ShowWaveTips enables it, and Disable changes nothing.
  if (MaxRound() != 0 || currType != kRiflt || status == Shooter::Shoot_Status::Disable) return;
  if (engine::Button* depot = weaponDepot.Get()) depot->SetInteractable(status == Shooter::Shoot_Status::Idle);
}

// --- the scope assistant -------------------------------------------------------------------

engine::RectTransform* ShootView::assistantRectTrans() {
  // The first successful lookup also stores the image's position, which OnHandClick later
  // restores, so it should happen before anything moves the image.
  if (!_assistantRectTrans && subEyeImg) {
    _assistantRectTrans = dynamic_cast<engine::RectTransform*>(subEyeImg->GetTransform());
    if (_assistantRectTrans) originalPos = _assistantRectTrans->GetLocalPosition();
  }
  return _assistantRectTrans.Get();
}

engine::Canvas* ShootView::canvas() {
  if (!_canvas) _canvas = GetGameObject()->GetComponentInChildren<engine::Canvas>();
  return _canvas.Get();
}

void ShootView::showAssistantView(float alpha) {
  // Zero or less hides both the image and its border; above that the value is limited to 1, so 1.5
  // shows as fully opaque.
  const bool on = alpha > 0.0f;
  const float a = on ? std::clamp(alpha, 0.0f, 1.0f) : 0.0f;
  if (engine::RawImage* img = subEyeImg.Get()) {
    img->GetGameObject()->SetActive(on);
    img->color = engine::Color(1.0f, 1.0f, 1.0f, a);
  }
  if (engine::Image* border = subEyeBoader.Get()) {
    border->GetGameObject()->SetActive(on);
    border->color = engine::Color(1.0f, 1.0f, 1.0f, a);
  }
}

void ShootView::setAssistantViewPos(engine::Transform* scope) {
  engine::RectTransform* rect = rectTrans.Get();
  engine::Camera* cam = engine::Camera::GetMain();
  if (!scope || !rect || !cam) return;
  const KT::Data::PlayerProxy* proxy = ShootMediator::RuntimeProxy();
  // Without a player proxy the view is placed as for the left hand.
  const bool right = proxy && proxy->param().hand == Hand::RightHand;
  // The point lies 0.2 units to the side along the scope's own axis, so it turns with the scope;
  // the right hand uses the opposite side.
  glm::vec3 offset = scope->GetRotation() * glm::vec3(-0.2f, 0.0f, 0.0f);
  if (right) offset = -offset;
  glm::vec3 p = cam->WorldToScreenPoint(scope->GetPosition() + offset);
  const engine::Canvas* c = canvas();
  const float scale = c ? c->GetScaleFactor() : 1.0f;
  // The width is scaled to screen pixels and cut to a whole number before halving: 300 at scale
  // 1.5 gives 450 and a half of 225.
  const float half = static_cast<float>(static_cast<int>(rect->GetRect().width * scale)) * 0.5f;
  // The shift runs against the offset above: left for the right hand, right otherwise.
  p.x += right ? -half : half;
  rect->SetPosition(p);
}

void ShootView::OnHandClick() {
  if (engine::Image* border = subEyeBoader.Get()) border->GetTransform()->SetLocalScale(glm::vec3(1.0f));
  // Goes back to the position stored at the first lookup; if this is that first lookup, nothing
  // moves.
  if (engine::RectTransform* r = assistantRectTrans()) r->SetLocalPosition(originalPos);
  if (Shooter* s = shooter.Get()) s->switchHand(Hand::RightHand);
}

// --- guide and hooks -----------------------------------------------------------------------

void ShootView::CreatGuidePanel(bool, engine::Action<>) { CallHook(&ShootingHooks::createGuidePanel, *this); }

void ShootView::DoFlyHeartAni(engine::GameObject* obj, engine::Transform* end, float seconds,
                              engine::Action<> callback) {
  // Returns without running the callback when either end is missing, so a caller must not wait for
  // it in that case.
  if (!obj || !end) return;
  // The end position is read once at the start; a target that moves during the flight is not
  // followed.
  auto move = engine::Tween::Move(obj->GetTransform(), end->GetPosition(), seconds);
  if (callback) move->OnComplete(std::move(callback));
}

void ShootView::OnRewardBulltes(std::int32_t count) {
  MagazineClipController* clip = clipController.Get();
  if (!mMediator || !clip) return;
  // The mediator receives the number the clip controller returns, which need not be the count
  // passed in.
  mMediator->OnReceiveAward(clip->OnRewardBulltes(count, this));
}

void ShootView::OnRewardTime(std::int32_t seconds) {
  if (mMediator) mMediator->OnReceiveTime(seconds);
}

// The indicator is shown again only if this method had disabled it before; enabling it without an
// earlier disable changes nothing. The flag is written last because the test needs its old value.
void ShootView::OnHandleWind(bool disable) {
  if (UIWind_Indicator* wind = windUI.Get()) {
    if (disable)
      wind->GetGameObject()->SetActive(false);
    else if (IsDisableWind)
      wind->GetGameObject()->SetActive(true);
  }
  IsDisableWind = disable;
}

// --- the view's own settle panels (made by the battle UI, through the run's hooks) ---------

void ShootView::SettleOfWin(const KT::Data::PlayerShootParam& result, engine::Action<> callback) {
  // The view does not run the callback itself; it is passed on to the hook along with the result.
  CallHook(&ShootingHooks::settleOfWin, *this, result, std::move(callback));
}

void ShootView::SettleOfCrown(const KT::Data::PlayerShootParam& result, engine::Action<> callback) {
  CallHook(&ShootingHooks::settleOfCrown, *this, result, std::move(callback));
}

void ShootView::OnFail(KT::Data::PlayerProxy* records, engine::Action<> callback) {
  CallHook(&ShootingHooks::openFail, *this, records, std::move(callback));
}
