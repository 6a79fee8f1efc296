/*
 * Shows the outcome of a finished score level and leads out of it. OnEnter resets the entry and
 * lets SwitchShow pick the path from the star number. A pass credits the coins, builds the medal
 * parts, saves and schedules PassStep, while a loss waits for one of two buttons that lead to
 * EndLostLevel. Both ways out go through Settle, which lets one of them through per entry.
 * PassStep is static and works on the shared battle data and panel manager, so another statement
 * can use it with its own tag.
 */
#include "game/battle_ui/StatementPanelController.h"

#include <any>
#include <cmath>
#include <glm/vec3.hpp>

#include "engine/Core/Log.h"
#include "engine/Core/Math.h"
#include "engine/Core/Transform.h"
#include "engine/Tween/Tween.h"
#include "game/shooting/HudLookups.h"
#include "game/core/Vanto/ObjectPool.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/core/kelvo/Game.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/GlobalDataSource.h"
#include "game/menus/BattleRewardPanelUICtrl.h"
#include "game/targets/DelayDisable.h"

namespace {

using Tag = Vanto::GlobalConstans::UITag;
using PoolType = Vanto::ObjectPool::PoolType;

// Exits a sub-controller at once. Their exit clips are empty, so this is what the framework's
// exit does one frame later; doing it now lets the next entry replace the controller safely.
void ExitNow(Vanto::UISubController* c) {
  // Null means never made, and Noraml means already exited; both are left alone, so exiting twice
  // is harmless. The state changes before OnExit and Destroy, so a nested call returns here.
  if (!c || c->viewState() == Vanto::ViewState::Noraml) return;
  c->viewState(Vanto::ViewState::Noraml);
  c->OnExit();
  c->Destroy();
}

engine::Sprite* SpriteOf(engine::SpriteAtlas* atlas, const char* name) {
  return atlas ? atlas->GetSprite(name) : nullptr;
}

void PlaceUnder(Vanto::UISubController& c, engine::GameObject* parent) {
  c.SetTransform(parent ? parent->GetTransform() : nullptr);
}

}  // namespace

// --- medal sub-controllers -----------------------------------------------------------------

void StarsController::Init(engine::GameObject* root) {
  UISubController::Init(root);
  // Cleared first so that a second Init does not append another three entries. The order of the
  // names gives the index HandleStar uses.
  s_dimStarArray.clear();
  s_brightStarArray.clear();
  for (const char* name : {"Dim01", "Dim02", "Dim03"}) s_dimStarArray.emplace_back(hud::ChildAt(root, name));
  for (const char* name : {"Bright01", "Bright02", "Bright03"}) s_brightStarArray.emplace_back(hud::ChildAt(root, name));
}

void StarsController::SetStars(std::uint8_t starNumber) {
  // For starNumber 2, indexes 0 and 1 are bright and index 2 is dim; for 0 all three are dim.
  for (int i = 0; i < 3; ++i) HandleStar(i, i >= starNumber);
}

void StarsController::HandleStar(int index, bool isDim) {
  const auto i = static_cast<std::size_t>(index);
  // The dim star stays active either way; isDim decides only whether the bright one is active too.
  if (i < s_dimStarArray.size()) hud::SetActive(s_dimStarArray[i].Get(), true);
  if (i < s_brightStarArray.size()) hud::SetActive(s_brightStarArray[i].Get(), !isDim);
}

void StarsController::StopAnimation() {
  engine::GameObject* root = p_root.Get();
  if (auto* anim = root ? root->GetComponent<engine::Animation>() : nullptr) anim->Stop();
}

void CrownController::Init(engine::GameObject* root) {
  UISubController::Init(root);
  s_dimCrown = hud::ChildAt(root, "Dim01");
  s_brightCrown = hud::ChildAt(root, "Bright01");
}

void CrownController::SetCrown(bool isDim) {
  // Unlike the stars, exactly one of the two crowns is active.
  hud::SetActive(s_dimCrown.Get(), isDim);
  hud::SetActive(s_brightCrown.Get(), !isDim);
}

