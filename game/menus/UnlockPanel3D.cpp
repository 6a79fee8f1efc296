/*
 * Builds and shows the 3D carousel of unlocked weapons, or runs a currency payout. BatchActive
 * must come before PopupAni: it instantiates the carousel, fills the page's weaponID list and
 * dicWeaponModel, and sets scrollView3D, which PopupAni then passes to the page's Init. The
 * carousel is kept in carousel_ and reused by a later call, and OnDestroy removes it along with
 * the models. ShowPayout is static so that the 2D panel can share it.
 */
#include "game/menus/UnlockPanel3D.h"

#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Storage/PlayerPrefs.h"
#include "game/menus/WinOrLosePanel.h"
#include "game/data/DataManager.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/loading/SoundManager.h"
#include "game/menus/CountdownSettlement.h"
#include "game/menus/TouchHelp.h"
#include "game/menus/WeaponUnlockInfo3D.h"
#include "game/scrolllist/areas/ScrollView3DUtil.h"

BOLTMERE_REGISTER_COMPONENT(UnlockPanel3D, "UnlockPanel3D")

void UnlockPanel3D::BatchActive(const std::vector<std::int32_t>& ids) {
  WeaponUnlockInfo3D* info = weaponUnlockInfo.Get();
  if (info) info->weaponID = ids;
  if (!carousel_) {
    auto* tmpl = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(CarouselPath, "",
                                                                               KT::Loader::ResCacheMode(5));
    if (!tmpl) {
      engine::Log::Error(std::string("UnlockPanel3D: the carousel \"") + CarouselPath + "\" does not load");
      return;
    }
    carousel_ = engine::Instantiate(tmpl);
    scrollView3D = carousel_->GetComponentInChildren<ScrollView3DUtil>(true);
  }
  ScrollView3DUtil* carousel = scrollView3D.Get();
  // Set to the same distance that spaces the models below, so the two agree.
  if (carousel) carousel->SingleItemWidth = clearanceDistance;
  // The page's own result panel is preferred; this view's link is the fallback.
  if (WinOrLosePanel* panel = info && info->winorlose ? info->winorlose.Get() : winOrLose.Get()) panel->isUnlockWeapon = true;
  // Marks the weapons before the models load, so one without a model is still recorded.
  SetWeaponState(ids);
  engine::Transform* content = carousel && carousel->transContent ? carousel->transContent.Get() : carousel_->GetTransform();
  // Counts only models that load, so no gap is left: ids 7, 8 and 9 with no model for 8 fill slots
  // 0 and 1, at x = 0 and 50 with the default distance.
  int slot = 0;
  for (std::int32_t id : ids) {
    engine::GameObject* model = CreatWeapons(id);
    if (!model) {
      engine::Log::Error("can not found weapon model");
      continue;
    }
    if (info) info->dicWeaponModel[slot] = model;
    model->SetActive(false);
    if (TouchHelp* touch = model->GetComponentInChildren<TouchHelp>(true)) touch->canRotate = false;
    model->GetTransform()->SetParent(content, false);
    model->GetTransform()->SetLocalPosition({clearanceDistance * static_cast<float>(slot), 0.0f, 0.0f});
    // The glm constructor takes w first, so this is the identity: no rotation.
    model->GetTransform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    ++slot;
  }
}

void UnlockPanel3D::PopupAni() {
  WeaponUnlockInfo3D* info = weaponUnlockInfo.Get();
  if (!info) return;
  // The page gets its carousel before it is activated and its entrance plays.
  info->Init(scrollView3D.Get());
  KT::Sound::SoundManager::Instance().Play("UI_TURN_OUT", KT::Sound::MuteType::SoundEff, false, 1.0f);
  info->GetGameObject()->SetActive(true);
  info->PlayEnterAni();
}

void UnlockPanel3D::RewardCurrency(std::int32_t dollars, std::int32_t diamonds) {
  ShowPayout(go_Currency.Get(), box.Get(), countDownSettle.Get(), [&](CountdownSettlement& settle) {
    settle.OnSettleReward_Currency(dollars, diamonds, this);
  });
}

// The win flag and the amounts are set before the entrance starts, so the settlement has them when
// it plays. Without a settlement the group still shows and the sound plays, but handOver is not
// called.
void UnlockPanel3D::ShowPayout(engine::GameObject* currency, engine::GameObject* hidden, CountdownSettlement* settle,
                               const std::function<void(CountdownSettlement&)>& handOver) {
  if (currency) currency->SetActive(true);
  KT::Sound::SoundManager::Instance().Play("UI_TURN_OUT", KT::Sound::MuteType::SoundEff, false, 1.0f);
  if (settle) {
    settle->isWinPanel = true;
    handOver(*settle);
  }
  if (hidden) hidden->SetActive(false);
  if (settle) settle->PalyEnterAni();
}

void UnlockPanel3D::SetWeaponState(const std::vector<std::int32_t>& ids) {
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  for (std::int32_t id : ids)
    if (const kelvo::WeaponDefine* row = tables ? tables->GetWeaponByid(id) : nullptr)
      engine::PlayerPrefs::SetInt(row->name, -1);
}

engine::GameObject* UnlockPanel3D::CreatWeapons(std::int32_t weaponId) {
  auto* tmpl = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(ModelPath + std::to_string(weaponId), "",
                                                                             KT::Loader::ResCacheMode(5));
  return tmpl ? engine::Instantiate(tmpl) : nullptr;
}

void UnlockPanel3D::SetscrollView3DActive(bool on) {
  if (engine::GameObject* go = carousel_.Get()) go->SetActive(on);
}

void UnlockPanel3D::OnDestroy() {
  if (WeaponUnlockInfo3D* info = weaponUnlockInfo.Get()) {
    for (auto& [slot, model] : info->dicWeaponModel)
      if (engine::GameObject* m = model.Get()) engine::Object::Destroy(m);
    // Cleared so that the page keeps no entries for destroyed models.
    info->dicWeaponModel.clear();
  }
  if (engine::GameObject* go = carousel_.Get()) engine::Object::Destroy(go);
}
