/*
 * Runs the panel after a battle: win or fail state, a marker moving along a path of dots for each
 * ten levels, the reward on the new dot and the way on. Awake works out the level figures that
 * ShowWinOrLose needs. A win builds the path in InitProgress, waits for the win clip, then goes
 * through MoveAnim and RewardAnim to WireWinButtons. The win buttons get their actions there, so
 * each branch on the way has to reach it. Leaving destroys the panel, while the next entry panel
 * opens from a delayed call that does not use it.
 */
#include "game/menus/BattleResultPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Render/Camera.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Storage/PlayerPrefs.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/shooting/HudLookups.h"
#include "game/menus/UIManager.h"
#include "game/core/Startup/Global.h"
#include "game/core/Startup/OrrinFacade.h"
#include "game/core/kelvo/ContrastTest.h"
#include "game/core/kelvo/Game.h"
#include "game/data/DataCore.h"
#include "game/data/DataManager.h"
#include "game/data/PhysicalContrl.h"
#include "game/data/Player.h"
#include "game/data/PlayerProxy.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/loading/SoundManager.h"
#include "game/menus/EnterViewPanel.h"
#include "game/menus/EvaluateController.h"
#include "game/menus/GameView.h"
#include "game/menus/GivingWeaponsPanel.h"
#include "game/shooting/ShootView.h"

BOLTMERE_REGISTER_COMPONENT(BattleResultPanel, "BattleResultPanel")