void GoldCountUp::SetGold(engine::Text* text, std::int32_t to, float useTime, std::int32_t from) {
  // An older count-up must stop first, or two tweens would write different numbers into the same
  // text.
  Cancel();
  if (from < 0) from = 0;
  // Set before the first tick, so number() already gives the starting value when asked at once.
  number_ = from;
  engine::Ref<engine::Text> target(text);
  tween_ = engine::Tween::Float(static_cast<float>(from), static_cast<float>(to), useTime,
                                engine::Action<float>(lifetime_, [this, target](float v) {
                                  // The fraction is cut off, so 99.6 shows as 99 and the target
                                  // appears only when it is reached. The number is kept so that a
                                  // following count-up can start from what is on display.
                                  number_ = static_cast<std::int32_t>(v);
                                  hud::SetText(target.Get(), std::to_string(number_));
                                }));
  if (text) tween_->SetTarget(text);
}

void GoldCountUp::Cancel() {
  // The handle is emptied after the kill, so a repeated Cancel does nothing. number_ keeps its
  // last value.
  if (tween_) engine::Tween::Kill(tween_);
  tween_ = {};
}

void GoldGetController::Init(engine::GameObject* root) {
  UISubController::Init(root);
  engine::Transform* t = root ? root->GetTransform() : nullptr;
  // The gold text is on the second child, so at least two children are needed; otherwise
  // s_goldText is left as it was.
  if (t && t->GetChildCount() > 1) s_goldText = t->GetChild(1)->GetGameObject()->GetComponent<engine::Text>();
}

void GoldGetController::OnExit() { s_goldTextLT.Cancel(); }

void GoldGetController::SetGold(std::int32_t to, float useTime, std::int32_t from) {
  s_goldTextLT.SetGold(s_goldText.Get(), to, useTime, from);
}

void GoldGetController::SetGoldText(const std::string& text) { hud::SetText(s_goldText.Get(), text); }

// --- the statement -------------------------------------------------------------------------

void StatementPanelController::Init(engine::GameObject* root) {
  UISubController::Init(root);
  s_lightObj = hud::ChildAt(root, "Light");
  s_scoreText = hud::ComponentAt<engine::Text>(root, "Frame/Score");
  s_ribbonImageArray = {hud::ComponentAt<engine::Image>(root, "Frame/Image (1)"),
                        hud::ComponentAt<engine::Image>(root, "Frame/Image (5)")};
  s_starObj = hud::ChildAt(root, "Frame/StarsPoint");
  s_crownObj = hud::ChildAt(root, "Frame/CrownPoint");
  s_winObj = hud::ChildAt(root, "Frame/Win");
  s_loseObj = hud::ChildAt(root, "Frame/Lose");
  s_continueButton = hud::ComponentAt<AutoLoadMiniPrefabButton>(root, "Frame/Lose/ContinueButton");
  s_replaceButton = hud::ComponentAt<AutoLoadMiniPrefabButton>(root, "Frame/Lose/ReplaceButton");
  MessageSet();
}

void StatementPanelController::MessageSet() {
  // Assigning by key replaces an earlier handler, so running this again does not register it
  // twice.
  p_messageEventDic[Message::AnimationEventProgress] = [this] { ControlAnimation(); };
}

void StatementPanelController::OnEnter() {
  // The reset must come before SwitchShow, which stores the new pass call in s_passCall;
  // cancelling afterwards would drop the step just scheduled.
  s_settled = false;
  kelvo::Game::CancelCall(s_passCall);
  s_passCall = {};
  SwitchShow();
  SetTitleText();
  GlobalDataSource& global = GlobalDataSource::Instance();
  engine::SpriteAtlas* common = global.commonlyAtlas();
  // std::any keeps the exact stored type, so a sprite must stay wrapped as an engine::Ref here
  // unless the button's reading side changes with it.
  if (AutoLoadMiniPrefabButton* go = s_continueButton.Get())
    go->SetData({std::any(engine::Ref<engine::Sprite>(SpriteOf(common, "ButtonOrange"))),
                 std::any(engine::Ref<engine::Sprite>(SpriteOf(common, "CommonBtnIcon"))),
                 std::any(Bound([this] { OnContinueButtonClick(); }))});
  if (AutoLoadMiniPrefabButton* again = s_replaceButton.Get())
    again->SetData({std::any(engine::Ref<engine::Sprite>(SpriteOf(common, "ButtonBlue"))),
                    std::any(engine::Ref<engine::Sprite>(SpriteOf(common, "BattleLconAnew"))),
                    std::any(Bound([this] { OnReplaceButtonClick(); }))});
}

