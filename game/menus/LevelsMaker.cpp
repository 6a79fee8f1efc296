/*
 * Builds the level wheel, finds the cell at its centre and loads that cell's level. OnStart fills
 * the list; after that UpdatePosition watches the pointer and the scroll position, and once the
 * list rests it records the nearest cell in centerTransfrom. That cell sees the record in its own
 * OnUpdate, selects itself, scrolls into place and asks the maker for a delayed jump. The cells
 * and the maker share selectIndex, centerTransfrom, checkFlag and isAnim; isAnim holds back
 * selection while the pass animation runs.
 */
#include "game/menus/LevelsMaker.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Input/Screen.h"
#include "engine/Input/Touch.h"
#include "engine/Reflect/TypeRegistry.h"
#include "game/core/Messenger.h"
#include "game/core/kelvo/Game.h"
#include "game/data/DataCore.h"
#include "game/data/PlayerProxy.h"
#include "game/shooting/StaticObjectManager.h"
#include "game/menus/ChallengeManager.h"
#include "game/shooting/DragProcessor.h"

namespace UIPlugs::ScrollCircleMaker {

namespace {

KT::Data::PlayerProxy* Proxy() {
  return KT::Data::DataCore::Instance().getNetworkProxy<KT::Data::PlayerProxy>();
}

// A finger on the screen or the mouse held. A touch lifted this frame still counts among the
// frame's touches but is no finger down: the tap that selected a cell must not cancel its jump.
bool PointerDown() {
  for (const engine::Touch& touch : engine::Input::GetTouches())
    if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled) return true;
  return engine::Input::GetMouseButton(0);
}

// Text colour of cells that are not selected: "#bbceef".
constexpr engine::Color kIdleNumber{187.0f / 255.0f, 206.0f / 255.0f, 239.0f / 255.0f, 1.0f};

void SetLocalPositionIfChanged(engine::GameObject* go, glm::vec3 p) {
  if (go && go->GetTransform()->GetLocalPosition() != p) go->GetTransform()->SetLocalPosition(p);
}

}  // namespace


// --- cell ---------------------------------------------------------------------------------

float LevelItem::GetLocation(int level) { return static_cast<float>(201 * level - (level % 10) - 200); }

// Integer division gives the step: entry 25 moves by 20. It must agree with GetLocation: level
// 10's cell stands at 200 * 9 = 1800, plus 10 makes 1810, and GetLocation(10) is 2010 - 0 - 200 =
// 1810.
float LevelItem::BgOffset(int entry) { return entry > 0 ? 10.0f * static_cast<float>(entry / 10) : 0.0f; }

void LevelItem::InitComponents() {
  engine::GameObject* go = gameObject();
  if (engine::Transform* bg = transform()->Find("bg")) levelTrans = bg;
  levelStarts = go->GetComponent<LevelStarts>();
  playerProxy = Proxy();
  if (!levelTrans || !levelStarts) engine::Log::Error("LevelItem: the wheel cell needs a child \"bg\" and a LevelStarts");
  // The maker keeps a plain pointer to the cell, so OnDestroy has to take it out again.
  if (baseMaker) baseMaker->levelItems.push_back(this);
}

void LevelItem::InitEvents() {
  if (LevelStarts* s = levelStarts.Get())
    if (engine::Button* b = s->btn.Get()) b->onClick.AddListener(engine::Action<>(this, &LevelItem::OnClick));
}

void LevelItem::UpdateView(const int& data, int globalSeat) {
  BaseItem<int>::UpdateView(data, globalSeat);
  int count = baseMaker ? baseMaker->LevelCount() : 0;
  if (engine::Transform* bg = levelTrans.Get()) {
    // Only the visible part is switched off for the head entry and for entries past the last
    // level; the cell itself keeps its place in the list.
    LevelStarts::SetActiveIfChanged(bg->GetGameObject(), data >= 1 && data <= count);
    glm::vec3 p = bg->GetLocalPosition();
    p.x = BgOffset(data);
    bg->SetLocalPosition(p);
  }
  if (LevelStarts* s = levelStarts.Get())
    if (engine::Text* t = s->levelText.Get()) t->SetText(std::to_string(data));
  InitStarts();
}