namespace {

using KT::Sound::MuteType;

void PlaySound(const char* name, MuteType mask = MuteType::SoundEff, bool loop = false) {
  KT::Sound::SoundManager::Instance().Play(name, mask, loop, 1.0f);
}

void Show(engine::GameObject* go, bool show) { hud::SetActive(go, show); }
template <class C>
void Show(const engine::Ref<C>& c, bool show) {
  if (C* p = c.Get()) Show(p->GetGameObject(), show);
}

bool Has(const std::vector<std::int32_t>& list, std::int32_t v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

// The English caption of a button is its child 1.
void ShowCaption(engine::Button* b) {
  engine::Transform* t = b ? b->GetTransform() : nullptr;
  if (t && t->GetChildCount() > 1) Show(t->GetChild(1)->GetGameObject(), true);
}

// Leaves the button with this one action, so wiring it again does not make a click run twice.
void Wire(engine::Button* b, engine::Action<> action) {
  if (!b) return;
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener(std::move(action));
}

// The handle is reset as well, so a second Kill on it does nothing.
void Kill(engine::TweenHandle& t) {
  if (t) engine::Tween::Kill(t);
  t.reset();
}

KT::Data::PlayerProxy* Proxy() { return KT::Data::DataCore::Instance().getNetworkProxy<KT::Data::PlayerProxy>(); }

// Finds the camera of the canvas around the component, or null if there is no canvas or its
// worldCamera is not an engine::Camera.
engine::Camera* CanvasCamera(const engine::Component* c) {
  engine::Canvas* canvas = c->GetGameObject()->GetComponentInParent<engine::Canvas>();
  return canvas ? dynamic_cast<engine::Camera*>(canvas->worldCamera.Get()) : nullptr;
}

}  // namespace

void BattleResultPanel::Awake() {
  // The first test wins when both are on. The limit chosen here decides up to which MaxLevel the
  // weapon icon is placed and which list of box dots is used.
  maxWeaponRewardLV = kelvo::ContrastTest::weaponAwardIn10_100()  ? newMaxWeaponLv1
                      : kelvo::ContrastTest::weaponAwardIn10_50() ? newMaxWeaponLv2
                                                                  : oldMaxWeaponLv;
  if (auto* canvas = GetGameObject()->GetComponent<engine::Canvas>()) {
    engine::GameObject* shop = engine::GameObject::Find("CameraShop");
    if (auto* camera = shop ? shop->GetComponent<engine::Camera>() : nullptr) canvas->worldCamera = camera;
  }
  KT::Data::PlayerProxy* proxy = Proxy();
  CurrLevel = proxy ? proxy->param().choosenFieldID : 0;
  MaxLevel = proxy ? proxy->GetMaxlevel() : 0;
  // The place inside the current block of ten: level 23 gives 3, and level 20 gives 10 rather than
  // 0. A MaxLevel of 0, as without a proxy, also gives 10.
  IndexLevel = MaxLevel % 10 == 0 ? 10 : MaxLevel % 10;
  ItemOffsetY = 0.0f;
  // This is the same limit under which InitProgress places the weapon icon; the path is shifted
  // along y for it.
  if (maxWeaponRewardLV >= MaxLevel)
    if (engine::Transform* path = goPath.Get())
      path->SetLocalPosition(path->GetLocalPosition() - glm::vec3(0.0f, pathOffset, 0.0f));
  rewardMaxLevel = engine::PlayerPrefs::GetInt(RewardMaxLevelKey, 0);
  // New means that the level just played is the highest one and its reward is not yet stored.
  // Level 20 with 10 stored is new; level 12 replayed under a MaxLevel of 20 is not.
  IsNewRewardLevel = rewardMaxLevel < MaxLevel && MaxLevel == CurrLevel;
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  const kelvo::ChallengeDataDefine* row = tables ? tables->GetChallengeDataByID(CurrLevel) : nullptr;
  // For such a level the challenge button stands in for Next and Replay; WireWinButtons gives it
  // the same action as Next.
  if (row && row->ConstraintType == 1) {
    Show(BtnNext, false);
    Show(BtnReplay, false);
    Show(BtnChallenge, true);
  }
  for (engine::Button* b : {BtnReplay.Get(), BtnNext.Get(), BtnChallenge.Get()}) ShowCaption(b);
}

void BattleResultPanel::OnDestroy() {
  // The running tweens belong to this panel's animation and call back into it, so they are stopped
  // before it goes.
  Kill(TweenHandle);
  Kill(mTweenHandle);
  Kill(ltdTween);
  // The weapon model is made without a parent, so it would outlive the panel if it were not
  // destroyed here.
  if (engine::GameObject* weapon = curWeapon.Get()) engine::Object::Destroy(weapon);
  if (engine::GameObject* map = MapRoot()) {
    // The search includes the map's children, and the first Animation that has the state is played
    // at 0.7 speed; the loop then stops.
    for (engine::Animation* anim : map->GetComponentsInChildren<engine::Animation>(true)) {
      if (engine::AnimationState* s = anim->GetState("EnterMapViewAni")) {
        s->speed = 0.7f;
        anim->Play("EnterMapViewAni");
        break;
      }
    }
  }
  DoJob = nullptr;
}

void BattleResultPanel::ShowWinOrLose(const KT::Data::PlayerShootParam& results, engine::Action<> job) {
  ShootParam = results;
  // The job is kept for later: Replay runs it after a win, EnterLevelOnClick after a loss.
  DoJob = std::move(job);
  SetCurrency();
  const bool win = IsWin();
  PlaySound(win ? "SE_CLASSIC_RESULT_WIN" : "SE_RESULT_LOSE");
  mTweenHandle = engine::Tween::DelayedCall(win ? 1.0f : 1.5f, engine::Action<>(this, [] {
                                              PlaySound("BGM_LOBBY", MuteType::BG, true);
                                            }));
  Show(WinState.Get(), win);
  Show(FailState.Get(), !win);
  // A loss ends here: no path is built, and the two fail buttons work at once, without waiting for
  // an animation.
  if (!win) {
    hud::SetText(TxtFailScore.Get(), std::to_string(ShootParam.score));
    if (engine::Animation* anim = Animation.Get()) anim->Play("FailAnimationNew");
    Wire(BtnFailHome.Get(), engine::Action<>(this, &BattleResultPanel::BackBtnOnClick));
    Wire(BtnFailReplay.Get(), engine::Action<>(this, &BattleResultPanel::EnterLevelOnClick));
    return;
  }
  PlaySound("SE_CLASSIC_RESULT_WIN");
  InitProgress();
  if (engine::Animation* anim = WinAnim.Get()) anim->Play("WinRewardAni");
  ParachuteCheck(CurrLevel);
  // The wait equals the clip's length, so the marker starts to move when the win animation has
  // played through at normal speed.
  TweenHandle = engine::Tween::DelayedCall(hud::ClipLength(WinAnim.Get(), "WinRewardAni"),
                                           engine::Action<>(this, &BattleResultPanel::MoveAnim));
}

void BattleResultPanel::SetCurrency() {
  hud::SetText(TxtDollar.Get(), Global::CurrencyScaleConversion(kelvo::Player::Instance().GetDollars()));
}

// --- the dot path ------------------------------------------------------------------------

glm::vec2 BattleResultPanel::Dot(std::int32_t index) const {
  // DotPos is filled by InitProgress, so that has to run first. An index off the path is logged
  // and clamped: with 11 dots, 12 gives dot 10 and -1 gives dot 0.
  if (DotPos.empty()) {
    engine::Log::Error("BattleResultPanel: the dot path has no dots; dot " + std::to_string(index) +
                       " stands at the origin");
    return glm::vec2(0.0f);
  }
  const auto last = static_cast<std::int32_t>(DotPos.size()) - 1;
  if (index < 0 || index > last) {
    const std::int32_t used = std::clamp(index, 0, last);
    engine::Log::Error("BattleResultPanel: dot " + std::to_string(index) + " is outside the path's " +
                       std::to_string(last + 1) + " dots; dot " + std::to_string(used) + " is used");
    index = used;
  }
  return DotPos[static_cast<std::size_t>(index)];
}

engine::Image* BattleResultPanel::Line(std::int32_t index) const {
  // Works like Dot, but an empty list gives null, and so does a line without an Image; the caller
  // has to test the result.
  if (Lines.empty()) {
    engine::Log::Error("BattleResultPanel: the dot path has no lines; line " + std::to_string(index) +
                       " is not drawn");
    return nullptr;
  }
  const auto last = static_cast<std::int32_t>(Lines.size()) - 1;
  if (index < 0 || index > last) {
    const std::int32_t used = std::clamp(index, 0, last);
    engine::Log::Error("BattleResultPanel: line " + std::to_string(index) + " is outside the path's " +
                       std::to_string(last + 1) + " lines; line " + std::to_string(used) + " is used");
    index = used;
  }
  return Lines[static_cast<std::size_t>(index)].Get();
}

glm::vec3 BattleResultPanel::MarkerPlace(std::int32_t index) const {
  const glm::vec2 d = Dot(index);
  // ItemOffsetY is read at the time of the call, so whoever lifts the marker above an icon must
  // set it before the place is asked for.
  return glm::vec3(d.x, d.y + ItemOffsetY, 1.0f);
}

void BattleResultPanel::InitProgress() {
  // Both lists are rebuilt from the scene, and clearing them keeps a second call from appending
  // the same dots and lines again.
  DotPos.clear();
  Lines.clear();
  if (engine::Transform* dots = Dots.Get())
    for (int i = 0; i < dots->GetChildCount(); ++i) DotPos.emplace_back(dots->GetChild(i)->GetLocalPosition());
  if (engine::Transform* lines = linePoint.Get())
    for (int i = 0; i < lines->GetChildCount(); ++i)
      Lines.emplace_back(lines->GetChild(i)->GetGameObject()->GetComponent<engine::Image>());

  if (engine::Transform* dots = Dots.Get()) {
    // Dot 0 is where the path begins and is left as it is. With no children the limit is -1 and
    // the loop does not run.
    const int shown = std::min(IndexLevel, dots->GetChildCount() - 1);
    for (int i = 1; i <= shown; ++i) Show(dots->GetChild(i)->GetGameObject(), true);
  }
  const auto lineCount = static_cast<std::int32_t>(Lines.size());
  if (IndexLevel > lineCount)
    engine::Log::Error("BattleResultPanel: the path has " + std::to_string(lineCount) + " lines for dot " +
                       std::to_string(IndexLevel) + "; only those are filled");
  for (std::int32_t i = 0; i < std::min(IndexLevel, lineCount); ++i) {
    const bool leftForMove = IsNewRewardLevel && i == IndexLevel - 1;
    if (engine::Image* line = Lines[static_cast<std::size_t>(i)].Get()) line->SetFillAmount(leftForMove ? 0.0f : 1.0f);
  }

  // The icon template has to be loaded before the Create calls below, since CreateItem does
  // nothing without it.
  ItemClone = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(ItemPath, "", KT::Loader::ResCacheMode(5));
  if (!ItemClone) engine::Log::Error(std::string("BattleResultPanel: the reward icon \"") + ItemPath + "\" did not load");
  Items.clear();

  // Up to NewUserRewardLevel the path shows just the weapon. Beyond that boxes are always placed,
  // the weapon up to its limit, and keys and the coin once MaxLevel has passed their opening
  // levels.
  if (MaxLevel <= NewUserRewardLevel) {
    CreateWeapon();
  } else {
    if (MaxLevel <= maxWeaponRewardLV) CreateWeapon();
    CreateBox();
    if (MaxLevel > RewardKeyOpenLevel) CreateKeys();
    if (MaxLevel > RewardCoinOpenLevel) {
      CreateItem(SettleRewardType::Coin, {6});
      if (IndexLevel == 6) ItemOffsetY = 30.0f;
    }
  }
  // Placed after the icons, because creating them can set ItemOffsetY. A new level starts one dot
  // back, so level 13 begins on dot 2 and MoveAnim takes it to dot 3; otherwise the marker already
  // stands on its final dot.
  if (engine::Transform* marker = PosItem.Get())
    marker->SetLocalPosition(MarkerPlace(IsNewRewardLevel ? IndexLevel - 1 : IndexLevel));
}

void BattleResultPanel::CreateBox() {
  CreateItem(SettleRewardType::Box, MaxLevel > maxWeaponRewardLV ? BoxRewardLevels : BoxLVForNewVersion);
  if (Has(BoxRewardLevels, IndexLevel)) ItemOffsetY = 30.0f;
}

void BattleResultPanel::CreateKeys() {
  CreateItem(SettleRewardType::Key, KeyRewardLevels);
  if (Has(KeyRewardLevels, IndexLevel)) ItemOffsetY = 30.0f;
}

void BattleResultPanel::CreateItem(SettleRewardType type, const std::vector<std::int32_t>& dots) {
  engine::GameObject* clone = ItemClone.Get();
  if (!clone) return;
  // The numbers are both the dot to stand on and the Index by which ItemOn finds the icon later.
  for (std::int32_t d : dots) {
    engine::GameObject* go = engine::Instantiate(clone, Container.Get(), false);
    const glm::vec2 at = Dot(d);
    go->GetTransform()->SetLocalPosition(glm::vec3(at, 1.0f));
    auto* item = go->GetComponent<BattleResultItem>();
    if (!item) {
      engine::Log::Error(std::string("BattleResultPanel: \"") + ItemPath + "\" carries no BattleResultItem");
      engine::Object::Destroy(go);
      // The clones all come from one template, so the rest would lack the component too and the
      // loop ends.
      return;
    }
    item->Init(d, type);
    // Keys start closed. Other icons count as opened up to the marker: with IndexLevel 6, dot 6 is
    // opened too if the level is not new; if it is new, just dots below 6 are, and the icon on 6
    // is left for RewardAnim.
    if (type == SettleRewardType::Key)
      item->State(false);
    else if (IsNewRewardLevel ? d < IndexLevel : d <= IndexLevel)
      item->State(true);
    Items.emplace_back(item);
  }
}

void BattleResultPanel::CreateWeapon() {
  // True for levels 10, 20, 30 and so on, going by the level just played and not by MaxLevel.
  // RewardAnim also needs the model before it takes the weapon branch.
  isRewardWeapon = CurrLevel > 9 && CurrLevel % 10 == 0;
  CreateItem(SettleRewardType::Weapon, {10});
  ltdTween = engine::Tween::DelayedCall(0.5f, engine::Action<>(this, &BattleResultPanel::ShowWeaponModel));
}

void BattleResultPanel::ShowWeaponModel() {
  // Numbers the block of ten from 1: levels 1 to 10 give 1, 11 to 20 give 2, and 21 gives 3. The
  // weapon is the list entry one below that, and a list too short for the block shows none.
  const std::int32_t a = MaxLevel / 10 == 0 ? 1 : (MaxLevel + 9) / 10;
  const std::vector<std::int32_t>& list = UIManager::rewardWeaponList();
  if (static_cast<std::int32_t>(list.size()) < a) return;
  weaponId = list[static_cast<std::size_t>(a - 1)];
  // The stored level already covers the end of this block, so its weapon was given: with 20
  // stored, block 2 shows no model. weaponId is set all the same.
  if (rewardMaxLevel >= a * 10) return;
  if (IndexLevel == 10) ItemOffsetY = 50.0f;
  MakeWeaponModel(glm::vec2(0.0f), 50.0f, 0.11f);
}

void BattleResultPanel::CreateWeaponModel_10_90() {
  const std::int32_t block = MaxLevel / 10;
  const std::vector<std::int32_t>& list = UIManager::rewardWeaponList();
  if (static_cast<std::int32_t>(list.size()) <= block || rewardMaxLevel >= block * 10 + 10) return;
  weaponId = list[static_cast<std::size_t>(block)];
  if (IndexLevel == 10) ItemOffsetY = 50.0f;
  MakeWeaponModel(glm::vec2(5.0f, 80.0f), 1.0f, 0.0f);
}

void BattleResultPanel::MakeWeaponModel(glm::vec2 screenShift, float depth, float lift) {
  const std::string path = std::string(RewardWeaponPath) + std::to_string(weaponId);
  auto* tmpl = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(path, "", KT::Loader::ResCacheMode(5));
  if (!tmpl) {
    engine::Log::Error("BattleResultPanel: the reward weapon \"" + path + "\" did not load; no model shown");
    return;
  }
  engine::GameObject* model = engine::Instantiate(tmpl);
  // The model stays inactive while it is moved and scaled to zero, so it is not seen at the
  // template's place or size.
  model->SetActive(false);  // placed first, then shown growing
  curWeapon = model;
  engine::Transform* t = model->GetTransform();
  glm::vec3 at(0.0f);
  // Dot 10 is the weapon's dot; a shorter path uses its last one, and a path without dots leaves
  // the world origin.
  if (engine::Transform* dots = Dots.Get(); dots && dots->GetChildCount() > 0)
    at = dots->GetChild(std::min(10, dots->GetChildCount() - 1))->GetPosition();
  // The shift is in screen units, so the dot goes to screen space, is shifted and given its
  // distance from the camera, and comes back as a world point. Without a camera the depth is used
  // directly as world z.
  if (engine::Camera* camera = CanvasCamera(this)) {
    glm::vec3 screen = camera->WorldToScreenPoint(at) + glm::vec3(screenShift, 0.0f);
    screen.z = depth;
    at = camera->ScreenToWorldPoint(screen);
  } else {
    at.z = depth;
  }
  at.y += lift;
  t->SetPosition(at);
  // The target size is read before the scale is zeroed; read afterwards it would be zero and the
  // model would never grow.
  const glm::vec3 scale = t->GetLocalScale() * 2.0f;
  t->SetLocalScale(glm::vec3(0.0f));
  model->SetActive(true);
  engine::Tween::Scale(t, scale, 0.3f);
}

void BattleResultPanel::UpdateKeyUI(std::int32_t count) {
  // The clamp keeps the count inside the row: with 3 slots, 5 lights 3 and -1 lights none. Slots
  // are just switched on here, so a lower count does not darken any.
  const auto lit = static_cast<std::size_t>(std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(Keys.size())));
  for (std::size_t i = 0; i < lit; ++i) {
    engine::GameObject* slot = Keys[i].Get();
    engine::Transform* t = slot ? slot->GetTransform() : nullptr;
    if (t && t->GetChildCount() > 0) Show(t->GetChild(0)->GetGameObject(), true);
  }
}

