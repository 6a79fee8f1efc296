/*
 * Drives a battle HUD: the score bar with its three stars, the column of bullet icons, the coin
 * multiplier badge, the weapon attribute bonus and the settlement of leftover bullets. UI messages
 * reach the handlers set in MessageSet, which pull the current values from BattleDataSource. A
 * score change only sets a new bar target; Update moves the bar there, lights stars on the way and
 * writes the text on arrival. Bullet icons are borrowed from the object pool and must go back to
 * it exactly once, whether they are spent, settled or dropped with the panel. Settlement sends the
 * icons one by one to the crown, adds points at each landing and calls matchEnd after the last.
 */
#include "game/battle_ui/BattleNormalPanelUICtrl.h"

#include <algorithm>

#include "engine/Animation/AnimationClip.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Tween/Tween.h"
#include "game/battle_ui/SwitchWeaponPanelController.h"
#include "game/battle_ui/UIFlyCurrencyImprove.h"
#include "game/core/AnimationManager.h"
#include "game/core/Vanto/ObjectPool.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/core/kelvo/Game.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/GlobalDataSource.h"
#include "game/menus/AutoLoadMiniPrefab.h"
#include "game/loading/MenuSound.h"
#include "game/menus/ShootQuitPanelController.h"

namespace {

using Msg = Vanto::GlobalConstans::UIMessageContent;
using Tag = Vanto::GlobalConstans::UITag;

template <class T>
T* Child(engine::Transform* root, std::string_view path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  // A wrong path is logged here and gives null, so callers test the result instead of failing. A
  // child that exists but lacks the component is not logged.
  if (!t) {
    engine::Log::Error("BattleNormalPanel: the child \"" + std::string(path) + "\" is missing");
    return nullptr;
  }
  if constexpr (std::is_same_v<T, engine::Transform>)
    return t;
  else if constexpr (std::is_same_v<T, engine::GameObject>)
    return t->GetGameObject();
  else
    return t->GetGameObject()->template GetComponent<T>();
}

void SetActive(engine::GameObject* go, bool active) {
  // An object already in the wanted state is left alone, so repeated calls do not switch it again.
  if (go && go->GetActiveSelf() != active) go->SetActive(active);
}

void WriteText(engine::Text* text, const std::string& value) {
  if (text && text->text != value) text->SetText(value);
}

std::string Times(std::int32_t n) {
  std::string s = "x";
  s += std::to_string(n);
  return s;
}

}  // namespace

// --- bullet icon ---------------------------------------------------------------------------

BulletItemClass::BulletItemClass(engine::GameObject* go) : root(go) {
  // A null object gives an empty record, which PlayAnimation relies on to build one from
  // references it already holds.
  if (!go) return;
  engine::Transform* t = go->GetTransform();
  if (engine::Transform* icon = t->Find("BulletItemIcon")) s_bulletImage = icon->GetGameObject()->GetComponent<engine::Image>();
  if (engine::Transform* ke = t->Find("Bullet")) s_bulletKeImage = ke->GetGameObject()->GetComponent<engine::Image>();
  s_animation = go->GetComponent<engine::Animation>();
}

void BulletItemClass::SetSprite(engine::Sprite* bullet, engine::Sprite* bulletKe) {
  if (engine::Image* i = s_bulletImage.Get()) i->sprite = bullet;
  if (engine::Image* i = s_bulletKeImage.Get()) i->sprite = bulletKe;
}

void BulletItemClass::PlayAnimation() {
  // The length stays 0 without a clip, so the icon is then given back with no wait for an
  // animation.
  float length = 0.0f;
  if (engine::Animation* anim = s_animation.Get()) {
    if (engine::AnimationClip* clip = anim->GetClip()) {
      anim->Rewind();
      anim->Play();
      length = clip->length;
    }
  }
  // An earlier pending call is cancelled first; otherwise two calls would push the same icon to
  // the pool twice.
  kelvo::Game::CancelCall(s_workCoro);
  // The icon is held by the column's shared record only until it leaves; the call keeps its own.
  engine::Ref<engine::GameObject> held = root;
  engine::Ref<engine::Image> icon = s_bulletImage, ke = s_bulletKeImage;
  engine::Ref<engine::Animation> anim = s_animation;
  // The column drops its record right after starting the animation, so this callback must not use
  // `this`. It fills an empty record with the captured references and resets through that.
  auto reset = [held, icon, ke, anim] {
    BulletItemClass item(nullptr);
    item.root = held;
    item.s_bulletImage = icon;
    item.s_bulletKeImage = ke;
    item.s_animation = anim;
    item.Reset();
  };
  s_workCoro = kelvo::Game::DelayedCall(engine::Action<>(root.Get(), std::move(reset)), length, root.Get());
}