// Works in two passes: the medal sets crown and stars, then the level's challenge row, if there is
// one, decides between number and timer icon and may override the star row.
void LevelItem::InitStarts() {
  LevelStarts* s = levelStarts.Get();
  if (!s) return;
  int level = itemData();
  KT::Data::ShootPhase medal = playerProxy ? playerProxy->getMedal(level) : KT::Data::ShootPhase::None;
  bool star = true;
  switch (medal) {
    case KT::Data::ShootPhase::Copper: s->ShowCopper(); break;
    case KT::Data::ShootPhase::Silver: s->ShowSilver(); break;
    case KT::Data::ShootPhase::Gold: s->ShowGold(); break;
    case KT::Data::ShootPhase::Crown: s->ShowCrown(); break;
    default:
      star = false;
      s->Hid();
      break;
  }
  // A recycled cell may have had its star row hidden by a level of ConstraintType 1, so a medal
  // has to switch the row on again.
  if (star) LevelStarts::SetActiveIfChanged(s->starts.Get(), true);

  const auto& rows = ChallengeManager::Instance().commonChallengeData;
  auto row = rows.find(level);
  if (row == rows.end()) return;
  engine::GameObject* number = s->levelText ? s->levelText->GetGameObject() : nullptr;
  if (row->second.ConstraintType == 2) {
    LevelStarts::SetActiveIfChanged(s->timerIcon.Get(), false);
    LevelStarts::SetActiveIfChanged(number, true);
    LevelStarts::SetActiveIfChanged(s->starts.Get(), true);
  } else if (row->second.ConstraintType == 1) {
    LevelStarts::SetActiveIfChanged(s->timerIcon.Get(), true);
    LevelStarts::SetActiveIfChanged(number, false);
    LevelStarts::SetActiveIfChanged(s->starts.Get(), false);
  }
}

void LevelItem::OnDestroy() {
  // Leaves the maker's list before the object is destroyed; otherwise GetCenterTransform would
  // walk over a dangling pointer.
  if (baseMaker) baseMaker->RemoveItem(this);
  if (engine::GameObject* go = gameObject()) engine::Object::Destroy(go);
}

void LevelItem::OnUpdate() {
  // Runs first because it may change selectIndex, which SetStyle then shows in the same update.
  MoveToCenter(false);
  ScaleSelf();
  SetStyle();
}

void LevelItem::OnClick() { MoveToCenter(true); }

// Serves both a tap and the snap after scrolling. A tap goes ahead on the cell that was hit;
// without one, only the cell recorded in centerTransfrom goes on. Both are ignored during the pass
// animation.
void LevelItem::MoveToCenter(bool click) {
  LevelsMaker* maker = baseMaker;
  if (!maker || maker->isAnim) return;
  if (!click && (!maker->centerTransfrom || maker->centerTransfrom.Get() != transform())) return;
  int level = itemData();
  // Uses up the record, so the snap happens once and UpdatePosition can look for a centre again.
  maker->centerTransfrom = nullptr;
  // The head entry and entries past the last level are no levels: nothing to select or load.
  if (level < 1 || level > maker->LevelCount()) return;
  maker->selectIndex = level;
  // Disarms the search for a centre until the pointer goes down again; otherwise the wheel,
  // resting after this snap, would select and jump over and over.
  maker->checkFlag = false;
  if (maker->scrollViewHelper) maker->scrollViewHelper->ToLocation(GetLocation(level), true, -1.0f);
  maker->DealyJumpToScene(level);
}

float LevelItem::CellWorldX() const {
  if (engine::Transform* bg = levelTrans.Get()) return bg->GetPosition().x;
  return transform() ? transform()->GetPosition().x : 0.0f;
}

