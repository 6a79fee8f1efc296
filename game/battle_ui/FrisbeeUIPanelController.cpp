/*
 * Reacts to three panel messages: InitFrisbeeData rebuilds the track and arrows, UpdateFrisbeeData
 * retires the pieces of dead targets, and ShowWaveUI plays the banner. The marker, arrow and two
 * tween arrays run in parallel, and an index means the same target as in BattleDataSource's
 * frisbeeObjList. Each piece waits for its target's start delay; then the marker slides by tween,
 * while Update moves the arrow. Clear returns the pieces to the pool and stops the tweens, both
 * before a rebuild and on exit.
 */
#include "game/battle_ui/FrisbeeUIPanelController.h"

#include <algorithm>
#include <string>

#include "engine/Core/Math.h"
#include "engine/Render/Camera.h"
#include "engine/Tween/Tween.h"
#include "game/shooting/ControlClipTime.h"
#include "game/shooting/HudLookups.h"
#include "game/core/kelvo/Game.h"
#include "game/battle/BattleDataSource.h"

namespace {

using Tag = Vanto::GlobalConstans::UITag;

// Takes a piece from the UI_Game pool under the tag's name, with its path from uiPathDic, so a new
// tag needs an entry there. Gives null without a pool, and callers then leave that slot empty.
engine::GameObject* PopPiece(Tag tag) {
  Vanto::ObjectPool* pool = Vanto::ObjectPool::Instance();
  return pool ? pool->Pop({Vanto::ObjectPool::PoolType::UI_Game, Vanto::GlobalConstans::Name(tag)},
                          Vanto::GlobalConstans::uiPathDic().at(tag))
              : nullptr;
}

// The handle is emptied after the kill, so killing the same slot again does nothing.
void KillTween(engine::TweenHandle& tween) {
  if (tween) engine::Tween::Kill(tween);
  tween.reset();
}

// Turns about the vertical axis, so 180 degrees mirrors a flat piece left to right.
void SetTurn(engine::Transform* t, float degrees) {
  if (t) t->SetLocalRotation(engine::math::Euler(glm::vec3(0.0f, degrees, 0.0f)));
}

}  // namespace

void FrisbeeUIPanelController::Init(engine::GameObject* root) {
  UISubController::Init(root);
  s_frisbeeUI = hud::ChildAt(root, "FrisbeeUI");
  s_waveNumberText = hud::ComponentAt<engine::Text>(root, "FrisbeeUI/WaveNumberText");
  s_frisbeeListRoot = hud::ComponentAt<engine::RectTransform>(root, "FrisbeeUI/Line/FrisbeeList");
  s_waveRoot = hud::ChildAt(root, "GO");
  s_waveAni = hud::ComponentAt<engine::Animation>(root, "GO");
  s_waveText = hud::ComponentAt<engine::Text>(root, "GO/wave/Bg/Number");
  // Measured once; the markers run from minus half to plus half of it, so a width of 400 means
  // -200 to 200. Without the track it is 0.
  s_sliderWidth = s_frisbeeListRoot ? s_frisbeeListRoot->GetRect().width : 0.0f;
  s_screenWidth = 640.0f;
  s_screenHeight = 1136.0f;
  using M = Message;
  // The rebuild reads frisbeeObjList as it stands, so the list must hold the new wave's targets
  // before this message is sent.
  p_messageEventDic[M::InitFrisbeeData] = [this] {
    hud::SetActive(s_frisbeeUI.Get(), true);
    SetWaveNumberText();
    SetFrisbeelArray();
  };
  p_messageEventDic[M::UpdateFrisbeeData] = [this] {
    SetWaveNumberText();
    UpFrisbeelArray();
  };
  p_messageEventDic[M::ShowWaveUI] = [this] { OpenWaveAnimation(); };
}

void FrisbeeUIPanelController::OnEnter() {
  // Both parts start hidden; the InitFrisbeeData and ShowWaveUI handlers bring them up.
  hud::SetActive(s_frisbeeUI.Get(), false);
  hud::SetActive(s_waveRoot.Get(), false);
  // A wave that began before this panel opened (its message found no panel) shows now; the
  // targets of an earlier battle are gone and do not count.
  const auto& targets = BattleDataSource::Instance().frisbeeObjList;
  if (std::any_of(targets.begin(), targets.end(), [](const engine::Ref<TargetObject>& t) { return bool(t); }))
    AcceptMessage(Message::InitFrisbeeData);
}

void FrisbeeUIPanelController::OnExit() {
  Clear();
  // The pending hide of the banner is dropped along with the pieces, and the handle is emptied so
  // that it no longer names a cancelled call.
  kelvo::Game::CancelCall(s_workCoroutine);
  s_workCoroutine = {};
}

