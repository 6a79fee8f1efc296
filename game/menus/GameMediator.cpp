/*
 * Links the saved battle data to the menu view. A Ready notification leads either to ShowLevels,
 * which builds the level list and hands it over with an entry action, or to showWinOrLose, which
 * hands over a play-again job. Both callbacks end in Enter, which fills the battle records and
 * loads the level. The list and the player proxy are shared by these paths, and the proxy may be
 * null, so each use checks it.
 */
#include "game/menus/GameMediator.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/TypeRegistry.h"
#include "game/ads_analytics/analytics/AdjuestHelper.h"
#include "game/core/KT/FSM/GamePlayFSM.h"
#include "game/core/Messenger.h"
#include "game/core/PrventMultipleCall.h"
#include "game/core/Startup/MediatorPlug.h"
#include "game/core/kelvo/UIEnum.h"
#include "game/data/BattleEnums.h"
#include "game/data/DataCore.h"
#include "game/data/DataManager.h"
#include "game/data/PlayerProxy.h"
#include "game/data/MuteType.h"
#include "game/loading/SoundManager.h"
#include "game/shooting/StaticObjectManager.h"
#include "game/menus/GameView.h"

namespace {
class GameMediatorFactory : public KT::Entity::MediatorFactory {
 public:
  std::shared_ptr<engine::mvc::Mediator> Make(const std::string& name,
                                              engine::GameObject* view) const override {
    return std::make_shared<GameMediator>(name, view);
  }
};
}  // namespace

BOLTMERE_REGISTER_MEDIATOR(GameMediatorFactory, "GameMediator")

GameMediator::GameMediator(const std::string& name, engine::GameObject* view) : Mediator(name, view) {
  view_ = view ? view->GetComponent<GameView>() : nullptr;
  pProxy = KT::Data::DataCore::Instance().getNetworkProxy<KT::Data::PlayerProxy>();
  if (GameView* v = view_.Get()) v->mGameMediator = this;
  if (!view_) engine::Log::Error("GameMediator: the menu scene's root carries no GameView");
}

void GameMediator::HandleNotification(const engine::mvc::Notification& notification) {
  if (!Events::Is<Events::Ready>(notification)) return;
  // Without a proxy there is no result to show, so the map is the fallback.
  if (pProxy && pProxy->shootParam().phase != KT::Data::ShootPhase::None)
    showWinOrLose();
  else
    ShowLevels();
}

void GameMediator::InitLevel() {
  // Runs again for each map display and each replay, so the old cells must go first or they would
  // be doubled. When the tables are not loaded the list stays empty.
  allChallenges.clear();
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  if (!tables) return;
  for (const kelvo::ChallengeDataDefine& row : tables->ChallengeData) {
    const kelvo::LevelDefine* level = tables->GetLevelByID(row.ID);
    if (!level) {
      engine::Log::Error("GameMediator: challenge " + std::to_string(row.ID) +
                         " has no Level row; left off the map");
      continue;
    }
    // These levels are dropped without a log entry, and they do not count towards the limit that
    // enterLevel applies.
    if (level->gameType == 2) continue;
    StageWrapperData cell;
    cell.challengeData = row;
    allChallenges.push_back(cell);
  }
}

void GameMediator::ShowLevels() {
  InitLevel();
  GameView* v = view_.Get();
  if (!v) return;
  // Set before showLevels, which passes the view's worker straight on to the map; set later, the
  // map would be given the previous action.
  v->worker = engine::Action<StageWrapperData*>(lifetime_, [this](StageWrapperData* cell) { EnterCell(cell); });
  v->showLevels(allChallenges);
  Messenger::Send<Events::UiOpen>(kelvo::UIEnum::Level);
}