void BattleResultPanel::UpdateSlotUI(bool on) {
  engine::GameObject* slot = Slot.Get();
  engine::Transform* t = slot ? slot->GetTransform() : nullptr;
  if (!t) return;
  // Child 0 is the look for off and child 1 the look for on, so one of them shows at a time.
  if (t->GetChildCount() > 0) Show(t->GetChild(0)->GetGameObject(), !on);
  if (t->GetChildCount() > 1) Show(t->GetChild(1)->GetGameObject(), on);
}

void BattleResultPanel::ArrowAnim() {
  engine::GameObject* arrows = Arrows.Get();
  if (!arrows) return;
  Show(arrows, true);
  engine::Transform* t = arrows->GetTransform();
  // The arrows appear one after another, 0.05 s apart: child 0 at once, child 3 after 0.15 s. The
  // reference is looked up again when the call fires, so an arrow that is gone by then is skipped.
  for (int i = 0; i < t->GetChildCount(); ++i) {
    engine::Ref<engine::GameObject> child(t->GetChild(i)->GetGameObject());
    engine::Tween::DelayedCall(0.05f * static_cast<float>(i), engine::Action<>(this, [child] {
                                 if (engine::GameObject* go = child.Get()) go->SetActive(true);
                               }));
  }
  // The slot lights after 0.6 s and the buttons are wired 0.2 s later, which makes 0.8 s from the
  // start.
  engine::Tween::DelayedCall(0.6f, engine::Action<>(this, [this] {
                               UpdateSlotUI(true);
                               PlaySound("UI_TIMERACE_ENTRYFEE");
                               engine::Tween::DelayedCall(0.2f, engine::Action<>(this, &BattleResultPanel::WireWinButtons));
                             }));
}

