// The calls from the game's lower folders up to the folders above them: each lower folder
// declares its hook table, and the run's start fills the tables here and hands them to the run,
// which drops them with the run.
#include "game/GameRun.h"

#include <memory>
#include <string>

#include "engine/Tween/Tween.h"
#include "engine/UI/RectTransform.h"
#include "engine/Core/Log.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Platform/Run.h"
#include "game/battle/BattleDataSource.h"
#include "game/battle/BattleHooks.h"
#include "game/battle_ui/BattlePanels.h"
#include "game/battle_ui/CrownSettlementPanel.h"
#include "game/battle_ui/FailPanel.h"
#include "game/battle_ui/GameWinSettle.h"
#include "game/menus/LevelSelecter.h"
#include "game/menus/UIManager.h"
#include "game/battlefield/BattlefieldHooks.h"
#include "game/core/kelvo/Game.h"
#include "game/core/Startup/Core.h"
#include "game/core/Startup/CoreHooks.h"
#include "game/core/Vanto/GlobalConstans.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/data/DataCore.h"
#include "game/data/DataHooks.h"
#include "game/data/PlayerInfo.h"
#include "game/data/WeaponDefine.h"
#include "game/loading/LoadingHooks.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/loading/SoundManager.h"
#include "game/menus/CountdownSettlement.h"
#include "game/menus/GameView.h"
#include "game/menus/LoadingView.h"
#include "game/menus/TipUI.h"
#include "game/menus/UIGuidePanel.h"
#include "game/shooting/DragProcessor.h"
#include "game/shooting/ShootMediator.h"
#include "game/shooting/ShootingHooks.h"
#include "game/shooting/ShootView.h"
#include "game/shooting/StaticObjectManager.h"
#include "game/targets/TargetHooks.h"

namespace boltmere {

namespace {

using Tag = Vanto::GlobalConstans::UITag;

// The controller type and its tag go to the UI root together. With no root at that moment the
// request is dropped without a log line, so callers get no sign that nothing opened.
template <class T>
void OpenPanel(Tag tag) {
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance()) ui->OpenControllerr<T>(tag);
}

// The battle folder knows a panel only by its tag, while OpenPanel needs the controller type at
// compile time; this switch joins the two. A new battle panel therefore needs its own case here,
// or its tag ends in the error line and opens nothing.
void OpenBattlePanel(Tag tag) {
  switch (tag) {
    case Tag::BattleNormal: return OpenPanel<BattleNormalPanelUICtrl>(tag);
    case Tag::FrisbeeUI: return OpenPanel<FrisbeeUIPanelController>(tag);
    case Tag::BattleTimer: return OpenPanel<BattleTimerPanelController>(tag);
    case Tag::StatementTimer: return OpenPanel<StatementTimerPanelController>(tag);
    case Tag::Statement: return OpenPanel<StatementPanelController>(tag);
    case Tag::BattleTip: return OpenPanel<BattleTipController>(tag);
    case Tag::ReplenishBullet: return OpenPanel<ReplenishBulletPanelController>(tag);
    default:
      engine::Log::Error("GameRun: no battle panel for tag " + std::to_string(static_cast<int>(tag)));
  }
}

// A fresh instance of the battle view's settle template and its panel component; null (logged)
// when either is missing.
template <class Panel>
Panel* MakeSettlePanel(const char* path, engine::Transform* parent) {
  // A null template leaves made null, and a null made leaves panel null, so the single check at
  // the end covers every step of the chain. A null parent makes the instance stand on its own
  // instead of under the view.
  auto* tmpl = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(path, "", ShootView::TEMPLATE_MODE);
  engine::GameObject* made = tmpl ? (parent ? engine::Instantiate(tmpl, parent, false) : engine::Instantiate(tmpl)) : nullptr;
  Panel* panel = made ? made->GetComponent<Panel>() : nullptr;
  if (!panel) engine::Log::Error(std::string("ShootView: the settle panel \"") + path + "\" did not load");
  return panel;
}

}  // namespace

