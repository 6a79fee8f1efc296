/*
 * Rebuilds the reward path on entry, plays the flag's step along it and pays out the run weapon.
 * OnEnter calls InitRewardData and then InitProgress, which calls CreateWeaponModel; this order
 * matters because the later steps read the fields set by the earlier ones. A delayed call then
 * starts MoveAnim, which leads through RewardAnim to GrantRunWeapon. A button tap can cut into
 * that chain through HandOver, so granted_ and handedOver_ keep the weapon and the level end from
 * happening twice. OnExit stops the tweens and returns the model to the pool, while the camera
 * stays in GlobalDataSource for later entries.
 */
#include "game/menus/BattleRewardPanelUICtrl.h"

#include <algorithm>
#include <string>

#include "engine/Animation/Animation.h"
#include "engine/Animation/AnimationState.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Tween/Tween.h"
#include "game/core/Messenger.h"
#include "game/core/Vanto/GlobalConstans.h"
#include "game/core/Vanto/ObjectPool.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/Player.h"
#include "game/menus/GunParameterSetting.h"
#include "game/loading/MenuSound.h"
#include "game/menus/PanelRect.h"
#include "game/menus/ModelShowPanelUICtrl.h"

namespace kelvo {

namespace {

using Tag = Vanto::GlobalConstans::UITag;
using PoolType = Vanto::ObjectPool::PoolType;

// Replaces the first "{0}" alone: "gun{0}" with id 7 gives "gun7". A pattern without the
// placeholder comes back unchanged, so the same path would then serve every id.
std::string Formatted(const char* pattern, std::int32_t id) {
  std::string out(pattern);
  const std::size_t at = out.find("{0}");
  if (at != std::string::npos) out.replace(at, 3, std::to_string(id));
  return out;
}

// A null root, a missing child and a child without the component end alike: one logged error and a
// null result. Callers therefore test the reference before use instead of stopping Init.
template <class T>
T* ChildComponent(engine::Transform* root, const char* path) {
  engine::Transform* child = root ? root->Find(path) : nullptr;
  T* found = child ? child->GetGameObject()->GetComponent<T>() : nullptr;
  if (!found) engine::Log::Error(std::string("BattleRewardPanel: no ") + path + " in the template");
  return found;
}

engine::Transform* ChildTransform(engine::Transform* root, const char* path) {
  engine::Transform* child = root ? root->Find(path) : nullptr;
  if (!child) engine::Log::Error(std::string("BattleRewardPanel: no ") + path + " in the template");
  return child;
}

// Accepts null, so results of Marker and of failed lookups can be passed straight in. SetActive is
// called only when the object's own flag differs.
void Show(engine::Transform* t, bool on) {
  if (t && t->GetGameObject()->GetActiveSelf() != on) t->GetGameObject()->SetActive(on);
}

}  // namespace

void BattleRewardPanelUICtrl::Init(engine::GameObject* root) {
  UISubController::Init(root);
  engine::Transform* t = root ? root->GetTransform() : nullptr;
  mlevelFlag = ChildTransform(t, "levelFlag");
  mReplayBtn = ChildComponent<engine::Button>(t, "ReplayBtn");
  mPlayBtn = ChildComponent<engine::Button>(t, "PlayBtn");
  mCircle = ChildTransform(t, "levelPath/LineCircle");
  mLine = ChildTransform(t, "levelPath/Line");
  engine::Transform* gun = ChildTransform(t, "gun");
  mGun = gun ? gun->GetGameObject() : nullptr;
  // Old listeners go first, since a second Init on the same buttons would otherwise stack
  // handlers.
  if (engine::Button* b = mReplayBtn.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(Bound([this] { OnClickReplayBtn(); }));
  }
  if (engine::Button* b = mPlayBtn.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(Bound([this] { OnClickPlayBtn(); }));
  }
}

void BattleRewardPanelUICtrl::SetRect() { menuui::StretchOverParent(p_root.Get()); }

// Rounds up to whole tens: level 10 gives 19 / 10 = 1, level 11 gives 20 / 10 = 2, and level 20
// still gives 2.
std::int32_t BattleRewardPanelUICtrl::RunNumber(std::int32_t maxLevel) {
  if (maxLevel <= 0) return 1;
  return (maxLevel + 9) / 10;
}

// Level 23 gives 3 and level 20 gives 10, so a tenth level closes its own run instead of opening
// the next one.
std::int32_t BattleRewardPanelUICtrl::IndexInRun(std::int32_t maxLevel) {
  const std::int32_t index = maxLevel % 10;
  return index == 0 ? 10 : index;
}

void BattleRewardPanelUICtrl::OnEnter() {
  // CreateWeaponModel dereferences this list without a test, so it has to exist before
  // InitProgress runs.
  if (!Vanto::GlobalConstans::RewardWeaponList())
    Vanto::GlobalConstans::RewardWeaponList() = Vanto::GlobalConstans::MakeRewardWeaponList();
  // An earlier celebration may have switched this object off in GrantRunWeapon, and the same
  // controller is entered again.
  if (engine::GameObject* gun = mGun.Get(); gun && !gun->GetActiveSelf()) gun->SetActive(true);
  menusound::PlayEffect("SE_CLASSIC_RESULT_WIN");
  granted_ = false;
  handedOver_ = false;
  for (engine::Button* b : {mReplayBtn.Get(), mPlayBtn.Get()})
    if (b) b->SetInteractable(true);
  InitRewardData();
  InitProgress();

  // The flag waits for the enter clip to finish; without an animation or that clip, the default of
  // half a second applies.
  float wait = DEFAULT_ENTER_SECONDS;
  if (engine::Animation* anim = p_animation.Get())
    if (engine::AnimationState* enter = anim->GetState(Vanto::GlobalConstans::PanelEnter)) wait = enter->GetLength();
  ltd = engine::Tween::DelayedCall(wait, Bound([this] { MoveAnim(); }));
}

void BattleRewardPanelUICtrl::InitRewardData() {
  BattleDataSource& battle = BattleDataSource::Instance();
  KT::Data::PlayerProxy* proxy = battle.playerProxy();
  mCurrLevel = proxy ? proxy->param().choosenFieldID : 0;
  mMaxLevel = proxy ? proxy->GetMaxlevel() : kelvo::Player::Instance().GetMaxlevel();
  mIndexLevel = IndexInRun(mMaxLevel);
  mRewardMaxLevel = kelvo::Player::Instance().GetMaxRewardLevel();
  // The flag moves when the level just played is the highest one and lies above the last rewarded
  // level. With highest level 20 and rewarded level 10, playing 20 moves it, while replaying 15
  // does not.
  IsMoveLevelFlag = mRewardMaxLevel < mMaxLevel && mMaxLevel == mCurrLevel;
}

engine::Transform* BattleRewardPanelUICtrl::Marker(std::int32_t index) const {
  engine::Transform* circle = mCircle.Get();
  if (!circle || index < 0 || index >= static_cast<std::int32_t>(circle->GetChildCount())) return nullptr;
  return circle->GetChild(index);
}

// Adds the marker's offset to the container's local position and raises the result by FLAG_RAISE.
// A marker outside the cached positions counts as offset zero, which puts the flag above the
// container's origin.
glm::vec3 BattleRewardPanelUICtrl::FlagPositionAt(std::int32_t marker) const {
  glm::vec2 at(0.0f);
  if (marker >= 0 && marker < static_cast<std::int32_t>(mCirclePos.size())) at = mCirclePos[marker];
  const glm::vec3 parent = mCircle ? mCircle->GetLocalPosition() : glm::vec3(0.0f);
  return glm::vec3(at.x + parent.x, at.y + parent.y + FLAG_RAISE, parent.z);
}

// Hides the whole path first, because the previous entry may have shown more of it, then shows the
// part already reached. With highest level 23 and a move due, markers 0 to 2 and segments 0 and 1
// appear and the flag stands at marker 2; without a move, segment 2 is full too and the flag
// stands at marker 3.
void BattleRewardPanelUICtrl::InitProgress() {
  mCirclePos.clear();
  mLines.clear();
  if (engine::Transform* circle = mCircle.Get()) {
    for (int i = 0; i < circle->GetChildCount(); ++i) {
      engine::Transform* marker = circle->GetChild(i);
      const glm::vec3 p = marker->GetLocalPosition();
      mCirclePos.emplace_back(p.x, p.y);
      Show(marker, false);
    }
  }
  if (engine::Transform* line = mLine.Get()) {
    for (int i = 0; i < line->GetChildCount(); ++i) {
      engine::Transform* segment = line->GetChild(i);
      // A child that is no RectTransform is stored as null rather than skipped, so that indexes in
      // mLines keep matching the child order.
      mLines.emplace_back(dynamic_cast<engine::RectTransform*>(segment));
      Show(segment, false);
    }
  }
  for (std::int32_t i = 0; i < mIndexLevel; ++i) Show(Marker(i), true);
  // The last segment is left out when the flag is about to move, because MoveAnim grows it.
  const std::int32_t fullSegments = IsMoveLevelFlag ? mIndexLevel - 1 : mIndexLevel;
  for (std::int32_t i = 0; i < fullSegments && i < static_cast<std::int32_t>(mLines.size()); ++i) {
    engine::RectTransform* segment = mLines[i].Get();
    if (!segment) continue;
    // The width is set again because a growth cut short in an earlier entry can leave the segment
    // narrower.
    segment->SetSizeDelta({SEGMENT_WIDTH, SEGMENT_HEIGHT});
    Show(segment, true);
  }
  CreateWeaponModel();
  if (engine::Transform* flag = mlevelFlag.Get()) {
    flag->SetLocalPosition(FlagPositionAt(IsMoveLevelFlag ? mIndexLevel - 1 : mIndexLevel));
    Show(flag, true);
  }
}

// Picks the weapon by run, so highest level 23 takes list[2]. Leaving early keeps mCurWeapon null,
// and GrantRunWeapon then grants nothing; this happens when the run's tenth level is already
// rewarded or the list holds 0 for the run.
void BattleRewardPanelUICtrl::CreateWeaponModel() {
  isRewardWeapon = mCurrLevel % 10 == 0 && mCurrLevel > 9;
  mShowWeaponID = 0;
  const std::vector<std::int32_t>& list = *Vanto::GlobalConstans::RewardWeaponList();
  const std::int32_t run = RunNumber(mMaxLevel);
  if (run >= static_cast<std::int32_t>(list.size()) || mRewardMaxLevel >= 10 * run) return;
  mShowWeaponID = list[run - 1];
  if (mShowWeaponID == 0) return;
  GlobalDataSource& global = GlobalDataSource::Instance();
  // The camera outlives the panel, so it is fetched just once and reused while it exists.
  if (!global.BattleRewardCamera) {
    if (Vanto::ObjectPool* pool = Vanto::ObjectPool::Instance())
      global.BattleRewardCamera =
          pool->Pop({PoolType::UI_Main, "ObjectCamera"}, Vanto::GlobalConstans::BattleRewardCameraPrefab);
  }
  LoadFinished(nullptr);
}

// Places the shared camera and pops the weapon model. With null it keeps the camera already held;
// otherwise it replaces it with a copy of the given template.
void BattleRewardPanelUICtrl::LoadFinished(engine::GameObject* loaded) {
  GlobalDataSource& global = GlobalDataSource::Instance();
  if (loaded) global.BattleRewardCamera = engine::Instantiate(loaded);
  if (engine::GameObject* camera = global.BattleRewardCamera.Get()) {
    engine::Transform* t = camera->GetTransform();
    t->SetParent(nullptr, false);
    t->SetLocalPosition({0.0f, 0.0f, -50.0f});
    t->SetLocalScale(glm::vec3(1.0f));
    engine::Object::DontDestroyOnLoad(camera);
  }
  Vanto::ObjectPool* pool = Vanto::ObjectPool::Instance();
  const std::string path = Formatted(Vanto::GlobalConstans::BattleRewardGunPath, mShowWeaponID);
  engine::GameObject* model = pool ? pool->Pop({PoolType::Normal, path}, path) : nullptr;
  if (!model) {
    engine::Log::Error("BattleRewardPanel: no display model " + path + "; the run weapon is not shown");
    return;
  }
  if (!model->GetActiveSelf()) model->SetActive(true);
  engine::Transform* t = model->GetTransform();
  t->SetParent(nullptr, false);
  t->SetLocalPosition({0.0f, 8.0f, 0.0f});
  t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // The pooled scale has to be read before it is zeroed for the grow tween, since OnExit restores
  // it from modelScale_.
  modelScale_ = t->GetLocalScale();
  t->SetLocalScale(glm::vec3(0.0f));
  modelTween_ = engine::Tween::Scale(t, modelScale_ * 2.0f, MODEL_GROW_SECONDS);
  mCurWeapon = model;
}

void BattleRewardPanelUICtrl::MoveAnim() {
  if (!IsMoveLevelFlag) return;  // the flag stays where it stands; nothing is granted
  // Segment n joins markers n and n + 1, so a step to index 3 grows segment 2. If that segment is
  // missing, the animation is skipped but the reward step still runs.
  const std::int32_t index = mIndexLevel - 1;
  engine::RectTransform* segment =
      index >= 0 && index < static_cast<std::int32_t>(mLines.size()) ? mLines[index].Get() : nullptr;
  if (!segment) {
    RewardAnim();
    return;
  }
  Show(segment, true);
  // The tween holds a checked reference, so a segment destroyed during the growth is skipped.
  engine::Ref<engine::RectTransform> grow(segment);
  auto tween = engine::Tween::Float(0.0f, SEGMENT_WIDTH, SEGMENT_GROW_SECONDS, [grow](float width) {
    if (engine::RectTransform* s = grow.Get()) s->SetSizeDelta({width, SEGMENT_HEIGHT});
  });
  tween->OnComplete(Bound([this] { RewardAnim(); }));
  // Stored in ltd, in place of the finished delayed call, so that OnExit can stop the growth and
  // its completion callback.
  ltd = tween;
}

void BattleRewardPanelUICtrl::RewardAnim() {
  ltd.reset();
  // Below ten the flag lands on the newly shown marker; at the run's end it is hidden instead.
  if (mIndexLevel != 10) {
    Show(Marker(mIndexLevel), true);
    if (engine::Transform* flag = mlevelFlag.Get()) {
      flag->SetLocalPosition(FlagPositionAt(mIndexLevel));
      Show(flag, true);
    }
  } else {
    Show(mlevelFlag.Get(), false);
  }
  GrantRunWeapon(true);
}

void BattleRewardPanelUICtrl::GrantRunWeapon(bool celebrate) {
  // Owed only when the flag moves on (first pass of the highest level) at a tenth level whose
  // run weapon is on show.
  if (granted_ || !IsMoveLevelFlag || !isRewardWeapon || !mCurWeapon) return;
  // Set before any other work, so the later calls from HandOver and OnExit do not grant again.
  granted_ = true;
  kelvo::Player& player = kelvo::Player::Instance();
  player.GetWeaponSaveInfo(mShowWeaponID);  // makes the record an owned weapon needs
  GlobalDataSource& global = GlobalDataSource::Instance();
  global.ShowWeaponModelInfo(mShowWeaponID);
  // Raises the rewarded level to the highest one, which makes IsMoveLevelFlag false when the next
  // entry reads it for the same level.
  player.SetMaxRewardLevel(mMaxLevel);
  engine::Log::Info("BattleRewardPanel: weapon " + std::to_string(mShowWeaponID) + " granted for level " +
                    std::to_string(mMaxLevel));
  if (!celebrate) {
    global.ModelShowWeaponName.clear();  // no celebration reads it
    return;
  }
  if (engine::GameObject* gun = mGun.Get()) gun->SetActive(false);
  engine::Transform* t = mCurWeapon->GetTransform();
  // Brings the model from z 0 to -10, which leaves 40 units along z to the camera at -50, and
  // drops the raise of 8 used for the preview.
  t->SetLocalPosition({0.0f, 0.0f, -10.0f});
  if (auto* setting = mCurWeapon->GetComponent<GunParameterSetting>())
    t->SetLocalEulerAngles(setting->targetData().localRotateAngle);
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance())
    ui->OpenControllerr<ModelShowPanelUICtrl>(Tag::ModelShow);
}