// --- the parachute -------------------------------------------------------------------------

void BattleResultPanel::ParachuteCheck(std::int32_t level) {
  // The button starts hidden and stays so unless every test below passes: no key or box on the
  // current dot, level 15 or higher, a loaded rewarded ad, and an exhibition count of at most 5.
  Show(BtnReward, false);
  if (Has(KeyRewardLevels, IndexLevel) || Has(BoxRewardLevels, IndexLevel) || level < 15) return;
  kelvo::AdManager* ads = kelvo::AdManager::instance();
  if (!ads || !ads->HasLoadedRewardedAd() || UIManager::RewardExhibitionCount() > 5) return;
  const std::int32_t digit = level % 10;
  // Level 15 as the highest level shows it without a draw. Otherwise the last digit must not be 6
  // or 0 and the draw must be at most 2.5; over 1 to 10.01 an even spread gives about one chance
  // in six.
  const bool show = (level == 15 && MaxLevel == 15) ||
                    (digit != 6 && digit != 0 && engine::Random::Range(1.0f, 10.01f) <= 2.5f);
  if (!show) return;
  UIManager::RewardExhibitionCount(UIManager::RewardExhibitionCount() + 1);
  Show(BtnReward, true);
  if (engine::Animation* anim = Animation.Get()) {
    if (engine::AnimationState* s = anim->GetState("WinRewardParachute")) s->speed = 0.2f;
    anim->Play("WinRewardParachute");
  }
}