void StatementPanelController::OnExit() {
  // A statement closed before its pass step (the level left another way) takes the step along.
  kelvo::Game::CancelCall(s_passCall);
  s_passCall = {};
  ExitSubControllers();
}

void StatementPanelController::ExitSubControllers() {
  ExitNow(s_starsController.get());
  ExitNow(s_crownController.get());
  ExitNow(s_goldGetController.get());
}

void StatementPanelController::SwitchShow() {
  BattleDataSource& battle = BattleDataSource::Instance();
  GlobalDataSource& global = GlobalDataSource::Instance();
  s_starNumber = battle.GetStarNumber();
  // The old medal parts must exit before the assignments below replace their pointers, as the new
  // ones come from the same pool type.
  ExitSubControllers();
  // 0 is a loss, 1 to 3 are stars, and 4 or more is the crown.
  const bool pass = s_starNumber >= 1;
  hud::SetActive(s_winObj.Get(), pass);
  hud::SetActive(s_loseObj.Get(), !pass);
  hud::SetActive(s_lightObj.Get(), pass);
  SetRibbonImage(SpriteOf(global.statement(), pass ? "CommonBattleTitle_ui" : "CommonBattleTitleGray_ui"));

  if (pass) {
    s_goldGetController = GlobalDataSource::CreatController<GoldGetController>(Tag::GoldGet, PoolType::UI_Game);
    // The same amount feeds the counter and the saved balance. Each run on a pass credits it
    // again, so SwitchShow must run only once per entry.
    const std::int32_t coins = battle.GetDollar();
    if (GoldGetController* gold = s_goldGetController.get()) {
      PlaceUnder(*gold, s_winObj.Get());
      gold->Enter();
      gold->SetGold(coins, 1.0f, -1);
    }
    // Straight to the saved balance: the counter only shows what was already credited.
    global.dollars(global.dollars() + coins);

    Vanto::ObjectPool* pool = Vanto::ObjectPool::Instance();
    // The camera is kept in the global data, so the pool is asked only while none is held. Its
    // position and scale are reset on every pass.
    if (!global.BattleRewardCamera && pool)
      global.BattleRewardCamera =
          pool->Pop({PoolType::UI_Main, "ObjectCamera"}, Vanto::GlobalConstans::BattleRewardCameraPrefab);
    if (engine::GameObject* camera = global.BattleRewardCamera.Get()) {
      camera->GetTransform()->SetLocalPosition(glm::vec3(0.0f));
      camera->GetTransform()->SetLocalScale(glm::vec3(1.0f));
    }
    using Fx = Vanto::GlobalConstans::PrefabTag;
    engine::GameObject* fx =
        pool ? pool->Pop({PoolType::UI_Game, Vanto::GlobalConstans::Name(Fx::CelebrationsFXCrown)},
                         Vanto::GlobalConstans::PrefabPathDic().at(Fx::CelebrationsFXCrown))
             : nullptr;
    if (fx) {
      fx->GetTransform()->SetLocalRotation(engine::math::Euler(glm::vec3(-90.0f, 0.0f, 0.0f)));
      fx->GetTransform()->SetLocalScale(glm::vec3(1.0f));
      auto* effect = fx->GetComponent<DelayDisable>();
      if (effect) effect->PlayEff(glm::vec3(0.0f), nullptr, true);
      // Back into the panel pool it came from once the burst is over.
      engine::Ref<engine::GameObject> held(fx);
      // The effect may be destroyed before the delay ends, so the call holds a Ref and looks the
      // object up when it fires. Without a DelayDisable the delay is 0.
      engine::Action<> park([held] { hud::ParkInPool(held.Get()); });
      kelvo::Game::DelayedCall(park, effect ? effect->delay : 0.0f, fx);
    }
  }

  // A loss comes through here too, with 0 stars, and shows three dim ones.
  if (s_starNumber < 4) {
    s_starsController = GlobalDataSource::CreatController<StarsController>(Tag::Stars, PoolType::UI_Game);
    if (StarsController* stars = s_starsController.get()) {
      PlaceUnder(*stars, s_starObj.Get());
      stars->SetStars(s_starNumber);
      stars->Enter();
    }
  } else {
    s_crownController = GlobalDataSource::CreatController<CrownController>(Tag::Crown, PoolType::UI_Game);
    if (CrownController* crown = s_crownController.get()) {
      PlaceUnder(*crown, s_crownObj.Get());
      crown->SetCrown(false);
      crown->Enter();
    }
  }

  // The result as shown (medal, coins credited above) is saved now: a process killed before
  // the pass step keeps the level won.
  battle.SaveSettlement();
  if (pass) {
    // The handle is emptied before the step runs, because PassStep closes the panel and OnExit
    // cancels whatever s_passCall holds. Settle then makes sure the entry has not already ended.
    engine::Action<> step = Bound([this] {
      s_passCall = {};
      if (Settle()) PassStep(Tag::Statement);
    });
    s_passCall = kelvo::Game::DelayedCall(step, PASS_DELAY, p_root.Get());
  }
}