// Each table is filled through a local pointer and then moved into the run, so a hook has to be
// set before its Own line; after the move the local pointer is null. The hooks capture nothing and
// look up their singletons when they are called, so the order of the tables does not matter to
// them.
void GameRun::WireLayers() {
  // The battle record's panel messages go to the open panels of the UI root, when there is one.
  PlayerInfo::sendUIMessage() = [](int message) {
    // The number is checked before the cast to the enum: 0 up to UIMessageCount - 1 goes out,
    // while -1 or UIMessageCount itself is dropped.
    Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance();
    if (ui && message >= 0 && message < Vanto::GlobalConstans::UIMessageCount)
      ui->SendControllerMessage(static_cast<Vanto::GlobalConstans::UIMessageContent>(message));
  };
  auto core = std::make_unique<CoreHooks>();
  // The slot is filled first because the second line reads the data core back through it.
  core->makeDataCore = [] {
    KTCore::Core::DCore() = &KT::Data::DataCore::Instance();
    KTCore::Core::DCore()->CreateABVersion();
  };
  core->makeLoaders = [] {
    KTCore::Core::ResLoader() = &KT::Loader::ResLoaderMgr::Instance();
    KTCore::Core::Sound() = &KT::Sound::SoundManager::Instance();
  };
  core->readLocalFile = [](KT::Data::DataCore& data) { data.ReadLocalFile(); };
  engine::Run::Own(std::move(core));

  auto data = std::make_unique<DataHooks>();
  data->playMusic = [](bool battle) {
    using KT::Sound::SoundManager;
    SoundManager::Instance().PlayBGM(battle ? SoundManager::MUSIC_BATTLE : SoundManager::MUSIC_LOBBY, true);
  };
  // The TipUI is a local wrapper that ends with this call, so only what it does to the tip object
  // lasts. The text is set before OnEnter so that the tip enters with it.
  data->showTip = [](engine::GameObject* tip, const std::string& text) {
    TipUI view(tip);
    view.SetContent(text);
    view.OnEnter();
  };
  data->openLoading = [] { OpenPanel<LoadingPanelController>(Tag::Loading); };
  engine::Run::Own(std::move(data));

  auto loading = std::make_unique<LoadingHooks>();
  // Loading cannot reach the battle record itself, so the swapped row is written to the current
  // player from here.
  loading->weaponSwapped = [](const kelvo::WeaponDefine& row) { BattleDataSource::Instance().curPlayer().weapon(row); };
  engine::Run::Own(std::move(loading));

  auto targets = std::make_unique<TargetHooks>();
  // The hook takes a difference but the record stores a total: with 30 on the record, a call with
  // 20 writes 50.
  targets->addScore = [](std::int32_t points) {
    BattleDataSource& battle = BattleDataSource::Instance();
    battle.currentScore(battle.currentScore() + points);
  };
  targets->scoreText = [](const std::string& text) { return BattleDataSource::CreatTextUI(text).target.Get(); };
  targets->waveTargetsChanged = [] { BattleDataSource::Instance().UpdateFrisbeeObjListData(); };
  targets->flashTargets = [](std::int32_t level) { return UIManager::openTargetFlash(level); };
  engine::Run::Own(std::move(targets));

  auto field = std::make_unique<BattlefieldHooks>();
  field->keptField = [] { return StaticObjectManager::Data().goField.Get(); };
  engine::Run::Own(std::move(field));

  auto shooting = std::make_unique<ShootingHooks>();
  // Reading the flag also sets it back to true, so a false is reported for one entry only. The
  // replayLevel hook below writes the same flag before the next entry takes it.
  shooting->takeWindEntry = [] {
    const bool entry = GameView::IsOpenWindEnter();
    GameView::IsOpenWindEnter() = true;
    return entry;
  };
  // The wind indicator is hidden before the panel is checked, so it goes away even when the panel
  // did not load. In that case the callback is not called. The panel gets its view before the
  // animation starts.
  shooting->settleOfWin = [](ShootView& view, const KT::Data::PlayerShootParam& result, engine::Action<> callback) {
    auto* panel = MakeSettlePanel<GameWinSettle>("UnPack/SettlePanelOfWinNew", nullptr);
    if (UIWind_Indicator* wind = view.windUI.Get()) wind->GetGameObject()->SetActive(false);
    if (!panel) return;
    panel->view = &view;
    panel->SettleAniPlay(result, std::move(callback));
  };
  // Both templates must carry a CrownSettlementPanel, since only the path differs. The challenge
  // comes from the mediator when the view has one and otherwise from the view's own copy, so the
  // panel can also open for a view without a mediator.
  shooting->settleOfCrown = [](ShootView& view, const KT::Data::PlayerShootParam& result, engine::Action<> callback) {
    const char* path = UIManager::isNewCrownSettle() ? "UnPack/SettlePanelOfCrownNew" : "UnPack/SettlePanelOfCrown";
    auto* panel = MakeSettlePanel<CrownSettlementPanel>(path, view.GetTransform());
    if (!panel) return;
    panel->view = &view;
    panel->OnCrownEnter(result, view.mMediator ? view.mMediator->challenge() : view.proChallengData, std::move(callback));
  };
  // The panel is made without a parent, unlike the crown panel, and gets the view and the records
  // through OnInit instead.
  shooting->openFail = [](ShootView& view, KT::Data::PlayerProxy* records, engine::Action<> callback) {
    auto* panel = MakeSettlePanel<FailPanel>("UnPack/FailPanel", nullptr);
    if (!panel) return;
    panel->OnInit(records, &view, std::move(callback));
  };
  shooting->countdownSettle = [](ShootView& view, const KT::Data::PlayerShootParam& result) {
    auto* tmpl = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>("UnPack/CountDowSettle", "",
                                                                           ShootView::TEMPLATE_MODE);
    if (!tmpl) {
      engine::Log::Error("ShootView: the countdown settlement \"UnPack/CountDowSettle\" did not load");
      return;
    }
    // Under the battle view: it shows over the battle and goes with it.
    engine::GameObject* made = engine::Instantiate(tmpl, view.GetTransform(), false);
    // The component may sit below the root of the template, so the search includes children.
    // MakeSettlePanel looks at the root alone and would not find it there.
    CountdownSettlement* settle = made ? made->GetComponentInChildren<CountdownSettlement>() : nullptr;
    if (!settle) return;
    // Both fields are set before OnSettleCurrency so that they are in place for whatever it reads.
    settle->view = &view;
    settle->besideStatement = true;
    settle->OnSettleCurrency(result);
    // The reward box flies into the settlement, the top bar leaves, then the count-up.
    engine::Transform* box = view.boxTrans.Get();
    engine::GameObject* into = settle->parents.Get();
    engine::RectTransform* point = settle->rectTrans.Get();
    // The flight lasts 0.3 seconds, and the settlement or the view can be destroyed meanwhile. The
    // completion therefore holds handles, which read null after that, and does nothing unless both
    // are still there. Capturing the raw pointers would leave them dangling.
    engine::Ref<CountdownSettlement> live(settle);
    engine::Ref<ShootView> owner(&view);
    auto arrived = [live, owner] {
      CountdownSettlement* s = live.Get();
      ShootView* v = owner.Get();
      if (!s || !v) return;
      if (engine::RectTransform* top = v->rectTop.Get()) {
        // Only the height changes: a bar at (40, 0) slides to (40, 330), whatever its x is.
        const glm::vec2 at = top->GetAnchoredPosition();
        engine::Tween::AnchoredMove(top, glm::vec2(at.x, 330.0f), 0.3f);
      }
      s->PalyEnterAni();
      if (engine::Transform* b = v->boxTrans.Get()) b->GetGameObject()->SetActive(false);
    };
    // Without the box, its new parent or the landing point there is nothing to fly. The arrival
    // step then runs at once, so the settlement still enters and the top bar still leaves.
    if (!box || !into || !point) {
      arrived();
      return;
    }
    // The box changes parent before the tweens start, so both run on it in its new place. They
    // last equally long and only the move carries the completion, so the arrival step is not run
    // twice.
    box->SetParent(into->GetTransform(), false);
    engine::Tween::Scale(box, 1.0f, 0.3f);
    engine::Tween::Move(box, point->GetPosition(), 0.3f)->OnComplete(engine::Action<>(settle, arrived));
  };
  // The player's chosen field decides whether a guide is due; if not, a guide already open stays
  // as it is. The player comes from the mediator when there is one, else from the battle record.
  shooting->createGuidePanel = [](ShootView& view) {
    const PlayerInfo* player = view.mMediator ? view.mMediator->CurPlayer() : &BattleDataSource::Instance().curPlayer();
    if (!UIManager::ExecuteGuideAni(player->choosenFieldID)) return;
    // The old guide goes before the new one is loaded, so a view does not show two. If the load
    // then fails, the view is left with none.
    if (UIGuidePanel* old = view.guidePanel.Get()) engine::Object::Destroy(old->GetGameObject());
    auto* tmpl = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>("UnPack/Guide", "", ShootView::TEMPLATE_MODE);
    if (!tmpl) {
      engine::Log::Error("ShootView: the guide \"UnPack/Guide\" did not load");
      return;
    }
    engine::GameObject* go = engine::Instantiate(tmpl, view.GetTransform(), false);
    view.guidePanel = go->GetComponent<UIGuidePanel>();
  };
  shooting->newCrownSettle = [] { return UIManager::isNewCrownSettle(); };
  shooting->showPrepareProgress = [](std::int32_t level) { return UIManager::showPrepareProgress(level); };
  shooting->handleTempCurrency = [] { UIManager::HandleTempCurrency(); };
  shooting->showLevelSelecter = [] { LevelSelecter::ShowLevelSelecter(); };
  engine::Run::Own(std::move(shooting));

  auto battle = std::make_unique<BattleHooks>();
  // The swap is a coroutine and needs a living component to run on, which is the game object here;
  // without it the request is dropped. Nothing here waits for the outcome, so the completion
  // callback is empty.
  battle->swapWeapon = [](std::int32_t id) {
    kelvo::Game* host = kelvo::Game::instance();
    if (!host) return;
    engine::Action<bool> done = [](bool) {};
    host->StartCoroutine(StaticObjectManager::SwapWeapon(id, false, false, done, false));
  };
  battle->reuseKeptObjects = [] { StaticObjectManager::safeReuse(); };
  battle->openPanel = &OpenBattlePanel;
  battle->clearDrags = [] { KT::Util::DragProcessor::ClearAll(); };
  // This only sets two flags and loads nothing. The wind flag kept by ShootView is copied to the
  // one that takeWindEntry reads and resets, so the next entry gets the same choice.
  battle->replayLevel = [] {
    GameView::IsOpenWindEnter() = ShootView::IsOpenWindScrene();
    LevelSelecter::IsAutoEnter() = true;
  };
  engine::Run::Own(std::move(battle));
}

}  // namespace boltmere
