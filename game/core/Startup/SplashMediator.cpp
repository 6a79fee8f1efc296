/*
 * Runs the title screen from a locked button to the entry into a level. The constructor disables
 * the button and connects it; Show unlocks it, called either from OnRegister, when the data is
 * ready by then, or from the "cred" notification. GameLoaded, a separate component, brings in the
 * root prefab of the menu scene.
 */
#include "game/core/Startup/SplashMediator.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Reflect/TypeRegistry.h"
#include "engine/Resources/Instantiate.h"
#include "game/core/Messenger.h"
#include "game/core/Startup/Core.h"
#include "game/core/Startup/MediatorPlug.h"
#include "game/core/Startup/OrrinFacade.h"
#include "game/core/kelvo/UIEnum.h"
#include "game/data/DataCore.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/PlayerProxy.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/loading/SoundEnum.h"
#include "game/loading/SoundManager.h"

namespace {
class SplashMediatorFactory : public KT::Entity::MediatorFactory {
 public:
  std::shared_ptr<engine::mvc::Mediator> Make(const std::string& name,
                                              engine::GameObject* view) const override {
    return std::make_shared<SplashMediator>(name, view);
  }
};
}  // namespace

BOLTMERE_REGISTER_MEDIATOR(SplashMediatorFactory, "SplashMediator")
BOLTMERE_REGISTER_COMPONENT(GameLoaded, "GameLoaded")

SplashMediator::SplashMediator(const std::string& name, engine::GameObject* view) : Mediator(name, view) {
  splash_ = view ? view->GetComponent<SplashView>() : nullptr;
  if (SplashView* s = splash_.Get()) {
    // Locked until Show, so a press cannot start a level before the data is ready.
    s->btnEnabled = false;
    s->login = &SplashMediator::EnterNextLevel;
  }
  Messenger::Broadcast("UI_OPEN", kelvo::UIEnum::Splash);
}

// The level read here serves the log line only; the entry itself goes through GlobalDataSource.
// Without a data core or player proxy it counts as 0, and the log says ENTER_LEVEL 1.
void SplashMediator::EnterNextLevel() {
  int maxLevel = 0;
  if (KTCore::Core::DCore)
    if (auto* proxy = KTCore::Core::DCore->getNetworkProxy<KT::Data::PlayerProxy>())
      maxLevel = proxy->GetMaxlevel();
  engine::Log::Info("Splash: enter pressed; ENTER_LEVEL " + std::to_string(maxLevel + 1));
  // "ENTER_LEVEL", then the loading panel over the title while the battlefield loads.
  GlobalDataSource::Instance().SplashEnterAction();
  if (KTCore::OrrinFacade* facade = KTCore::OrrinFacade::Instance())
    facade->SendNotification("loading", std::string("mute"), "in");
}

void SplashMediator::Show() {
  // Sound is optional: without a manager the login still appears.
  if (KT::Sound::SoundManager* sound = KTCore::Core::Sound) {
    sound->PlayBGM(static_cast<std::int32_t>(KT::Sound::SoundEnum::BGM_LOBBY), true);
    sound->PlaySoundfx(KT::Sound::SoundEnum::SE_TITLE, false);
  }
  if (SplashView* s = splash_.Get()) {
    s->showLogin();
    s->btnEnabled = true;
  }
}

void SplashMediator::OnRegister() {
  // Covers a mediator registered after the start-up has finished, which would otherwise wait for a
  // "cred" already sent. The null check must stand before IsDataReady.
  if (KTCore::Core::phase == KTCore::Core::Init_Phase::phase_finish && KTCore::Core::DCore &&
      KTCore::Core::DCore->IsDataReady())
    Show();
}

void SplashMediator::HandleNotification(const engine::mvc::Notification& notification) {
  if (notification.GetName() != "cred") return;
  Show();
  // Broadcast on this path only; OnRegister shows the title without it.
  Messenger::Broadcast("UI_OPEN", kelvo::UIEnum::Start);
}

void GameLoaded::Awake() {
  auto* root = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>("UnPack/GameRootNew", "",
                                                                             KT::Loader::ResCacheMode(5));
  if (root) engine::Instantiate(root);
  // Sent after the prefab is instantiated, and also when it could not be loaded.
  if (KTCore::OrrinFacade* facade = KTCore::OrrinFacade::Instance()) facade->SendNotification("ready");
}