void BulletItemClass::Exit() {
  // The delayed reset is cancelled before the immediate one, so the icon goes back to the pool
  // once.
  kelvo::Game::CancelCall(s_workCoro);
  s_workCoro = {};
  Reset();
}

void BulletItemClass::Reset() {
  // The icon is put back to its resting look, with the bullet image on and the other one off,
  // before it enters the pool, because the next Pop may hand out the same object. Without a pool
  // it is destroyed.
  if (engine::Animation* anim = s_animation.Get()) anim->Stop();
  if (engine::Image* i = s_bulletImage.Get()) SetActive(i->GetGameObject(), true);
  if (engine::Image* i = s_bulletKeImage.Get()) SetActive(i->GetGameObject(), false);
  engine::GameObject* go = root.Get();
  if (!go) return;
  if (Vanto::ObjectPool* pool = Vanto::ObjectPool::Instance())
    pool->Push(go);
  else
    engine::Object::Destroy(go);
}

// --- stars ---------------------------------------------------------------------------------

BattleNormalPanelUICtrl::StarData::StarData(engine::Transform* star) : root(star) {
  mImg = Child<engine::Image>(star, "Img");
  mContent = Child<engine::Text>(star, "Content");
}

void BattleNormalPanelUICtrl::StarData::StarShow(bool isShow) {
  // True means the star is not earned yet: the threshold number is shown and the star image
  // hidden. False shows the image, and Update then skips this star.
  isScoreMode = isShow;
  if (engine::Image* img = mImg.Get()) SetActive(img->GetGameObject(), !isShow);
  if (engine::Text* content = mContent.Get()) SetActive(content->GetGameObject(), isShow);
}

void BattleNormalPanelUICtrl::StarData::SetContent(const std::string& text) { WriteText(mContent.Get(), text); }

// --- panel ---------------------------------------------------------------------------------

void BattleNormalPanelUICtrl::Init(engine::GameObject* root) {
  UISubController::Init(root);
  engine::Transform* t = root ? root->GetTransform() : nullptr;
  s_bulletPoint = Child<engine::Transform>(t, "BulletPoint");
  s_bulletNumberText = Child<engine::Text>(t, "BulletPoint/BulletNumberText");
  // The cast gives null if the child has no RectTransform; FillEnd then reports the target as
  // reached, so the score text is still written.
  s_lineRect = dynamic_cast<engine::RectTransform*>(Child<engine::Transform>(t, "Line/Line (1)/Line (2)"));
  const char* stars[] = {"Star01", "Star02", "Star03"};
  for (std::size_t i = 0; i < 3; ++i) s_starDataArray[i] = StarData(Child<engine::Transform>(t, stars[i]));
  s_crownTransform = Child<engine::Transform>(t, "Image (1)");
  flyDest = Child<engine::GameObject>(t, "Image (1)");
  mScoreContent = Child<engine::Text>(t, "Image (1)/Content");
  mMenuBtn = Child<engine::Button>(t, "MenuBtn");
  mSwitchWeaponBtn = Child<engine::Button>(t, "SwitchWeaponBtn");
  mCancelBtn = Child<engine::GameObject>(t, "CancelBtn");
  s_buffRoot = Child<engine::Transform>(t, "BufferManager");
  s_goldBuffer = Child<AutoLoadMiniPrefab>(t, "BufferManager/GoldBuffer");
  // The two marker objects only supply the ends of the badge's slide, read once as local positions
  // under the same parent as the badge.
  if (engine::Transform* start = Child<engine::Transform>(t, "BufferManager/GoldBufferPointStart"))
    goldBufferMove.startPoint = start->GetLocalPosition();
  if (engine::Transform* end = Child<engine::Transform>(t, "BufferManager/GoldBufferPointEnd"))
    goldBufferMove.endPoint = end->GetLocalPosition();
  if (AutoLoadMiniPrefab* badge = s_goldBuffer.Get()) goldBufferMove.target = badge->GetTransform();
  flyCurrency = Child<UIFlyCurrencyImprove>(t, "bottom/weaponAttribute");
  if (engine::Button* b = mMenuBtn.Get()) {
    // Old listeners are removed first, so running Init again does not make one click act twice.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(Bound([this] { OnClickMenuBtn(); }));
  }
  if (engine::Button* b = mSwitchWeaponBtn.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(Bound([this] { OnClickSwitchWeaponBtn(); }));
  }
  s_bulletStack.clear();
  s_waitHandleBulletQueue.clear();
  s_tweenList.clear();
  // Kept as a member so that OnExit can recognise this panel's own action in the data source.
  s_settlementAction = Bound([this] { Settlement(); });
  MessageSet();
}