void GameMediator::showWinOrLose() {
  if (!pProxy) return;
  // The outcome and the level number are copied before changeParam runs, so the event and the log
  // entries below describe the finished battle whatever that call alters.
  const bool win = pProxy->shootParam().winLose == KT::Data::WinOrLose::Win;
  const std::int32_t level = pProxy->param().choosenFieldID;
  kelvo::AdjuestHelper& adjust = kelvo::AdjuestHelper::Instance();
  engine::Action<> job(lifetime_, [this] { enterLevel(); });
  if (win) {
    // On a win the parameters change first, then BattleEnd goes out, and only then does the view
    // read the proxy, so the panel reflects both steps. A loss sends no BattleEnd.
    pProxy->changeParam();
    Messenger::Send<Events::BattleEnd>(static_cast<int>(level));
    if (GameView* v = view_.Get()) v->showWinOrlose(pProxy, job);
    adjust.LogLevelEnd(level, kelvo::AdjuestHelper::LevelResult::success);
  } else {
    adjust.LogLevelEnd(level, kelvo::AdjuestHelper::LevelResult::failure);
    pProxy->changeParam();
    if (GameView* v = view_.Get()) v->showWinOrlose(pProxy, job);
  }
  adjust.LogStageEnd(
      std::to_string(level), std::string(),
      win ? kelvo::AdjuestHelper::StageResult::star1 : kelvo::AdjuestHelper::StageResult::fail);
  Messenger::Send<Events::UiOpen>(win ? kelvo::UIEnum::Vectory : kelvo::UIEnum::Failure);
}

void GameMediator::EnterCell(StageWrapperData* cell) {
  if (!cell || !cell->challengeData) return;
  // A true result means another entry is already under way, so a quick second tap does not start a
  // second load.
  if (PrventMultipleCall::entry()) return;
  Enter(cell->challengeData->ID);
}

void GameMediator::enterLevel() {
  if (PrventMultipleCall::entry()) return;
  // The result path does not go through ShowLevels, so the list may still be empty here; without
  // this call the count would be 0 and the clamp below would lose the level.
  InitLevel();
  std::int32_t level = pProxy ? pProxy->param().choosenFieldID : 0;
  const auto count = static_cast<std::int32_t>(allChallenges.size());
  // Only the upper end is limited: with 10 cells, level 12 becomes 10 and level 7 stays 7.
  if (level > count) level = count;
  Enter(level);
}

void GameMediator::Enter(std::int32_t level) {
  // The records are written before the load is requested, since loading the battle leaves this
  // scene. Both callers have already passed the repeat guard, so it is not asked again here.
  if (pProxy)
    pProxy->create(1, 100, 100, 100, level, static_cast<std::int32_t>(pProxy->curHand()),
                   static_cast<std::int32_t>(GameMode::Play));
  KT::Sound::SoundManager::Instance().FadeOutSound(0, 1.0f);
  StaticObjectManager::LoadBattleField(level);
}

std::int16_t GameMediator::SwitchBgm() {
  return checkMuteFlag(static_cast<std::int16_t>(KT::Sound::MuteType::BG));
}
std::int16_t GameMediator::SwitchSound() {
  return checkMuteFlag(static_cast<std::int16_t>(KT::Sound::MuteType::SoundEff));
}

std::int16_t GameMediator::checkMuteFlag(std::int16_t flag) {
  std::int16_t current = pProxy ? pProxy->GetMuteType() : 0;
  // The two switches give values from 0 to 3; a stored value outside that range, such as 4, counts
  // as nothing muted.
  if (current < 0 || current > 3) current = 0;
  // Flips the given bit and keeps the other: with flag 1, a value of 3 becomes 2 and a value of 2
  // becomes 3.
  current = (current & flag) == flag ? static_cast<std::int16_t>(current & ~flag)
                                     : static_cast<std::int16_t>(current | flag);
  if (pProxy) pProxy->SetMuteType(current);
  if (flag == static_cast<std::int16_t>(KT::Sound::MuteType::BG)) {
    KT::FSM::StateParam<KT::FSM::GameState> param;
    param.obj = current;
    KT::FSM::GamePlayFSM::Instance().handleStateChg(param, KT::FSM::GameState::MuteChanged);
  }
  return current;
}
