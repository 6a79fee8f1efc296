/*
 * Builds the menu's map and result panels from loaded templates and passes them the data and
 * actions received from the mediator. The map loads synchronously and is kept, so later calls to
 * showLevels only refill it. The result panel loads asynchronously, so its data and job are stored
 * in members until loadFinished uses them. DoJobPractice bypasses both panels and enters a level
 * directly.
 */
#include "game/menus/GameView.h"

#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"
#include "engine/UI/RectTransform.h"
#include "game/menus/UIManager.h"
#include "game/core/PrventMultipleCall.h"
#include "game/data/BattleEnums.h"
#include "game/data/DataCore.h"
#include "game/data/DataManager.h"
#include "game/data/Hand.h"
#include "game/data/Player.h"
#include "game/data/PlayerProxy.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/loading/SoundManager.h"
#include "game/shooting/StaticObjectManager.h"
#include "game/menus/CurrencyAniCtrl.h"
#include "game/menus/GameBGView.h"
#include "game/menus/MapView.h"
#include "game/menus/MenuSceneLinks.h"

BOLTMERE_REGISTER_COMPONENT(GameView, "GameView")

namespace {
// Parents a made panel under `parent`, world placement kept.
void Attach(engine::GameObject* go, engine::Transform* parent) {
  // UI objects are parented through their RectTransform, others through the plain transform.
  if (auto* rect = go->GetComponent<engine::RectTransform>())
    rect->SetParent(parent, true);
  else
    go->GetTransform()->SetParent(parent, true);
}
}  // namespace

void GameView::Awake() {
  // A weapon id left in UIManager for this scene is equipped once; 0 means none. It is reset
  // afterwards so that the next menu scene does not equip it again.
  const std::int32_t armed = UIManager::CurrUseWeapon();
  if (armed != 0) {
    kelvo::Player::Instance().SetWeaponInUse(armed);
    UIManager::CurrUseWeapon(0);
  }
}

void GameView::showLevels(const std::vector<StageWrapperData>& levels) {
  mChallenge = levels;
  // The map already exists, so it gets the new list and action instead of a second copy being
  // made.
  if (challengeView) {
    MenuSceneLinks::ShowChallenge(challengeView.Get(), mChallenge, worker);
    return;
  }
  auto* tmpl = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(MAP_PATH, "",
                                                                             KT::Loader::ResCacheMode(5));
  if (!tmpl) {
    engine::Log::Error(std::string("GameView: the level map \"") + MAP_PATH +
                       "\" does not load; no map shown");
    return;
  }
  LevelloadFinished(tmpl);
}

void GameView::LevelloadFinished(engine::GameObject* loaded) {
  engine::GameObject* map = engine::Instantiate(loaded);
  // Without a Plugin the map hangs directly under this object.
  Attach(map, Plugin ? Plugin.Get() : GetTransform());
  challengeView = map->GetComponentInChildren<MapView>();
  // Second attempt for a map whose component is not a MapView; this is why challengeView is held
  // as a plain Component and cast below.
  if (!challengeView) challengeView = MenuSceneLinks::FindMapView(map);
  if (!challengeView) {
    engine::Log::Error(std::string("GameView: \"") + MAP_PATH +
                       "\" carries no map view; the map stays empty");
    return;
  }
  // Handed over before the cells are shown, because they play the coin fly-in through it.
  if (auto* view = dynamic_cast<MapView*>(challengeView.Get())) view->currencyAniCtrl = currencyAniCtrl;
  MenuSceneLinks::ShowChallenge(challengeView.Get(), mChallenge, worker);
}

void GameView::LevelloadFinished1(engine::GameObject* loaded) {
  engine::GameObject* map = engine::Instantiate(loaded);
  Attach(map, Plugin ? Plugin.Get() : GetTransform());
  auto* view = map->GetComponentInChildren<MapView1>();
  // Kept apart from challengeView, so showLevels does not refill this form of the map.
  challengeView1 = view;
  if (!view) {
    engine::Log::Error("GameView: the map \"" + map->GetName() + "\" carries no second map view; the map stays empty");
    return;
  }
  view->currencyAniCtrl = currencyAniCtrl;
  view->showChallenge(mChallenge, worker);
}

void GameView::showWinOrlose(KT::Data::PlayerProxy* proxy, engine::Action<> job) {
  if (!proxy) return;
  // A copy, because the panel is filled only when the load finishes and the proxy's data may have
  // changed by then. The backdrop switches at once, without waiting for the panel.
  mParam = proxy->shootParam();
  pProxy_ = proxy;
  if (GameBGView* bg = bGView.Get()) bg->showWinOrLoseBg(mParam);
  enterLevelJob = std::move(job);
  currLevel = proxy->param().choosenFieldID;
  // Holds a Ref instead of the bare pointer: the scene may be left while the load runs, and the
  // Ref then reads as null and the result is dropped.
  auto done = [self = engine::Ref<GameView>(this)](engine::Object* obj, const std::string&,
                                                   const std::string&) {
    GameView* view = self.Get();
    auto* tmpl = dynamic_cast<engine::GameObject*>(obj);
    if (!view) return;
    if (!tmpl) {
      engine::Log::Error(std::string("GameView: the result panel \"") + RESULT_PATH + "\" does not load");
      return;
    }
    view->loadFinished(tmpl);
  };
  KT::Loader::ResLoaderMgr::Instance().LoadAsync(RESULT_PATH, "", KT::Loader::ResCacheMode(5), nullptr, done);
}

void GameView::loadFinished(engine::GameObject* loaded) {
  engine::GameObject* panel = engine::Instantiate(loaded);
  engine::Transform* t = GetTransform();
  // The map root is hidden before the panel is attached. In the other order, a root without
  // children would have the panel as its first child and hide it.
  if (t->GetChildCount() > 0) t->GetChild(0)->GetGameObject()->SetActive(false);
  Attach(panel, t);
  if (!MenuSceneLinks::ShowWinOrLose(panel, mParam, enterLevelJob))
    engine::Log::Error(std::string("GameView: \"") + RESULT_PATH + "\" carries no result panel");
}

void GameView::DoJobPractice(std::int32_t level) {
  // Fetched here because practice entry does not depend on showWinOrlose, which fills the separate
  // pProxy_.
  pProxy = KT::Data::DataCore::Instance().getNetworkProxy<KT::Data::PlayerProxy>();
  if (PrventMultipleCall::entry()) return;
  if (pProxy)
    pProxy->create(1, 100, 100, 100, level, static_cast<std::int32_t>(Hand::RightHand),
                   static_cast<std::int32_t>(GameMode::Play));
  KT::Sound::SoundManager::Instance().FadeOutSound(0, 1.0f);
  StaticObjectManager::LoadBattleField(level);
}

void GameView::GetAllWeapon() {
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  if (!tables) return;
  kelvo::Player& player = kelvo::Player::Instance();
  // Grants each common weapon that the player's dictionary already knows; a row with isCommon 0 or
  // with an unknown id is passed over.
  for (const kelvo::WeaponDefine& row : tables->Weapon)
    if (row.isCommon > 0 && player.WeaponDict().count(row.id)) player.SetWeaponOwn(row.id);
}

void GameView::showOrHideFullSettins() { UIManager::CancelCurrCoroutine(); }