void LevelItem::ScaleSelf() {
  engine::Transform* bg = levelTrans.Get();
  if (!bg || !baseMaker) return;
  // The distance over which cells shrink, in proportion to the screen width. At width 640 it is
  // 500: a cell 200 from the centre gets scale 0.6, and from 300 outwards the lower limit of 0.4
  // holds.
  float a = static_cast<float>(engine::Screen::GetWidth()) * 500.0f / 640.0f;
  float dx = std::clamp(std::fabs(CellWorldX() - baseMaker->centerVector.x), 0.0f, a);
  float scale = a > 0.0f ? std::clamp(1.0f - dx / a, 0.4f, 1.1f) : 1.0f;
  if (bg->GetLocalScale().x != scale) bg->SetLocalScale({scale, scale, 0.0f});
}

void LevelItem::SetStyle() {
  LevelStarts* s = levelStarts.Get();
  if (!s || !baseMaker) return;
  int level = itemData();
  bool selected = baseMaker->selectIndex == level;
  LevelStarts::SetActiveIfChanged(s->bgSelect.Get(), selected);
  if (engine::Button* b = s->btn.Get()) {
    LevelStarts::SetActiveIfChanged(b->GetGameObject(), !selected);
    // Levels can be tapped up to one past the highest passed: with 7 passed, level 8 responds and
    // level 9 does not.
    bool usable = level <= baseMaker->MaxLevel() + 1;
    if (b->GetInteractable() != usable) b->SetInteractable(usable);
  }
  if (engine::Text* t = s->levelText.Get()) t->color = selected ? engine::Color::White() : kIdleNumber;
  SetLocalPositionIfChanged(s->crown.Get(), selected ? glm::vec3(0, 113, 0) : glm::vec3(0, 90, 0));
  SetLocalPositionIfChanged(s->starts.Get(), selected ? glm::vec3(0, -105, 0) : glm::vec3(0, -75.5f, 0));
}

float LevelItem::ShowAnim() {
  LevelStarts* s = levelStarts.Get();
  engine::Animation* anim = s ? s->starAnim.Get() : nullptr;
  if (!anim) return 0.0f;
  anim->Play();
  engine::AnimationState* state = anim->GetState("MainInterfaceStarAni");
  return state ? state->GetLength() : 0.0f;
}

// --- maker --------------------------------------------------------------------------------

LevelsMaker::~LevelsMaker() {
  // A maker started later has already taken this place and must keep it.
  if (instance() == this) instance() = nullptr;
}

int LevelsMaker::MaxLevel() const { return playerProxy ? playerProxy->GetMaxlevel() : 0; }

void LevelsMaker::AddEntry(int entry) {
  if (scrollViewHelper) scrollViewHelper->AddItem(entry, INT_MAX);
  // Remembers the last entry added, so that Refresh can extend the list without gaps or repeats.
  alreadyLevel = entry;
}

void LevelsMaker::OnStart(engine::GameObject* contentObject) {
  instance() = this;
  content_ = contentObject;
  ChallengeManager& levels = ChallengeManager::Instance();
  levels.InitChallengeData();
  levelCount_ = static_cast<int>(levels.commonChallengeData.size());

  auto helper = std::make_unique<ScrollViewHelper<int>>(contentObject->GetTransform(),
                                                        [this] { return std::make_unique<LevelItem>(this); });
  // A borrowed pointer, taken before ownership moves to baseHelper; OnDestroy sets it to null.
  scrollViewHelper = helper.get();
  baseHelper = std::move(helper);
  // Needed before the count below, since MaxLevel answers 0 without a proxy.
  playerProxy = Proxy();

  // With 7 levels passed this gives entries 0 to 9: the head, the seven passed levels and the next
  // two, unless the level count sets a lower limit.
  int count = std::min(MaxLevel() + 3, levelCount_);
  for (int entry = 0; entry < count; ++entry) AddEntry(entry);
  alreadyLevel = count - 1;
  scrollViewHelper->OnStart(nullptr);
  engine::Transform* view = contentObject->GetTransform()->GetParent();
  engine::Transform* scroll = view ? view->GetParent() : nullptr;
  scrollRect = scroll ? scroll->GetGameObject()->GetComponent<engine::ScrollRect>() : nullptr;
  // Cells are measured against this point by their world x, so the wheel counts on world units
  // matching screen pixels.
  centerVector = glm::vec3(static_cast<float>(engine::Screen::GetWidth() / 2),
                           static_cast<float>(engine::Screen::GetHeight() / 2), 0.0f);
  // Starts the rest check from the real scroll position, so the first update does not see a false
  // movement away from 0.
  lastSet = scrollViewHelper->GetNowSet();
  scrollViewHelper->onUpdate.AddListener(engine::Action<>(this, &LevelsMaker::UpdatePosition));
  Refresh(-1);
}