void BattleRewardPanelUICtrl::OnClickReplayBtn() { HandOver(true); }

void BattleRewardPanelUICtrl::OnClickPlayBtn() { HandOver(false); }

void BattleRewardPanelUICtrl::HandOver(bool replay) {
  if (handedOver_) return;  // one level end per entry: a second tap would skip a level
  handedOver_ = true;
  for (engine::Button* b : {mReplayBtn.Get(), mPlayBtn.Get()})
    if (b) b->SetInteractable(false);
  menusound::Click();
  // Before the level end, which stops every tween (the flag's move among them) and saves.
  GrantRunWeapon(false);
  BattleDataSource::Instance().OnGameOver(replay);
  auto close = [] {
    if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance())
      ui->CloseController(Tag::BattleReward);
  };
  // The close action travels with the event, so without a listener nobody would run it and the
  // panel would stay open.
  if (Messenger::HasEvent<Events::OpenBlinkEffect>() &&
      Messenger::ListenerCount<Events::OpenBlinkEffect>() > 0) {
    Messenger::Send<Events::OpenBlinkEffect>(engine::Action<>(close));
  } else {
    close();  // no blink to hide behind: the panel still goes
  }
}

void BattleRewardPanelUICtrl::OnExit() {
  // Killed first, so that neither the delayed MoveAnim nor a running growth calls back into a
  // panel that has been left.
  if (ltd) {
    ltd->Kill();
    ltd.reset();
  }
  if (!granted_ && IsMoveLevelFlag && isRewardWeapon && mCurWeapon) {
    // Left before the flag moved (the weapon would be lost for good): grant and keep it.
    GrantRunWeapon(false);
    kelvo::Player::Instance().SaveData();
  }
  // Stopped before the scale is restored, otherwise the tween could go on writing to a model that
  // is back in the pool.
  if (modelTween_) {
    modelTween_->Kill();
    modelTween_.reset();
  }
  if (engine::GameObject* model = mCurWeapon.Get()) {
    model->GetTransform()->SetLocalScale(modelScale_);  // the template's scale for the next pop
    if (Vanto::ObjectPool* pool = Vanto::ObjectPool::Instance()) pool->Push(model);
  }
  mCurWeapon = nullptr;
}

}  // namespace kelvo