// --- the move to the new dot and its reward ------------------------------------------------

void BattleResultPanel::MoveAnim() {
  // Nothing moves for a level that is not new: the marker already stands on its dot and the lines
  // are full, so the buttons are wired at once.
  if (!IsNewRewardLevel) {
    WireWinButtons();
    return;
  }
  if (engine::Transform* marker = PosItem.Get())
    mTweenHandle = engine::Tween::LocalMove(marker, MarkerPlace(IndexLevel), 0.1f);
  engine::Ref<engine::Image> line(Line(IndexLevel - 1));
  TweenHandle = engine::Tween::Float(0.0f, 1.0f, 0.1f, [line](float f) {
    if (engine::Image* img = line.Get()) img->SetFillAmount(f);
  });
  TweenHandle->SetTarget(this);
  // The reward waits for the line to be full; the marker's own move has the same 0.1 s length.
  TweenHandle->OnComplete(engine::Action<>(this, &BattleResultPanel::RewardAnim));
}

BattleResultItem* BattleResultPanel::ItemOn(std::int32_t dot) const {
  for (const engine::Ref<BattleResultItem>& item : Items)
    if (BattleResultItem* i = item.Get(); i && i->Index == dot) return i;
  return nullptr;
}

void BattleResultPanel::RewardAnim() {
  // The icon may be missing, for instance if its template did not load; the branches below still
  // run without it.
  BattleResultItem* icon = ItemOn(IndexLevel);
  const bool keyDot = Has(KeyRewardLevels, IndexLevel);
  const bool boxDot = Has(BoxRewardLevels, IndexLevel);
  // The order of the tests matters, since the weapon comes before a box on the same dot. curWeapon
  // is empty if ShowWeaponModel skipped or failed to load the model, and the later branches then
  // decide.
  if (isRewardWeapon && curWeapon) {
    Show(curWeapon.Get(), false);
    if (!engine::Instantiate(ModelShowPath, GetTransform()))
      engine::Log::Error(std::string("BattleResultPanel: the weapon showcase \"") + ModelShowPath + "\" did not load");
    // Storing the level makes Awake treat it as not new next time, so this weapon is not presented
    // again.
    engine::PlayerPrefs::SetInt(RewardMaxLevelKey, MaxLevel);
    WireWinButtons();
  } else if (boxDot && !keyDot && MaxLevel >= RewardBoxOpenLevel) {
    if (icon) icon->Play();
    engine::PlayerPrefs::SetInt(RewardMaxLevelKey, MaxLevel);
    // The icon gets 0.5 s to play before the reward box opens over the panel. The level is stored
    // before the wait, so leaving early does not bring the box back.
    TweenHandle = engine::Tween::DelayedCall(0.5f, engine::Action<>(this, [this] {
                                               WireWinButtons();
                                               UIManager::CancelCurrCoroutine();
                                               Show(curWeapon.Get(), false);
                                               if (!engine::Instantiate(RewardBoxPath, GetTransform()))
                                                 engine::Log::Error(std::string("BattleResultPanel: the reward box \"") +
                                                                    RewardBoxPath + "\" did not load");
                                             }));
  } else if (IndexLevel == 6 && MaxLevel >= RewardCoinOpenLevel && !keyDot && !boxDot) {
    if (icon) icon->Play();
    PlaySound("SE_OPEN_BOX");
    WireWinButtons();
  } else {
    WireWinButtons();
  }
}