void LevelsMaker::OnDestroy() {
  // Both delayed calls are cancelled before the teardown, so neither can reach a helper or cells
  // that are going away.
  kelvo::Game::CancelCall(dealyJump);
  kelvo::Game::CancelCall(passAnim_);
  BaseDirectMaker<int>::OnDestroy();
  // Comes after the base teardown, so that a cell destroyed during it can still remove itself from
  // the list.
  levelItems.clear();
  scrollViewHelper = nullptr;
  if (instance() == this) instance() = nullptr;
}

void LevelsMaker::RemoveItem(const LevelItem* item) {
  levelItems.erase(std::remove(levelItems.begin(), levelItems.end(), item), levelItems.end());
}

// Jumps to a level without scrolling there; -1 stands for the one after the highest passed. The
// list first grows to one entry beyond the target: for level 8 with entries up to 7 present, 8 and
// 9 are added.
void LevelsMaker::Refresh(int toLevel) {
  if (!scrollViewHelper) return;
  // Makes the next jump start without delay; DealyJumpToScene sets the usual 0.2 seconds for those
  // after it.
  dealyTime = 0.0f;
  while (alreadyLevel + 1 < toLevel + 2) AddEntry(alreadyLevel + 1);
  if (toLevel == -1) {
    int next = MaxLevel() + 1;
    scrollViewHelper->ToLocation(LevelItem::GetLocation(next), false, 0.0f);
    selectIndex = next;
  } else {
    scrollViewHelper->ToLocation(LevelItem::GetLocation(toLevel), false, 0.0f);
    // Selects the level before the target for now, which is the cell ShowAnim plays on. The centre
    // cell recorded next selects the target itself on a later update.
    selectIndex = toLevel - 1;
    centerTransfrom = GetCenterTransform();
  }
  // Medals can change while a cell's data stays the same, so the cells are redrawn with the data
  // they already hold.
  for (const auto& item : scrollViewHelper->itemSet()) item->UpdateView(item->itemData(), item->globalSeat());
}

void LevelsMaker::ShowAnim() {
  if (!scrollViewHelper) return;
  isAnim = true;
  float length = 0.0f;
  for (LevelItem* item : levelItems) {
    if (item->itemData() != selectIndex) continue;
    scrollViewHelper->ToLocation(LevelItem::GetLocation(selectIndex), false, 0.0f);
    length = item->ShowAnim();
    break;
  }
  kelvo::Game::CancelCall(passAnim_);
  // Waits for the star clip plus 0.3 seconds: a 1.2 second clip ends the animation after 1.5. If
  // no cell shows the selected level the length is 0, and isAnim is still released after 0.3.
  passAnim_ = kelvo::Game::DelayedCall(engine::Action<>(this, &LevelsMaker::EndPassAnim), length + 0.3f,
                                       content_.Get());
}

void LevelsMaker::EndPassAnim() {
  // Lets a centre cell that Refresh recorded pass through MoveToCenter on its next update.
  isAnim = false;
  if (scrollViewHelper) scrollViewHelper->ToLocation(LevelItem::GetLocation(selectIndex + 1), true, 30.0f);
}