void BattleNormalPanelUICtrl::MessageSet() {
  p_messageEventDic[Msg::UpdateBattleScore] = [this] { SetScoreAni(); };
  p_messageEventDic[Msg::UpdateBattleButtle] = [this] { SetBullet(); };
  p_messageEventDic[Msg::OpenCancelBtn] = [this] { IsShowCancel(true); };
  p_messageEventDic[Msg::CloseCancelBtn] = [this] { IsShowCancel(false); };
  p_messageEventDic[Msg::GunAttributeFlyUI] = [this] { FlyGunAttribute(); };
  p_messageEventDic[Msg::ShowSwitchWeaponBtn] = [this] { OnShowSwitchWeaponBtn(); };
}

void BattleNormalPanelUICtrl::OnEnter() {
  UISubController::OnEnter();
  // While this is set, SetBullet gives surplus icons back at once instead of playing their exit
  // animation.
  s_isStart = true;
  // SetScoreAni must come before SetScore: it computes the target at which SetScore places the
  // bar, so the HUD opens with the bar in position rather than sweeping from its old place.
  SetScoreAni();
  SetScore();
  SetStar();
  SetBullet();
  SetGoldBuffer();
  s_isStart = false;
  // Allows one settlement for this entry.
  s_settling = false;
  BattleDataSource& battle = BattleDataSource::Instance();
  battle.settlementBullet = s_settlementAction;
  battle.CalculationData();
  // The switch button is shown only when there are at least two weapons to choose from.
  // IsShowCancel uses the same flag later.
  s_isNeedSwitchWeapon = battle.weaponDataArray.size() > 1;
  if (engine::Button* b = mSwitchWeaponBtn.Get()) SetActive(b->GetGameObject(), s_isNeedSwitchWeapon);
  // The settlement shifts this point step by step, so its position is saved here and put back in
  // Destroy.
  if (engine::Transform* point = s_bulletPoint.Get()) s_bulletPointLocalPosition = point->GetLocalPosition();
  // The weapon's attribute was shown before this HUD opened (a first attempt): its bonus is
  // still pending and flies in now, as it does at once on a replay.
  s_attributeFlying = false;
  if (battle.gunAttributeLv > 0) FlyGunAttribute();
}

void BattleNormalPanelUICtrl::OnExit() {
  UISubController::OnExit();
  if (engine::Transform* buff = s_buffRoot.Get()) SetActive(buff->GetGameObject(), false);
  BattleDataSource& battle = BattleDataSource::Instance();
  // Only this panel's own action is cleared; one set by someone else in the meantime stays.
  if (battle.settlementBullet == s_settlementAction) battle.settlementBullet = nullptr;
}

void BattleNormalPanelUICtrl::Destroy() {
  UISubController::Destroy();
  // Icons still in the column and icons in flight to the crown are held in two separate lists, and
  // both have to be returned. The tracked settlement tweens are killed after that.
  for (auto& item : s_bulletStack) item->Exit();
  s_bulletStack.clear();
  for (auto& item : s_waitHandleBulletQueue) item->Exit();
  s_waitHandleBulletQueue.clear();
  for (const auto& tween : s_tweenList) engine::Tween::Kill(tween);
  s_tweenList.clear();
  if (engine::Transform* point = s_bulletPoint.Get()) point->SetLocalPosition(s_bulletPointLocalPosition);
}

// --- score bar, text and stars ----------------------------------------------------------