// Called from several ends of the animation chain; Wire replaces the old listener, so repeated
// calls do no harm to the click count.
void BattleResultPanel::WireWinButtons() {
  Wire(BtnNext.Get(), engine::Action<>(this, &BattleResultPanel::EnterLevelOnClick));
  Wire(BtnChallenge.Get(), engine::Action<>(this, &BattleResultPanel::EnterLevelOnClick));
  Wire(BtnReplay.Get(), engine::Action<>(this, &BattleResultPanel::Replay));
  Wire(BtnReward.Get(), engine::Action<>(this, &BattleResultPanel::OnClickReward));
}

// --- buttons and the way on ------------------------------------------------------------------

engine::GameObject* BattleResultPanel::MapRoot() const {
  engine::Transform* parent = GetTransform()->GetParent();
  // The map is taken to be the first child of the panel's parent. If the panel itself is first, or
  // has no parent, there is no map and null is returned.
  if (!parent || parent->GetChildCount() == 0) return nullptr;
  engine::GameObject* first = parent->GetChild(0)->GetGameObject();
  return first == GetGameObject() ? nullptr : first;
}

void BattleResultPanel::ShowMapRoot() const { Show(MapRoot(), true); }

void BattleResultPanel::EnterLevelOnClick() {
  ShowMapRoot();
  // A win goes on to the next level, 12 to 13. After a loss with no physical value left the same
  // level's entry panel opens, and otherwise the stored job runs.
  if (IsWin()) {
    mStageID = 0;
    LevelSwitch(CurrLevel + 1, nullptr);
  } else if (PhysicalContrl::physicalVaule() <= 0) {
    LevelSwitch(CurrLevel, nullptr);
  } else if (DoJob) {
    DoJob();
  }
}

