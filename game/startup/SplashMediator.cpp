/*
 * Drives the title view from notifications. The constructor hooks the view's login callback and
 * holds the button back, Show releases it once the data is ready, and a press runs EnterNextLevel.
 * From there entering_ ties the press to its outcome: load progress of 2 or more clears it, while
 * a load failure that finds it set clears it and runs GiveEnterBack. GameLoaded works apart from
 * this: it instantiates the menu root and then sends the ready notification.
 */
#include "game/startup/SplashMediator.h"

#include <any>

#include "engine/Animation/Animation.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Reflect/TypeRegistry.h"
#include "engine/Resources/Instantiate.h"
#include "game/core/Messenger.h"
#include "game/core/Startup/Core.h"
#include "game/core/Startup/MediatorPlug.h"
#include "game/core/Startup/OrrinFacade.h"
#include "game/core/kelvo/Game.h"
#include "game/core/kelvo/UIEnum.h"
#include "game/data/DataCore.h"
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
    s->btnEnabled = false;
    // The callback captures this, so the destructor has to clear it; otherwise a press on a view
    // that outlives the mediator would call into a destroyed object.
    s->login = [this] { EnterNextLevel(); };
  }
  Messenger::Send<Events::UiOpen>(kelvo::UIEnum::Splash);
}

SplashMediator::~SplashMediator() {
  if (SplashView* s = splash_.Get()) s->login = nullptr;
}

void SplashMediator::EnterNextLevel() {
  // Stays 0 when the core or the player proxy is absent, so the press then asks for level 1; a
  // highest passed level of 7 asks for level 8.
  int maxLevel = 0;
  if (KTCore::Core::DCore())
    if (auto* proxy = KTCore::Core::DCore()->getNetworkProxy<KT::Data::PlayerProxy>())
      maxLevel = proxy->GetMaxlevel();
  engine::Log::Info("Splash: enter pressed; ENTER_LEVEL " + std::to_string(maxLevel + 1));
  // "ENTER_LEVEL", then the loading view fades in over the title while the battlefield loads.
  entering_ = true;
  // entering_ is already set at this point, so a load failure reported while this send is still
  // running is taken as belonging to the press.
  Messenger::Send<Events::EnterLevel>(maxLevel + 1);
  if (KTCore::OrrinFacade* facade = KTCore::OrrinFacade::Instance())
    facade->Send<Events::Loading>("mute", "in");
}

void SplashMediator::GiveEnterBack() {
  // From the next frame on, once the loading view's fade (on the title's root) has played: a
  // load refused at once fails before the fade-in has even begun.
  engine::Ref<SplashView> view = splash_;
  // A view that is gone or a root without an animation counts as faded, so the wait ends instead
  // of hanging on a fade that can no longer play.
  auto faded = [view] {
    SplashView* s = view.Get();
    if (!s) return true;
    engine::Transform* root = s->GetTransform()->GetRoot();
    auto* anim = root->GetGameObject()->GetComponent<engine::Animation>();
    return !anim || !anim->IsPlaying();
  };
  // Like the test above, this captures the view reference and not the mediator, so it stays valid
  // if the mediator is destroyed during the wait.
  auto back = [view] {
    SplashView* s = view.Get();
    if (!s) return;
    s->GetGameObject()->SetActive(true);
    // The loading view goes again if the fade-in ended after the load had failed.
    if (KTCore::OrrinFacade* facade = KTCore::OrrinFacade::Instance())
      facade->Send<Events::Loading>("mute", "out");
    s->GiveEnterBack();
  };
  kelvo::Game::WaitCallUntil(faded, engine::Action<>(std::move(back)));
}

// btnEnabled opens at once, but the view makes the button itself interactable only after the delay
// that showLogin starts.
void SplashMediator::Show() {
  if (KT::Sound::SoundManager* sound = KTCore::Core::Sound()) {
    sound->PlayBGM(static_cast<std::int32_t>(KT::Sound::SoundEnum::BGM_LOBBY), true);
    sound->PlaySoundfx(KT::Sound::SoundEnum::SE_TITLE, false);
  }
  if (SplashView* s = splash_.Get()) {
    s->showLogin();
    s->btnEnabled = true;
  }
}

void SplashMediator::OnRegister() {
  // Covers a mediator registered after the start-up has finished, when waiting for "cred" could
  // leave the title locked. If one of the three conditions fails, Show is left to that
  // notification.
  if (KTCore::Core::phase() == KTCore::Core::Init_Phase::phase_finish && KTCore::Core::DCore() &&
      KTCore::Core::DCore()->IsDataReady())
    Show();
}

void SplashMediator::HandleNotification(const engine::mvc::Notification& notification) {
  if (Events::Is<Events::LoadPro>(notification)) {
    // 2 ends a battle load that built its level.
    const float* value = Events::BodyOf<Events::LoadPro>(notification);
    // A missing body or a smaller value, such as 0.9, leaves entering_ set, so a later failure
    // still gives the button back.
    if (value && *value >= 2.0f) entering_ = false;
    return;
  }
  if (Events::Is<Events::LoadFail>(notification)) {
    // Failures of loads that this button did not start are ignored. Clearing the flag before
    // giving the button back makes a repeated failure notice do nothing.
    if (!entering_) return;
    entering_ = false;
    engine::Log::Warning("Splash: the level did not load; the enter button is given back");
    GiveEnterBack();
    return;
  }
  if (!Events::Is<Events::Cred>(notification)) return;
  Show();
  Messenger::Send<Events::UiOpen>(kelvo::UIEnum::Start);
}

void GameLoaded::Awake() {
  auto* root = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>("UnPack/GameRootNew", "",
                                                                             KT::Loader::ResCacheMode(5));
  // The root is instantiated before "ready" goes out, so listeners can find it; if the load yields
  // nothing, the notification is sent all the same.
  if (root) engine::Instantiate(root);
  if (KTCore::OrrinFacade* facade = KTCore::OrrinFacade::Instance()) facade->Send<Events::Ready>();
}
