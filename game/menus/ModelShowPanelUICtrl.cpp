/*
 * Shows a newly won weapon's name between two pooled effects and, on closing, decides what happens
 * to the ad-for-weapon panel. Init binds the template's text and button, OnEnter fills them for
 * each opening, and the close handler hands control back through the panel manager. The weapon
 * name travels through GlobalDataSource and is consumed on opening. The second controller here
 * only looks up its camera object.
 */
#include "game/menus/ModelShowPanelUICtrl.h"

#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/UI/RectTransform.h"
#include "game/core/Vanto/GlobalConstans.h"
#include "game/core/Vanto/ObjectPool.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/battle/BattleDataSource.h"
#include "game/menus/ADRewardData.h"
#include "game/data/GlobalDataSource.h"
#include "game/loading/MenuSound.h"
#include "game/menus/PanelRect.h"
#include "game/targets/DelayDisable.h"

namespace kelvo {

namespace {

using Tag = Vanto::GlobalConstans::UITag;
using PrefabTag = Vanto::GlobalConstans::PrefabTag;

constexpr float CELEBRATION_SCALE = 300.0f;

// One celebration effect from the pool, turned, scaled and played at a local position under
// the panel.
engine::GameObject* Celebrate(engine::GameObject* root, glm::vec3 euler, glm::vec3 at) {
  Vanto::ObjectPool* pool = Vanto::ObjectPool::Instance();
  const std::string& path = Vanto::GlobalConstans::PrefabPathDic().at(PrefabTag::CelebrationsFX);
  engine::GameObject* fx =
      pool ? pool->Pop({Vanto::ObjectPool::PoolType::UI_Game, Vanto::GlobalConstans::Name(PrefabTag::CelebrationsFX)}, path)
           : nullptr;
  if (!fx) {
    engine::Log::Warning("ModelShowPanel: no celebration effect " + path);
    return nullptr;
  }
  engine::Transform* t = fx->GetTransform();
  // Parented before the turn, scale and position are set, so those values are local to the panel.
  if (root) t->SetParent(root->GetTransform(), false);
  t->SetLocalEulerAngles(euler);
  t->SetLocalScale(glm::vec3(CELEBRATION_SCALE));
  // An effect with DelayDisable receives its position through PlayEff; one without it is placed
  // directly.
  if (auto* effect = fx->GetComponent<DelayDisable>()) {
    effect->PlayEff(at, nullptr, true);
  } else {
    t->SetLocalPosition(at);
  }
  return fx;
}

}  // namespace

void ModelShowPanelUICtrl::Init(engine::GameObject* root) {
  UISubController::Init(root);
  engine::Transform* t = root ? root->GetTransform() : nullptr;
  engine::Transform* name = t ? t->Find("WeaponName") : nullptr;
  mWeaponName = name ? name->GetGameObject()->GetComponent<engine::Text>() : nullptr;
  engine::Transform* close = t ? t->Find("CloseBtn") : nullptr;
  mCloseBtn = close ? close->GetGameObject()->GetComponent<engine::Button>() : nullptr;
  if (!mWeaponName || !mCloseBtn) engine::Log::Error("ModelShowPanel: WeaponName or CloseBtn missing in the template");
  if (engine::Button* b = mCloseBtn.Get()) {
    // Old handlers go first, so a repeated Init leaves one close action per tap.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(Bound([this] { OnClickcloseBtn(); }));
  }
}

void ModelShowPanelUICtrl::SetRect() { menuui::StretchOverParent(p_root.Get()); }

void ModelShowPanelUICtrl::OnEnter() {
  GlobalDataSource& global = GlobalDataSource::Instance();
  if (engine::Text* text = mWeaponName.Get()) text->SetText(global.ModelShowWeaponName);
  // Emptied once shown, so a later opening that sets no name does not repeat this one.
  global.ModelShowWeaponName.clear();
  menusound::PlayEffect("UI_LEVELUP");
  // The last opening's effects go back first, so the pool re-uses them.
  if (Vanto::ObjectPool* pool = Vanto::ObjectPool::Instance())
    for (engine::GameObject* fx : {celebration1.Get(), celebration2.Get()})
      if (fx) pool->Push(fx);
  // The pair mirrors itself: x is 5 with a yaw of -90 degrees, then x is -5 with a yaw of 90.
  celebration1 = Celebrate(p_root.Get(), {-30.0f, -90.0f, 0.0f}, {5.0f, 0.0f, -40.0f});
  celebration2 = Celebrate(p_root.Get(), {-30.0f, 90.0f, 0.0f}, {-5.0f, 0.0f, -40.0f});
}

void ModelShowPanelUICtrl::OnClickcloseBtn() {
  menusound::PlayEffect("SE_CHANGEWEAPON");
  Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance();
  if (!ui) return;
  ui->CloseController(Tag::ModelShow);
  BattleDataSource& battle = BattleDataSource::Instance();
  // Checked before adRewardData() is read; without an active ad flow, closing the showcase is all
  // that happens.
  if (!battle.HasAdRewardData()) return;
  // With two reward weapons left the ad panel is told to reset its display; with none left it is
  // closed.
  if (battle.adRewardData().rewardWeaponCount() != 0)
    ui->SendControllerMessage(Vanto::GlobalConstans::UIMessageContent::ResetShowRewardWeapon);
  else
    ui->CloseController(Tag::GunAdPanel);
}

void ModelGunPanelUICtrl::Init(engine::GameObject* root) {
  UISubController::Init(root);
  engine::Transform* camera = root ? root->GetTransform()->Find("ModelGunPanel/Camera") : nullptr;
  mCamera = camera ? camera->GetGameObject() : nullptr;
}

}  // namespace kelvo