void BattleResultPanel::Replay() {
  ShowMapRoot();
  if (IsWin() && DoJob) DoJob();
  GameView::IsOpenWindEnter() = ShootView::IsOpenWindScrene();
}

void BattleResultPanel::BackBtnOnClick() {
  // The marker may still be moving, so its tweens are stopped before Leave destroys the panel.
  if (engine::Transform* marker = PosItem.Get()) engine::Tween::Kill(marker);
  ShowMapRoot();
  Leave(nullptr);
}

void BattleResultPanel::LevelSwitch(std::int32_t level, engine::Action<> callback) {
  // The entry panel is scheduled before Leave, because the panel no longer exists once Leave has
  // destroyed it.
  OnPhysicalVauleNone(level);
  Leave(std::move(callback));
}

void BattleResultPanel::Leave(engine::Action<> callback) {
  // The panel is destroyed at once, so from here on no member may be touched; the callback is a
  // parameter and stays valid. Ready is sent last, after the callback.
  engine::Object::DestroyImmediate(GetGameObject());
  if (callback) callback();
  if (auto* facade = KTCore::OrrinFacade::Instance()) facade->Send<Events::Ready>();
}

void BattleResultPanel::OnPhysicalVauleNone(std::int32_t level) {
  // Levels are table ids: one past the last row goes to the last row (the map's own clamp).
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  // Going by the last row's ID, a win on the final level stays there: with a last ID of 300, level
  // 301 becomes 300. An empty table leaves the level as it is.
  if (tables && !tables->ChallengeData.empty()) {
    const std::int32_t last = tables->ChallengeData.back().ID;
    if (level > last) level = last;
  }
  // An entry still pending is cancelled first, so two quick calls do not open two panels.
  UIManager::CancelCurrCoroutine();
  // The action captures just the level and no panel, so it still runs after Leave has destroyed
  // the panel. When it fires, the evaluation prompt takes the entry panel's place if the player's
  // assessment level is set and equals this level.
  UIManager::cor() = kelvo::Game::DelayedCall(engine::Action<>([level] {
                                              // This call is the pending one: drop its handle only.
                                              UIManager::cor() = engine::Coroutine();
                                              const std::int32_t due = kelvo::Player::Instance().GetAssessmentLevel();
                                              if (due > 0 && due == level)
                                                EvaluatePromptView::Show(nullptr, level);
                                              else
                                                CreatEnterPanel(level);
                                            }),
                                            EnterDelay);
}