float BattleNormalPanelUICtrl::BarTarget(const std::vector<std::int32_t>& t, std::int32_t score) {
  // Each threshold has a fixed stop on the bar, and a score between two thresholds moves
  // proportionally between their stops. With thresholds 100, 200 and 300, a score of 150 is
  // halfway from -180 to -99, which gives -139.5; 300 or more gives 0, the full bar.
  static constexpr std::array<float, 4> pos{-289.0f, -180.0f, -99.0f, 0.0f};
  for (std::size_t k = 0; k < 3 && k < t.size(); ++k) {
    if (score >= t[k]) continue;
    const std::int32_t previous = k == 0 ? 0 : t[k - 1];
    const double span = static_cast<double>(t[k]) - previous;
    if (span <= 0.0) return pos[k];  // no span to move along
    return static_cast<float>(pos[k] + (pos[k + 1] - pos[k]) * ((static_cast<double>(score) - previous) / span));
  }
  return pos[3];
}

std::int32_t BattleNormalPanelUICtrl::TopScore(const std::vector<std::int32_t>& t) {
  // The number after the slash is the fourth threshold when there is one, although the bar is
  // already full at the third. With 100, 200, 300 and 400, a score of 300 fills the bar and reads
  // "300/400".
  if (t.size() >= 4) return t[3];
  if (t.size() == 3) return t[2];
  return t.empty() ? 0 : t.back();
}

// The bonus is the full attribute value unless goldScore is above 0 and below it, in which case
// goldScore sets the cap. A goldScore of 0 means no cap. The 64-bit product keeps a large
// goldScore from overflowing.
std::int32_t BattleNormalPanelUICtrl::AttributeBonus(std::int32_t gunAttributeLv, std::int32_t goldScore) {
  // 80 % rounded up, in integers: 40 gives 32 (0.8 has no exact binary form, 40 x 0.8 in double
  // rounds up to 33).
  if (goldScore > 0 && goldScore < gunAttributeLv)
    return static_cast<std::int32_t>((static_cast<std::int64_t>(goldScore) * ATTRIBUTE_CAP_TENTHS + 9) / 10);
  return gunAttributeLv;
}

float BattleNormalPanelUICtrl::FillEnd() const {
  engine::RectTransform* line = s_lineRect.Get();
  // Without a bar the target itself is returned, so Update finishes in one frame.
  return line ? line->GetOffsetMax().x : s_targetPos;
}

void BattleNormalPanelUICtrl::SetScoreAni() {
  BattleDataSource& battle = BattleDataSource::Instance();
  s_targetPos = BarTarget(battle.starScoreArray(), battle.currentScore());
  // Only the target changes here. A further score during the animation moves the target, and the
  // bar carries on from where it is.
  s_isOpenLineAni = true;
}

void BattleNormalPanelUICtrl::SetScore() {
  BattleDataSource& battle = BattleDataSource::Instance();
  const std::vector<std::int32_t> t = battle.starScoreArray();
  if (t.size() < 3)
    engine::Log::Error("BattleNormalPanel: level " + std::to_string(GlobalDataSource::currentLevelID()) + " has " +
                       std::to_string(t.size()) + " score thresholds, not 3 or 4; the bar shows what there is");
  std::string text = std::to_string(battle.currentScore());
  text += '/';
  text += std::to_string(TopScore(t));
  WriteText(mScoreContent.Get(), text);
  // Sets the bar exactly on the target, which SetScoreAni must have computed before.
  if (engine::RectTransform* line = s_lineRect.Get()) line->SetOffsetMax({s_targetPos, 0.0f});
}

void BattleNormalPanelUICtrl::SetStar() {
  BattleDataSource& battle = BattleDataSource::Instance();
  const std::vector<std::int32_t> t = battle.starScoreArray();
  const std::int32_t s = battle.currentScore();
  for (std::size_t i = 0; i < 3 && i < t.size(); ++i) {
    // A score equal to the threshold already earns the star. Levels with fewer than three
    // thresholds leave the remaining stars untouched.
    s_starDataArray[i].StarShow(s < t[i]);
    s_starDataArray[i].SetContent(std::to_string(t[i]));
  }
}

