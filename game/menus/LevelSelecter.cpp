/*
 * Creates, shows and hides the menu overlay and leads from it into play. ShowLevelSelecter builds
 * the object when needed, opens the main menu and activates the overlay; OnEnable then sets the
 * wheel to the current level and either starts play at once for a replay or opens the mask and
 * runs a pending pass animation. The event subscribed in Start reaches ClickStart, which hides the
 * overlay and hands over to LevelHelper. The run-wide object and instance references tie the
 * static calls to the live component.
 */
#include "game/menus/LevelSelecter.h"

#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"
#include "engine/UI/RectTransform.h"
#include "game/menus/LevelHelper.h"
#include "game/menus/LevelWheel.h"
#include "game/menus/MaskBGPanelController.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/DataManager.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/Player.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/loading/SoundManager.h"
#include "game/menus/MainPanelController.h"
#include "game/menus/RollerPanelController.h"

BOLTMERE_REGISTER_COMPONENT(LevelSelecter, "LevelSelecter")

using Tag = Vanto::GlobalConstans::UITag;

void LevelSelecter::Awake() {
  gameObject() = GetGameObject();
  instance() = this;
}

void LevelSelecter::Start() {
  if (engine::Button* b = btn_start.Get())
    b->onClick.AddListener(engine::Action<>(this, &LevelSelecter::OpenRoller));
  GlobalDataSource::Instance().AddEnterGameEvent(engine::Action<>(this, &LevelSelecter::ClickStart));
  // Tells OnDestroy that there is a listener to remove; a component destroyed before its Start
  // never added one.
  subscribed_ = true;
}

void LevelSelecter::OnDestroy() {
  if (subscribed_ && GlobalDataSource::HasInstance())
    GlobalDataSource::Instance().RemoveEnterGameEvent(engine::Action<>(this, &LevelSelecter::ClickStart));
  // Clears the reference when it is this component or already dead, but keeps one that points to a
  // newer overlay.
  if (instance().Get() == this || !instance()) instance() = nullptr;
}

void LevelSelecter::OnEnable() {
  const std::int32_t level = GlobalDataSource::currentLevelID();
  engine::Log::Info("LevelSelecter: the menu shows over level " + std::to_string(level));
  // The result can be ignored: if the wheel has not started yet, LevelsMaker::OnStart does its own
  // Refresh(-1).
  LevelWheel::Refresh(level);
  GlobalDataSource::Instance().gameState(GlobalDataSource::UserGameState::Main);
  BattleDataSource& battle = BattleDataSource::Instance();
  if (IsAutoEnter()) {
    // A replay: straight into play, no menu, roller or fade.
    IsAutoEnter() = false;
    // Deactivates this object from inside its own OnEnable, so nothing below may rely on the menu
    // being visible. The early return also skips the isPass check.
    ClickStart();
    battle.OpenBattleUI();
    return;
  }
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance())
    ui->OpenControllerr<MaskBGPanelController>(Tag::MaskBG);
  // Relies on the Refresh above, which selects the level before the current one. With current
  // level 8, the stars play on level 7 and the wheel then moves on to level 8.
  if (battle.isPass) {
    LevelWheel::ShowAnim();
    battle.isPass = false;
  }
}

LevelSelecter* LevelSelecter::ShowLevelSelecter() {
  if (!gameObject() || !instance()) CreateLevelSelecter();
  engine::GameObject* go = gameObject().Get();
  if (!go) return nullptr;
  // The main menu comes with the overlay, before it is enabled: a replay's enabling starts
  // play at once and closes the menu again.
  MainPanelController::ShowOverField();
  go->SetActive(true);
  return instance().Get();
}

void LevelSelecter::HidLevelSelecter() {
  if (engine::GameObject* go = gameObject().Get()) go->SetActive(false);
}

LevelSelecter* LevelSelecter::CreateLevelSelecter() {
  Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance();
  engine::RectTransform* overlay = ui ? ui->GetLayerTransform(Vanto::UILayer::Overlay) : nullptr;
  if (!overlay) {
    engine::Log::Error("LevelSelecter: no panel manager; the menu overlay is not made");
    return nullptr;
  }
  auto* tmpl = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(TEMPLATE_PATH, "",
                                                                             KT::Loader::ResCacheMode(5));
  if (!tmpl) {
    engine::Log::Error(std::string("LevelSelecter: the overlay template \"") + TEMPLATE_PATH +
                       "\" does not load");
    return nullptr;
  }
  // The template is shipped inactive: the overlay is first enabled by ShowLevelSelecter, once
  // it hangs under the Overlay layer.
  engine::GameObject* go = engine::Instantiate(tmpl);
  auto* rect = go->GetComponent<engine::RectTransform>();
  if (rect) {
    rect->SetParent(overlay, false);
    // Anchors from 0 to 1 with zero offsets stretch the overlay over the whole layer, whatever the
    // screen size.
    rect->SetAnchorMin(glm::vec2(0.0f));
    rect->SetAnchorMax(glm::vec2(1.0f));
    rect->SetOffsetMin(glm::vec2(0.0f));
    rect->SetOffsetMax(glm::vec2(0.0f));
  } else {
    go->GetTransform()->SetParent(overlay, false);
  }
  gameObject() = go;
  // Set here as well as in Awake, so that the result does not depend on Awake having run on the
  // still inactive object.
  instance() = go->GetComponent<LevelSelecter>();
  if (!instance())
    engine::Log::Error(std::string("LevelSelecter: \"") + TEMPLATE_PATH + "\" has no LevelSelecter");
  return instance().Get();
}

void LevelSelecter::OpenRoller() {
  const std::int32_t level = GlobalDataSource::currentLevelID();
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  const kelvo::ChallengeDataDefine* row = tables ? tables->GetChallengeDataByID(level) : nullptr;
  // With no tables or no row for this level there is no limit, and the roller opens.
  if (row && row->ConstraintType == 1 && kelvo::Player::Instance().GetLevelRewardGainCount(level) > 0) {
    GlobalDataSource::Instance().OpenTip("The level can only be challenged once");
    return;
  }
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance())
    ui->OpenControllerr<RollerPanelController>(Tag::Roller);
  KT::Sound::SoundManager::Instance().Play("UI_BUTTON", KT::Sound::MuteType::SoundEff, false, 1.0f);
}

void LevelSelecter::ClickStart() {
  HidLevelSelecter();
  LevelHelper::ShowPlayer();
}