void BattleResultPanel::CreatEnterPanel(std::int32_t level) {
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  const kelvo::ChallengeDataDefine* row = tables ? tables->GetChallengeDataByID(level) : nullptr;
  // The level has to have a row, as its data goes into the wrapper for the entry view; this is
  // checked before anything is instantiated.
  if (!row) {
    engine::Log::Error("BattleResultPanel: level " + std::to_string(level) + " has no challenge row; no entry panel");
    return;
  }
  engine::GameObject* copy = engine::Instantiate(EnterViewPath);
  EnterViewPanel* view = copy ? copy->GetComponent<EnterViewPanel>() : nullptr;
  if (!view) {
    engine::Log::Error(std::string("BattleResultPanel: the entry panel \"") + EnterViewPath + "\" did not load");
    // A copy without the EnterViewPanel component would stay in the scene with nobody to close it,
    // so it is destroyed.
    if (copy) engine::Object::Destroy(copy);
    return;
  }
  // Over the menu scene's view, stretched like the map cells' own entry panel.
  if (GameView* gameView = engine::GameObject::FindObjectOfType<GameView>()) {
    // The parent is set first because the anchors are relative to it; without a GameView the copy
    // stays where it was made and is still shown.
    copy->GetTransform()->SetParent(gameView->GetTransform(), false);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(copy->GetTransform())) {
      rect->SetAnchorMin({0.0f, 0.0f});
      rect->SetAnchorMax({1.0f, 1.0f});
    }
    copy->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
  }
  StageWrapperData wrapper;
  wrapper.challengeData = *row;
  view->showEnterView(wrapper, engine::Action<StageWrapperData*>(&BattleResultPanel::Worker));
}

void BattleResultPanel::Worker(StageWrapperData* wrapper) { GivingWeaponsPanel::worker(wrapper); }

void BattleResultPanel::OnClickReward() {
  Show(curWeapon.Get(), false);
  // Hiding the button first keeps the reward from being asked for a second time from this panel.
  Show(BtnReward, false);
  CountdownSettlement* settle = Settle.Get();
  if (!settle) {
    engine::Log::Error("BattleResultPanel: no coin settlement to pay the parachute reward");
    return;
  }
  Show(settle->GetGameObject(), true);
  // The settlement is told that it serves the win panel, and which one, before the amount is set
  // from CurrLevel and its entry animation starts.
  settle->isWinPanel = true;
  settle->battleResultPanel = this;
  settle->ThreeStarCurrency(CurrLevel);
  settle->PalyEnterAni();
}