void BattleNormalPanelUICtrl::Update() {
  UISubController::Update();
  if (s_isOpenLineAni) {
    engine::RectTransform* line = s_lineRect.Get();
    // The bar advances on unscaled time, so it keeps moving when game time is slowed or stopped.
    float x = FillEnd();
    // The bar stops on its target: overshooting it could light a star the score has not earned.
    if (x < s_targetPos) x = std::min(s_targetPos, x + s_lineAniSpeed * engine::Time::GetUnscaledDeltaTime());
    if (line) line->SetOffsetMax({x, 0.0f});
    // Only the first star still showing its number is tested, so the stars light in order and at
    // most one per frame.
    for (std::size_t k = 0; k < 3; ++k) {
      if (!s_starDataArray[k].isScoreMode) continue;
      if (x >= s_startPosArray[k + 1]) s_starDataArray[k].StarShow(false);
      break;
    }
    // A target behind the current fill, as after the score is lowered, is not animated: the
    // condition holds at once and SetScore snaps the bar back. The text is written only here, so
    // during play it changes when the bar arrives.
    if (x >= s_targetPos) {
      s_isOpenLineAni = false;
      SetScore();
    }
  }
  if (s_isGoldBuffMove) {
    // Progress runs from 0 to 1 on game time. The last frame usually passes 1, so the end point is
    // then set directly rather than extrapolated.
    s_goldBuffMoveProgress += engine::Time::GetDeltaTime() / s_goldBuffMoveUseTime;
    engine::Transform* badge = goldBufferMove.target.Get();
    if (s_goldBuffMoveProgress < 1.0f) {
      if (badge)
        badge->SetLocalPosition(goldBufferMove.startPoint +
                                (goldBufferMove.endPoint - goldBufferMove.startPoint) * s_goldBuffMoveProgress);
    } else {
      if (badge) badge->SetLocalPosition(goldBufferMove.endPoint);
      s_isGoldBuffMove = false;
    }
  }
}

// --- bullets -------------------------------------------------------------------------------

void BattleNormalPanelUICtrl::SetBullet() {
  BattleDataSource& battle = BattleDataSource::Instance();
  const std::int32_t remaining = battle.remainingBulletCount();
  engine::Transform* point = s_bulletPoint.Get();
  // The difference between bullets left and icons shown: positive adds icons, negative removes
  // them from the end. With 3 bullets left and 5 icons it is -2, and the last two icons leave.
  std::int32_t d = remaining - static_cast<std::int32_t>(s_bulletStack.size());
  while (d != 0) {
    if (d > 0) {
      // The column stops at its limit, and the number below shows the whole count. A shot that
      // leaves the count at or above the limit removes no icon.
      if (static_cast<std::int32_t>(s_bulletStack.size()) >= MAX_BULLET_ICONS) break;
      Vanto::ObjectPool* pool = Vanto::ObjectPool::Instance();
      engine::GameObject* go =
          pool && point ? pool->Pop({Vanto::ObjectPool::PoolType::UI_Game, Vanto::GlobalConstans::Name(Tag::BulletItem)},
                                    Vanto::GlobalConstans::uiPathDic().at(Tag::BulletItem))
                        : nullptr;
      if (!go) {
        engine::Log::Error("BattleNormalPanel: no bullet icon (\"" + Vanto::GlobalConstans::uiPathDic().at(Tag::BulletItem) +
                           "\"); the column stays short");
        break;
      }
      engine::Transform* t = go->GetTransform();
      // A pooled icon may keep the placement of its last use, so parent, position, rotation and
      // scale are all set again. Its position follows from the number of icons already in the
      // column.
      t->SetParent(point, false);
      t->SetLocalPosition({0.0f, s_bulletSpace * static_cast<float>(s_bulletStack.size()), 0.0f});
      t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      t->SetLocalScale(glm::vec3(1.0f));
      auto item = std::make_shared<BulletItemClass>(go);
      const auto sprites = battle.GetBulletSpriteGroup();
      item->SetSprite(sprites[0].Get(), sprites[1].Get());
      s_bulletStack.push_back(std::move(item));
      d -= 1;
    } else {
      if (s_bulletStack.empty()) return;
      std::shared_ptr<BulletItemClass> item = std::move(s_bulletStack.back());
      s_bulletStack.pop_back();
      if (s_isStart)
        item->Exit();
      else
        item->PlayAnimation();
      d += 1;
    }
  }
  engine::Text* count = s_bulletNumberText.Get();
  if (!count) return;
  if (remaining > MAX_BULLET_ICONS) {
    SetActive(count->GetGameObject(), true);
    // The label sits one space beyond the last icon and gives the full count, such as "x12", not
    // the number hidden.
    count->GetTransform()->SetLocalPosition({0.0f, s_bulletSpace * static_cast<float>(s_bulletStack.size()), 0.0f});
    WriteText(count, Times(remaining));
  } else {
    SetActive(count->GetGameObject(), false);
  }
}