void FrisbeeUIPanelController::SetWaveNumberText() {
  const BattleDataSource& battle = BattleDataSource::Instance();
  hud::SetText(s_waveNumberText.Get(),
               std::to_string(battle.residueTargetCount) + "/" + std::to_string(battle.currRoundTargetCount));
}

// Shows the banner for as long as its animation lasts, using the length AnimationPlay returns as
// the delay of the hide. The wave index is raised by one for display, so wave 0 reads "1".
void FrisbeeUIPanelController::OpenWaveAnimation() {
  hud::SetActive(s_waveRoot.Get(), true);
  hud::SetText(s_waveText.Get(), std::to_string(BattleDataSource::Instance().wave() + 1));
  const float length = BattleDataSource::AnimationPlay(s_waveAni.Get());
  // A hide still pending from an earlier banner would otherwise cut this one short.
  kelvo::Game::CancelCall(s_workCoroutine);
  engine::Action<> hide = Bound([this] {
    s_workCoroutine = {};
    hud::SetActive(s_waveRoot.Get(), false);
  });
  s_workCoroutine = kelvo::Game::DelayedCall(hide, length, p_root.Get());
}

void FrisbeeUIPanelController::SetFrisbeelArray() {
  // Must come before the arrays are resized: it hands the previous wave's pieces back and stops
  // their tweens while the arrays still refer to them.
  Clear();
  const std::vector<engine::Ref<TargetObject>>& targets = BattleDataSource::Instance().frisbeeObjList;
  const std::size_t n = targets.size();
  // All four arrays get one slot per target at once, so a piece that could not be made leaves an
  // empty slot and the later indices still match.
  s_frisbeelArray.assign(n, {});
  s_tweenArray.assign(n, {});
  s_frisbeelArrowArray.assign(n, {});
  s_tweenArrowArray.assign(n, {});
  engine::GameObject* root = p_root.Get();
  for (std::size_t i = 0; i < n; ++i) {
    const TargetObject* target = targets[i].Get();
    // A target that is already gone counts as a delay of 0; its slide then does nothing, as the
    // callback checks the target again.
    const float delay = target ? target->m_targetData.CtrlAniStartDelay : 0.0f;

    if (engine::GameObject* marker = PopPiece(Tag::FrisbeeItem)) {
      marker->SetActive(true);
      engine::Transform* t = marker->GetTransform();
      t->SetParent(s_frisbeeListRoot.Get(), false);
      // The left end of the track; the slide below ends at the same distance to the right.
      t->SetLocalPosition({-s_sliderWidth * 0.5f, 0.0f, 0.0f});
      t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      t->SetLocalScale(glm::vec3(1.0f));
      s_frisbeelArray[i] = t;
    }
    // The callback keeps its own reference to the target, so a change to the list during the delay
    // cannot give it another one.
    engine::Ref<TargetObject> held = targets[i];
    engine::Action<> slide = Bound([this, i, held] {
      // The arrays may have been cleared or resized by the time the delay ends.
      if (i >= s_frisbeelArray.size()) return;
      engine::Transform* marker = s_frisbeelArray[i].Get();
      const TargetObject* t = held.Get();
      if (!marker || !t) return;
      const float seconds = hud::ControlClipSeconds(*t);
      // The move takes over the slot of the finished delay, so one KillTween on that slot stops
      // whichever of the two is current. A clip time of 0 leaves the marker at the left end.
      if (seconds != 0.0f) s_tweenArray[i] = engine::Tween::LocalMoveX(marker, s_sliderWidth * 0.5f, seconds);
    });
    s_tweenArray[i] = engine::Tween::DelayedCall(delay, slide);

    if (engine::GameObject* arrow = PopPiece(Tag::EnterArrow)) {
      arrow->SetActive(true);
      engine::Transform* t = arrow->GetTransform();
      t->SetParent(root ? root->GetTransform() : nullptr, true);
      t->SetLocalScale(glm::vec3(1.0f));
      s_frisbeelArrowArray[i].root = t;
      if (engine::Transform* label = t->Find("Text")) {
        // Kept apart from the arrow so that BeforeComingIntoView can turn the number separately.
        s_frisbeelArrowArray[i].text = label;
        hud::SetText(label->GetGameObject()->GetComponent<engine::Text>(), std::to_string(i + 1));
      }
    }
    engine::Action<> follow = Bound([this, i] {
      if (i < s_frisbeelArrowArray.size()) s_frisbeelArrowArray[i].isEnable = true;
    });
    // Uses the same delay as the marker, so the arrow starts to follow when the slide starts.
    s_tweenArrowArray[i] = engine::Tween::DelayedCall(delay, follow);
  }
}