engine::Transform* LevelsMaker::GetCenterTransform() const {
  engine::Transform* best = nullptr;
  float nearest = 99999.0f;
  for (LevelItem* item : levelItems) {
    engine::GameObject* go = item->gameObject();
    // Ring cells past the end of the data are hidden and keep stale places.
    if (!go || !go->GetActiveInHierarchy()) continue;
    float d = std::fabs(item->CellWorldX() - centerVector.x);
    // The strict comparison keeps the first of two equally near cells. With no active cell the
    // result is null, and no cell is snapped.
    if (d < nearest) {
      nearest = d;
      best = item->transform();
    }
  }
  return best;
}

void LevelsMaker::UpdatePosition() {
  if (!scrollViewHelper) return;
  // A press arms the centre search, restarts the rest timer and cancels a waiting jump, so no
  // level loads under a moving finger.
  if (PointerDown()) {
    checkFlag = true;
    noMoveCountTime = 0.0f;
    kelvo::Game::CancelCall(dealyJump);
    dealyJump = engine::Coroutine();
    return;
  }
  if (isAnim) return;
  // A recorded centre is still waiting for its cell to act on it, so no new search starts.
  if (centerTransfrom) {
    noMoveCountTime = 0.0f;
    return;
  }
  float s = scrollViewHelper->GetNowSet();
  // The list counts as resting while it moves less than 2 units per update. That has to add up to
  // 0.1 seconds, about five updates of 0.02 seconds, and any larger movement starts the count
  // again.
  if (std::fabs(s - lastSet) < 2.0f) {
    lastSet = s;
    noMoveCountTime += engine::Time::GetDeltaTime();
    if (noMoveCountTime >= 0.1f && checkFlag) {
      noMoveCountTime = 0.0f;
      centerTransfrom = GetCenterTransform();
    }
  } else {
    noMoveCountTime = 0.0f;
    lastSet = s;
  }
}

void LevelsMaker::DealyJumpToScene(int level) {
  // Replaces a jump that is still waiting, so quick selections in a row load only the last level.
  kelvo::Game::CancelCall(dealyJump);
  dealyJump = kelvo::Game::DelayedCall(engine::Action<>(lifetime_, [this, level] { JumpToScene(level); }), dealyTime,
                                       content_.Get());
  if (dealyTime == 0.0f) dealyTime = 0.2f;
}

void LevelsMaker::JumpToScene(int level) {
  dealyJump = engine::Coroutine();
  KT::Data::PlayerProxy* proxy = Proxy();
  // Nothing is reloaded when the level is already the chosen one, as after a Refresh to the
  // current level, or when the pointer is down again.
  if (!proxy || level == proxy->param().choosenFieldID || PointerDown()) return;
  // Drops the field reference and the drag state of the old level before the new one is requested.
  BeforeJumpScene();
  proxy->create(1, 100, 100, 100, level, static_cast<int>(proxy->curHand()), 1);
  StaticObjectManager::safeReuse();
  Messenger::Send<Events::EnterLevel>(level);
  // No callback: the blink only covers the reload.
  if (Messenger::HasEvent<Events::OpenBlinkEffect>())
    Messenger::Send<Events::OpenBlinkEffect>(engine::Action<>());
}

void LevelsMaker::BeforeJumpScene() {
  StaticObjectManager::Data().goField = nullptr;
  KT::Util::DragProcessor::ClearAll();
}

}  // namespace UIPlugs::ScrollCircleMaker

// The list component creates the maker by this string, so it has to match the name given there.
BOLTMERE_REGISTER_CLASS_BASE(UIPlugs::ScrollCircleMaker::LevelsMaker, "UIPlugs.ScrollCircleMaker.LevelsMaker",
                             UIPlugs::ScrollCircleMaker::BaseDirectMaker<int>)