// --- badge, buttons, attribute -----------------------------------------------------------

void BattleNormalPanelUICtrl::SetGoldBuffer() {
  const std::int32_t m = GlobalDataSource::Instance().goldMultiple;
  engine::Transform* buff = s_buffRoot.Get();
  // A multiplier of 1 or less hides the badge. Otherwise the badge returns to its start point with
  // zero progress, and Update slides it in.
  if (m > 1) {
    if (buff) SetActive(buff->GetGameObject(), true);
    if (AutoLoadMiniPrefab* badge = s_goldBuffer.Get()) badge->SetData({std::string(Times(m))});
    if (engine::Transform* badge = goldBufferMove.target.Get()) badge->SetLocalPosition(goldBufferMove.startPoint);
    s_isGoldBuffMove = true;
    s_goldBuffMoveProgress = 0.0f;
  } else if (buff) {
    SetActive(buff->GetGameObject(), false);
  }
}

void BattleNormalPanelUICtrl::IsShowCancel(bool isShow) {
  SetActive(mCancelBtn.Get(), isShow);
  // The cancel and switch buttons take turns. Without this test, closing the cancel button would
  // reveal a switch button on a level with a single weapon.
  if (s_isNeedSwitchWeapon)
    if (engine::Button* b = mSwitchWeaponBtn.Get()) SetActive(b->GetGameObject(), !isShow);
}

void BattleNormalPanelUICtrl::OnClickMenuBtn() {
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance())
    ui->OpenControllerr<ShootQuitPanelController>(Tag::ShootQuit);
  menusound::Click();
}

void BattleNormalPanelUICtrl::OnClickSwitchWeaponBtn() {
  menusound::Click();
  engine::Button* b = mSwitchWeaponBtn.Get();
  if (!b) return;
  auto open = [] {
    if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance())
      ui->OpenControllerr<SwitchWeaponPanelController>(Tag::SwitchWeapon);
  };
  // The panel opens only after the button has slid out. The ShowSwitchWeaponBtn message later
  // slides it back in.
  engine::Tween::LocalMoveX(b->GetTransform(), SWITCH_OUT_X, SWITCH_SLIDE)->OnComplete(Bound(open));
}

void BattleNormalPanelUICtrl::OnShowSwitchWeaponBtn() {
  if (engine::Button* b = mSwitchWeaponBtn.Get()) engine::Tween::LocalMoveX(b->GetTransform(), SWITCH_IN_X, SWITCH_SLIDE);
}

void BattleNormalPanelUICtrl::FlyGunAttribute() {
  // Both OnEnter and the GunAttributeFlyUI message can ask for the flight; the flag keeps the same
  // bonus from being credited twice.
  if (s_attributeFlying) return;  // the bonus in flight is this one
  s_attributeFlying = true;
  auto credit = [this] {
    s_attributeFlying = false;
    BattleDataSource& battle = BattleDataSource::Instance();
    // The bonus is worked out before both inputs are zeroed. With gunAttributeLv 50, goldScore 40
    // and a score of 200, the bonus is 32 and the score becomes 232.
    const std::int32_t bonus = AttributeBonus(battle.gunAttributeLv, battle.goldScore);
    if (UIFlyCurrencyImprove* fly = flyCurrency.Get()) SetActive(fly->GetGameObject(), false);
    battle.goldScore = 0;
    battle.gunAttributeLv = 0;
    // Setting the score last lets the score message move the bar once the pending values are
    // already cleared.
    battle.currentScore(battle.currentScore() + bonus);
  };
  UIFlyCurrencyImprove* fly = flyCurrency.Get();
  engine::GameObject* dest = flyDest.Get();
  if (!fly || !dest) {
    credit();  // nothing to show the flight with: the bonus still counts
    return;
  }
  SetActive(fly->GetGameObject(), true);
  fly->FlyCurrency(dest->GetTransform()->GetPosition(), Bound(credit));
}