// Hides the marker and arrow of each target that is dead or gone and stops their tweens, including
// a slide still waiting for its delay. The pieces stay in their slots until Clear, because
// removing them would shift the indices of the living targets.
void FrisbeeUIPanelController::UpFrisbeelArray() {
  const std::vector<engine::Ref<TargetObject>>& targets = BattleDataSource::Instance().frisbeeObjList;
  // Bounded by both sizes, as the list can change between rebuilds of the arrays.
  for (std::size_t i = 0; i < targets.size() && i < s_frisbeelArray.size(); ++i) {
    const TargetObject* target = targets[i].Get();
    if (target && !target->IsDead()) continue;
    if (engine::Transform* marker = s_frisbeelArray[i].Get()) hud::SetActive(marker->GetGameObject(), false);
    KillTween(s_tweenArray[i]);
    ArrowData& arrow = s_frisbeelArrowArray[i];
    if (engine::Transform* a = arrow.root.Get()) hud::SetActive(a->GetGameObject(), false);
    arrow.isEnable = false;
    KillTween(s_tweenArrowArray[i]);
  }
}

// Only x decides whether the target is in view; y sets the height, measured from the middle. On a
// 640 by 1136 screen, (-0.2, 0.75) gives position (-320, 284) with turn 0, and (1.3, 0.5) gives
// (320, 0) with turn 180. An x of exactly 0 or 1 still counts as off screen.
FrisbeeUIPanelController::ArrowPlace FrisbeeUIPanelController::PlaceArrow(glm::vec3 v, float screenWidth,
                                                                          float screenHeight) {
  ArrowPlace place;
  float side = 0.0f;
  if (v.x <= 0.0f) {
    side = -0.5f;
    place.turn = 0.0f;
  } else if (v.x >= 1.0f) {
    side = 0.5f;
    place.turn = 180.0f;
  } else {
    return place;
  }
  place.offScreen = true;
  place.localPosition = {screenWidth * side, (v.y - 0.5f) * screenHeight, 0.0f};
  return place;
}

void FrisbeeUIPanelController::Update() {
  if (s_frisbeelArrowArray.empty() || BattleDataSource::Instance().frisbeeObjList.empty()) return;
  BeforeComingIntoView();
}

// Moves each enabled arrow to the screen edge nearest its target. Once the target comes within the
// view's width its arrow is switched off for the rest of the wave, even if the target leaves the
// view again.
void FrisbeeUIPanelController::BeforeComingIntoView() {
  BattleDataSource& battle = BattleDataSource::Instance();
  const engine::Camera* camera = battle.mainCamera.Get();
  const std::vector<engine::Ref<TargetObject>>& targets = battle.frisbeeObjList;
  for (std::size_t i = 0; i < targets.size() && i < s_frisbeelArrowArray.size(); ++i) {
    ArrowData& arrow = s_frisbeelArrowArray[i];
    if (!arrow.isEnable) continue;
    engine::Transform* a = arrow.root.Get();
    const TargetObject* target = targets[i].Get();
    const engine::Transform* anchor = target ? target->m_transArrowRoot.Get() : nullptr;
    // Skips this frame only: isEnable stays up, so the arrow is tried again on the next Update.
    if (!a || !camera || !anchor) continue;
    hud::SetActive(a->GetGameObject(), true);
    const ArrowPlace place =
        PlaceArrow(camera->WorldToViewportPoint(anchor->GetPosition()), s_screenWidth, s_screenHeight);
    if (!place.offScreen) {
      arrow.isEnable = false;
      hud::SetActive(a->GetGameObject(), false);
      continue;
    }
    SetTurn(a, place.turn);
    // The label is a child of the arrow, so the same half turn applied twice adds up to 360
    // degrees and the number is not mirrored.
    SetTurn(arrow.text.Get(), place.turn);
    a->SetLocalPosition(place.localPosition);
  }
}

// Parks the pieces and kills the tweens of every slot, so no delayed callback of an old wave acts
// on the arrays of a new one. Running it on empty arrays does nothing.
void FrisbeeUIPanelController::Clear() {
  for (auto& marker : s_frisbeelArray) hud::ParkInPool(marker ? marker->GetGameObject() : nullptr);
  s_frisbeelArray.clear();
  for (auto& tween : s_tweenArray) KillTween(tween);
  s_tweenArray.clear();
  for (auto& arrow : s_frisbeelArrowArray)
    hud::ParkInPool(arrow.root ? arrow.root->GetGameObject() : nullptr);
  s_frisbeelArrowArray.clear();
  for (auto& tween : s_tweenArrowArray) KillTween(tween);
  s_tweenArrowArray.clear();
}
