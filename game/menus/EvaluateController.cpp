/*
 * Handles the player's answer to the rating prompt on two paths. Both the managed panel and the
 * map's EvaluatePromptView go through the static RateNow and RateLater, so the saved due level
 * changes by the same rules. They differ in what follows: the panel opens the roller and closes
 * itself, while the map prompt resumes the level entry through GoOn and destroys its object.
 */
#include "game/menus/EvaluateController.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/App/Application.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"
#include "game/ads_analytics/ads_server/GMS.h"
#include "game/ads_analytics/analytics/GMSExt.h"
#include "game/core/Startup/Global.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/data/Player.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/menus/ChallengeItem.h"
#include "game/menus/GivingWeaponsPanel.h"
#include "game/menus/RollerPanelController.h"
#include "game/core/Vanto/ArabicFixer.h"

BOLTMERE_REGISTER_COMPONENT(EvaluatePromptView, "EvaluatePromptView")

namespace {

using Tag = Vanto::GlobalConstans::UITag;

// Logs a missing path, also for a null root. A node that exists but lacks the component is not
// logged, so callers check the result before use.
template <class T>
engine::Ref<T> Child(engine::GameObject* root, const char* path) {
  engine::Transform* t = root ? root->GetTransform()->Find(path) : nullptr;
  if (!t) {
    engine::Log::Error(std::string("EvaluateController: the rating prompt has no \"") + path + "\"");
    return nullptr;
  }
  return t->GetGameObject()->GetComponent<T>();
}

// Reports the global current level, not the level stored in the prompt.
void LogReview(bool rated) {
  kelvo::GMSExt::LogReview(kelvo::GMS::instance_noneCreate(), Global::currLevel(), rated);
}

// The interrupted entry goes on: the cell's own entry, else the entry view of the level.
void GoOn(ChallengeItem* cell, std::int32_t levelId) {
  // The cell wins over the level id; with no cell and an id of 0 nothing is resumed.
  if (cell) {
    cell->OnLevelEnter();
  } else if (levelId > 0) {
    GivingWeaponsPanel::OnChoise(levelId);
  }
}

}  // namespace

// --- the panel -------------------------------------------------------------------------------

void EvaluateController::Init(engine::GameObject* root) {
  UISubController::Init(root);
  inviteLanguage = Child<engine::Text>(root, "Frame/bg/InviteLanguage");
  btn_go = Child<engine::Button>(root, "Frame/bg/Rate");
  btn_later = Child<engine::Button>(root, "Frame/bg/later");
  if (engine::Button* b = btn_go.Get()) b->onClick.AddListener(Bound([this] { OnClickGo(); }));
  if (engine::Button* b = btn_later.Get())
    b->onClick.AddListener(Bound([this] { OnClickLater(); }));
  Vanto::ArabicFixer::FixText(inviteLanguage.Get(), Global::GetLanguage(InviteLanguageId));
}

void EvaluateController::OnClickGo() {
  RateNow();
  OnChoise(level);
  OnClose();
  // Comes after the close, which works because LogReview reads no member of the panel.
  LogReview(true);
}

void EvaluateController::OnClickLater() {
  RateLater();
  OnChoise(level);
  OnClose();
  LogReview(false);
}

void EvaluateController::OnChoise(std::int32_t) {
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance())
    ui->OpenControllerr<RollerPanelController>(Tag::Roller);
}

void EvaluateController::OnClose() {
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance()) ui->CloseController(Tag::Evaluate);
}

void EvaluateController::RateNow() {
  engine::Application::OpenURL(StoreUrl());
  // -1 is the "never again" mark. It is not in the level list, so NextDueLevel(-1) gives -1 back
  // and the mark stays.
  kelvo::Player::Instance().SetAssessmentLevel(-1);
}

void EvaluateController::RateLater() {
  kelvo::Player& player = kelvo::Player::Instance();
  player.SetAssessmentLevel(NextDueLevel(player.GetAssessmentLevel()));
}

std::int32_t EvaluateController::NextDueLevel(std::int32_t due) {
  const std::vector<std::int32_t>& levels = Vanto::GlobalConstans::EvaluatePopUplevels();
  auto it = std::find(levels.begin(), levels.end(), due);
  // Must come before the increment, since `end` cannot be advanced. A due level of 10, absent from
  // 7, 25, 50, 100, stays 10.
  if (it == levels.end()) return due;
  ++it;
  // After 25 the iterator stands on 50, which is returned; after 100 it stands on the end, which
  // gives -1.
  return it == levels.end() ? -1 : *it;
}

std::string EvaluateController::StoreUrl() {
  // The market scheme opens the store app on Android; the id is this application's own identifier.
  return "market://details?id=" + engine::Application::GetIdentifier();
}

// --- the map path's prompt -------------------------------------------------------------------

EvaluatePromptView* EvaluatePromptView::Show(ChallengeItem* cell, std::int32_t levelId) {
  auto* tmpl = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(TemplatePath, "",
                                                                             KT::Loader::ResCacheMode(5));
  engine::GameObject* copy = tmpl ? engine::Instantiate(tmpl) : nullptr;
  EvaluatePromptView* view = copy ? copy->GetComponentInChildren<EvaluatePromptView>(true) : nullptr;
  // One check covers three failures: no template, no copy, or a copy without the component. Only
  // the last leaves an object to destroy. The entry is resumed at once, so a failed prompt does
  // not block the level.
  if (!view) {
    engine::Log::Error(std::string("EvaluatePromptView: the rating prompt \"") + TemplatePath +
                       "\" did not load; the level entry goes on");
    if (copy) engine::Object::Destroy(copy);
    GoOn(cell, levelId);
    return nullptr;
  }
  view->item = cell;
  view->level = levelId;
  return view;
}

// The references come from the template through Visit, so there is no lookup by path as in the
// panel's Init.
void EvaluatePromptView::Start() {
  if (engine::Button* b = btn_go.Get()) b->onClick.AddListener(engine::Action<>(this, &EvaluatePromptView::OnClickGo));
  if (engine::Button* b = btn_later.Get())
    b->onClick.AddListener(engine::Action<>(this, &EvaluatePromptView::OnClickLater));
  Vanto::ArabicFixer::FixText(inviteLanguage.Get(), Global::GetLanguage(EvaluateController::InviteLanguageId));
}

void EvaluatePromptView::OnClickGo() {
  EvaluateController::RateNow();
  LogReview(true);
  // Last step of either choice, because it destroys the prompt's object.
  Continue();
}

void EvaluatePromptView::OnClickLater() {
  EvaluateController::RateLater();
  LogReview(false);
  Continue();
}

void EvaluatePromptView::Continue() {
  // If the cell has gone in the meantime, its reference yields null and GoOn falls back to the
  // level id.
  GoOn(item.Get(), level);
  engine::Object::Destroy(GetGameObject());
}