// --- settlement ----------------------------------------------------------------------------

void BattleNormalPanelUICtrl::Settlement() {
  // A second request would start another chain over the same icons and could call matchEnd twice.
  if (s_settling) {
    engine::Log::Warning("BattleNormalPanel: the settlement was asked for twice; the match ends once");
    return;
  }
  s_settling = true;
  BattleDataSource& battle = BattleDataSource::Instance();
  // With no icons there is nothing to fly, so the match ends at once.
  if (s_bulletStack.empty()) {
    if (battle.matchEnd) battle.matchEnd();
    return;
  }
  FlipBulletStack();
  Track(engine::Tween::DelayedCall(SETTLE_DELAY, Bound([this] { SettlementAnimation(); })));
}

// Only the list is reversed, not the icons on screen. The first icon, at the column's base,
// becomes the last entry, so the settlement can pop from the back and still start at the base.
void BattleNormalPanelUICtrl::FlipBulletStack() { std::reverse(s_bulletStack.begin(), s_bulletStack.end()); }

void BattleNormalPanelUICtrl::SettlementAnimation() {
  if (s_bulletStack.empty()) return;
  std::shared_ptr<BulletItemClass> item = std::move(s_bulletStack.back());
  s_bulletStack.pop_back();
  // The icon waits here during its flight, so Destroy can still return it. Flights all last
  // SETTLE_FLIGHT, so icons land in the order they left and Land can take the front one.
  s_waitHandleBulletQueue.push_back(item);
  engine::Transform* point = s_bulletPoint.Get();
  engine::GameObject* go = item->root.Get();
  const bool last = s_bulletStack.empty();
  // The icon moves out of the column to the column's parent, so the shift of the column below does
  // not drag it off its flight.
  if (go && point) go->GetTransform()->SetParent(point->GetParent(), true);
  engine::Transform* crown = s_crownTransform.Get();
  if (go && crown) {
    auto flight = engine::Tween::Move(go->GetTransform(), crown->GetPosition(), SETTLE_FLIGHT);
    flight->OnComplete(Bound([this, last] { Land(last); }));
    Track(flight);
  } else {
    // Without an icon or crown to animate, the landing still comes after the same time, so its
    // points and the end of the match are not lost.
    Track(engine::Tween::DelayedCall(SETTLE_FLIGHT, Bound([this, last] { Land(last); })));
  }
  menusound::PlayEffect("UI_STAGE_INFO");
  if (!last && point) {
    // The spacing is subtracted, so the column shifts by one place and the next icon takes the
    // base position. When this shift ends, the next icon is launched, usually as its own step in
    // the chain; the last icon needs none.
    const glm::vec3 up = point->GetLocalPosition() - glm::vec3(0.0f, s_bulletSpace, 0.0f);
    auto step = engine::Tween::LocalMove(point, up, SETTLE_STEP);
    step->OnComplete(Bound([this] { SettlementAnimation(); }));
    Track(step);
  }
}

void BattleNormalPanelUICtrl::Land(bool last) {
  AnimationManager::Instance().SenAnimationPlayMessage(Vanto::GlobalConstans::BattleNormalCrownAni);
  if (!s_waitHandleBulletQueue.empty()) {
    std::shared_ptr<BulletItemClass> item = std::move(s_waitHandleBulletQueue.front());
    s_waitHandleBulletQueue.pop_front();
    // The icon goes straight back to the pool here, since it never played its exit animation and
    // has no delayed call pending from it.
    if (engine::GameObject* go = item->root.Get()) {
      if (Vanto::ObjectPool* pool = Vanto::ObjectPool::Instance())
        pool->Push(go);
      else
        engine::Object::Destroy(go);
    }
  }
  BattleDataSource& battle = BattleDataSource::Instance();
  // Points are added per landing, through the setter, so the bar and stars follow while the
  // remaining icons are still flying.
  battle.currentScore(battle.currentScore() + SETTLE_POINTS);
  menusound::PlayEffect("SE_GETCURRENCY");
  // Called after the last points are added, so whoever handles matchEnd reads the final score.
  if (last && battle.matchEnd) battle.matchEnd();
}