void StatementPanelController::SetTitleText() {
  hud::SetText(s_scoreText.Get(), std::to_string(BattleDataSource::Instance().endScore()));
}

void StatementPanelController::SetRibbonImage(engine::Sprite* sprite) {
  for (const auto& image : s_ribbonImageArray)
    if (engine::Image* i = image.Get()) i->sprite = sprite;
}

bool StatementPanelController::Settle() {
  // The first caller in an entry gets true and every later one false, until OnEnter clears the
  // flag. This stops a double tap from ending the level twice.
  if (s_settled) return false;
  s_settled = true;
  return true;
}

void StatementPanelController::OnContinueButtonClick() { EndLostLevel(false); }

void StatementPanelController::OnReplaceButtonClick() { EndLostLevel(true); }

void StatementPanelController::EndLostLevel(bool isReplace) {
  // The star check comes first, so a button press on a won level returns without using up the
  // Settle that the scheduled pass step needs.
  if (s_starNumber >= 1 || !Settle()) return;
  BattleDataSource& battle = BattleDataSource::Instance();
  battle.OnGameOver(isReplace);
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance()) ui->CloseController(Tag::Statement);
  battle.CloseBattleUI();
}

void StatementPanelController::ControlAnimation() {
  // With 1 star and an event parameter of 2 the animation stops; with 2 stars and parameter 2 it
  // plays on to the next event.
  if (s_starNumber < GlobalDataSource::Instance().animationEventIntParameter && s_starsController)
    s_starsController->StopAnimation();
}

void StatementPanelController::PassStep(Vanto::GlobalConstans::UITag own) {
  BattleDataSource& battle = BattleDataSource::Instance();
  Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance();
  KT::Data::PlayerProxy* proxy = battle.playerProxy();
  // The step runs after a delay, so the battle may have been left meanwhile. No progress is
  // applied then, and only the calling statement is closed.
  if (!proxy || proxy->shootParam().phase == KT::Data::ShootPhase::None) {
    engine::Log::Warning("Statement: the battle's result is gone (the level was left); no pass step");
    if (ui) ui->CloseController(own);
    return;
  }
  // Progress is applied even when there is no panel manager; only the panel changes depend on ui.
  // From here on nothing belonging to the calling panel is touched, so closing it midway does no
  // harm.
  battle.PassLevelChangeParam();
  if (ui) ui->CloseController(own);
  battle.CloseBattleUI();
  if (ui) ui->OpenControllerr<kelvo::BattleRewardPanelUICtrl>(Tag::BattleReward);
  battle.PassLevelAD();
}
