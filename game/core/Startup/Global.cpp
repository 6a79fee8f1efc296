#include "game/core/Startup/Global.h"

#include <charconv>

#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Time.h"
#include "engine/Input/Screen.h"
#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Reflect/TypeRegistry.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Core/Awaitables.h"
#include "engine/Sdk/Facebook.h"
#include "engine/Storage/PlayerPrefs.h"
#include "game/core/KT/FSM/DeviceFSM.h"
#include "game/core/KT/FSM/GamePlayFSM.h"
#include "game/core/Startup/Core.h"
#include "game/core/Startup/OrrinFacade.h"
#include "game/core/kelvo/ContrastTest.h"

BOLTMERE_REGISTER_COMPONENT(Global, "Global")

Global* Global::Instance() {
  engine::GameObject* root = engine::GameObject::FindWithTag("Global");
  Global* g = root ? root->GetComponent<Global>() : nullptr;
  return g ? g : engine::GameObject::FindObjectOfType<Global>();
}

int Global::currLevel() {
  Global* g = Instance();
  return g ? g->currLevel_ : 0;
}

void Global::currLevel(int level) {
  Global* g = Instance();
  if (!g) return;
  g->currLevel_ = level;
  if (level == 0) g->nextIsMachine_ = false;
}

bool Global::NextIsMachine() {
  Global* g = Instance();
  return g && g->nextIsMachine_;
}

void Global::NextIsMachine(bool value) {
  if (Global* g = Instance()) g->nextIsMachine_ = value;
}

std::string Global::preScene() {
  Global* g = Instance();
  return g ? g->preScene_ : std::string();
}

void Global::preScene(const std::string& name) {
  if (Global* g = Instance()) g->preScene_ = name;
}

std::map<int, int>* Global::awardDic() {
  Global* g = Instance();
  return g ? &g->awardDic_ : nullptr;
}

bool Global::hasStartup() {
  Global* g = Instance();
  return g && g->hasStartup_;
}

bool Global::startupFailed() {
  Global* g = Instance();
  return g && g->failed_;
}

void Global::OnDestroy() {
  engine::SceneManager::RemoveActiveSceneChanged(
      engine::SceneManager::ActiveSceneChangedHandler(this, &Global::OnSceneChanged));
}

void Global::InitFacebook() {
  if (engine::sdk::Facebook::IsInitialized()) {
    OnFBInitialized();
    return;
  }
  engine::sdk::Facebook::Init(engine::Action<>(this, &Global::OnFBInitialized),
                              engine::Action<bool>(this, &Global::OnHideOrrin));
}

void Global::OnHideOrrin(bool isGameShown) { hiddenTimeScale_.OnHide(isGameShown); }

void Global::OnSceneChanged(engine::Scene*, engine::Scene* next) {
  if (!next || next->GetName() != "Game") return;
  // The stamina component joins the root object in the menu scene, once it is built.
  const engine::TypeInfo* stamina = engine::TypeRegistry::Find("PhysicalContrl");
  if (!stamina || !stamina->createObject) return;
  for (engine::Component* c : GetGameObject()->GetAllComponents())
    if (c->GetTypeName() == stamina->name) return;
  if (auto* made = dynamic_cast<engine::Component*>(stamina->createObject()))
    GetGameObject()->AddComponent(std::unique_ptr<engine::Component>(made));
}

engine::Routine Global::LogContrastTestGroupIdInFB(int groupId) {
  while (!engine::sdk::Facebook::IsInitialized()) co_await engine::NextFrame{};
  const std::string name = kelvo::ContrastTest::GetGroupName(groupId).value_or(std::string());
  engine::sdk::Facebook::LogAppEvent("fb_mobile_complete_registration", std::nullopt,
                                     engine::sdk::Facebook::Params{{"fb_registration_method", name}});
  engine::Log::Info("Facebook LogAppEvent: " + name);
}

std::string Global::GetLanguage(int id, const std::string& normalValue) {
  std::string text = GetLanguage(id);
  return text.empty() ? normalValue : text;
}

std::string Global::CurrencyScaleConversion(int count) {
  if (count < 1000000) return std::to_string(count);
  // The shortest text that reads back as the same single-precision value.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, static_cast<float>(count) / 1000.0f).ptr;
  return std::string(text, end) + "K";
}
