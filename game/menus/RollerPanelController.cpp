/*
 * Drives the reel from opening to battle. OnEnter fills the cells and texts, a delayed Unlock
 * makes the reel tappable, and a tap leads to ADSuccessEvent, directly or through an ad. That
 * starts the spin and schedules PlayRollerSlowAnimation to stop it. Both delayed calls share
 * s_workCoroutine, so a pending one is cancelled before the next is stored, and each clears the
 * handle when it fires. s_isClickAd marks the spin as taken and decides in SureButtonAction
 * whether the reward applies.
 */
#include "game/menus/RollerPanelController.h"

#include <string_view>

#include "engine/Animation/AnimationState.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/ads_analytics/ads_server/GMS.h"
#include "game/ads_analytics/analytics/GMSExt.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/core/kelvo/Game.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/DataManager.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/Player.h"
#include "game/data/WeaponAttributeData.h"
#include "game/data/MuteType.h"
#include "game/loading/SoundManager.h"
#include "game/menus/AutoLoadMiniPrefab.h"
#include "game/loading/MenuSound.h"
#include "game/menus/PanelChild.h"
#include "game/menus/ReCommendPowerPanelUICtrl.h"

namespace {

using Tag = Vanto::GlobalConstans::UITag;
using KT::Sound::MuteType;
using KT::Sound::SoundManager;

// The window that holds every widget but the weapon-kind background.
constexpr int WINDOW_CHILD = 2;

constexpr const char* PANEL = "RollerPanelController";

engine::Transform* Find(engine::Transform* under, const char* path) { return panelchild::Find(under, path, PANEL); }

template <class T>
engine::Ref<T> Child(engine::Transform* under, const char* path) {
  return panelchild::Get<T>(under, path, PANEL);
}

// Replaces only the first "{0}": "STAGE {0}" with "13" gives "STAGE 13". A pattern without the
// mark comes back unchanged.
std::string Fill(std::string_view pattern, const std::string& value) {
  std::string out(pattern);
  if (auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, value);
  return out;
}

void SetText(engine::Text* text, const std::string& value) {
  if (text && text->GetText() != value) text->SetText(value);
}

void SetSprite(engine::Image* image, engine::Sprite* sprite) {
  if (image && image->sprite.Get() != sprite) image->sprite = sprite;
}

// Returns the clip's length so that a caller can time a follow-up by it. A missing animation or
// clip gives 0, which makes such a follow-up due without a wait.
float PlayClip(engine::Animation* anim, const char* clip) {
  engine::AnimationState* state = anim ? anim->GetState(clip) : nullptr;
  if (!state) return 0.0f;
  anim->Play(clip);
  return state->GetLength();
}

}  // namespace

void RollerPanelController::Init(engine::GameObject* root) {
  UISubController::Init(root);
  if (!root) return;
  engine::Transform* top = root->GetTransform();
  s_gunBGImage = Child<engine::Image>(top, "Gun");
  // Index 2 exists only with three children or more; otherwise the window stays null and the error
  // is logged.
  engine::Transform* window = top->GetChildCount() > WINDOW_CHILD ? top->GetChild(WINDOW_CHILD) : nullptr;
  if (!window) engine::Log::Error("RollerPanelController: the roller has no third child");
  s_TitleText = Child<engine::Text>(window, "TitleText");
  s_explainText = Child<engine::Text>(window, "LableBG/ExplainText");
  s_showText = Child<engine::Text>(window, "LableBG/ShowText");
  s_attIcon = Child<AutoLoadMiniPrefab>(window, "LableBG/PowerPoint");
  s_adButton = Child<engine::Button>(window, "Scroll View");
  s_content = Find(window, "Scroll View/Viewport/Content");
  if (engine::Transform* frame = Find(window, "Scroll View/frame")) s_frame = frame->GetGameObject();
  // The reel's clips sit on the window, so that they can move the reel's content and frame.
  if (window) s_rollerAni = window->GetGameObject()->GetComponent<engine::Animation>();
  if (!s_rollerAni) engine::Log::Error("RollerPanelController: the roller's window has no reel clips");
  if (engine::Transform* lock = Find(window, "LockPanel")) s_LockPanelGameObject = lock->GetGameObject();
  s_lockText = Child<engine::Text>(window, "LockPanel/Text");
  s_leftArrow = Child<engine::Image>(window, "LeftArrow");
  s_rightArrow = Child<engine::Image>(window, "RightArrow");
  s_sureButton = Child<engine::Button>(window, "SureButton");

  panelchild::Rebind(Child<engine::Button>(window, "CloseButton").Get(),
                     Bound([this] { CloseButtonAction(); }));
  panelchild::Rebind(s_adButton.Get(), Bound([this] { AdButtonAction(); }));
  panelchild::Rebind(s_sureButton.Get(), Bound([this] { SureButtonAction(); }));
}

void RollerPanelController::OnEnter() {
  InitRewardList();
  SetNormalValue();
}

void RollerPanelController::InitRewardList() {
  GlobalDataSource& data = GlobalDataSource::Instance();
  data.CalculationData();
  // Cells left from an earlier entry go first, so a repeated entry does not stack a second set
  // under the reel.
  ExitCells();
  adPending_ = false;
  if (!data.itemDataArray.empty()) {
    // On the unlock level the reel stays as it is until the reveal clip has run its length; on
    // other levels the wait is 0.
    const float wait = GlobalDataSource::currentLevelID() == GlobalDataSource::unlockLevel
                           ? PlayClip(s_rollerAni.Get(), "RandomUnlockAni")
                           : 0.0f;
    kelvo::Game::CancelCall(s_workCoroutine);
    s_workCoroutine = kelvo::Game::DelayedCall(
        Bound([this] { Unlock(); }), wait);
    for (const GlobalDataSource::ItemData& slot : data.itemDataArray) {
      auto cell = GlobalDataSource::CreatController<RewardItemController>(Tag::RewardItem,
                                                                          Vanto::ObjectPool::PoolType::UI_Main);
      if (!cell) {
        engine::Log::Error("RollerPanelController: a reel cell did not load; the reel shows fewer cells");
        // Skipping a failed cell means that an index into the cell array may no longer match the
        // index into itemDataArray.
        continue;
      }
      cell->SetTransform(s_content.Get());
      cell->Show(slot.type, slot.value, slot.sprite.Get());
      cell->Enter();
      s_rewardItemControllerArray.push_back(std::move(cell));
    }
  } else {
    SetLockState(true);
    SetLockText(Fill("LV.{0} UNLOCK", std::to_string(GlobalDataSource::unlockLevel)));
    PlayClip(s_rollerAni.Get(), "RandomLevelUnlock");
  }
  s_isClickAd = false;
}

// The handle is cleared first because a set handle stands for a call still to come, which is how
// spinStopped and Destroy read it.
void RollerPanelController::Unlock() {
  s_workCoroutine = {};
  SetLockState(false);
  PlayClip(s_rollerAni.Get(), "PreScrollAni");
}

void RollerPanelController::SetNormalValue() {
  GlobalDataSource& data = GlobalDataSource::Instance();
  SetSprite(s_gunBGImage.Get(), data.bgWeapon.Get());
  SetText(s_TitleText.Get(), Fill("STAGE {0}", std::to_string(GlobalDataSource::currentLevelID())));
  SetText(s_explainText.Get(), GlobalDataSource::content);
  RefreshShowText(0);
}

// Judges only the first attribute and value of the level's row. Reaching the value exactly is
// enough: 120 required against 120 is green, against 119 it is red, and both read "+120". When it
// returns false, neither output has been written.
bool RollerPanelController::JudgeRequirement(std::int32_t weaponId, bool& green, std::string& text) {
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  const kelvo::LevelDefine* row = tables ? tables->GetLevelByID(GlobalDataSource::currentLevelID()) : nullptr;
  if (!row || row->AttributeTypeData.empty() || row->AttributeValueData.empty()) return false;
  const std::int32_t required = row->AttributeValueData.front();
  const std::int32_t attribute = row->AttributeTypeData.front();
  const std::int32_t weapon = weaponId != 0 ? weaponId : kelvo::Player::Instance().GetWeaponInUse(row->fittedWeapon);
  green = required <= WeaponAttributeData::instance().GetWeaponAttributeValue(weapon, attribute);
  text = Fill(green ? mGreenContent : mRedContent, std::to_string(required));
  return true;
}

// Also stores the verdict that SureButtonAction uses to choose between the battle and the
// recommendation panel, so the shown colour and that choice stay in step.
void RollerPanelController::RefreshShowText(std::int32_t weaponId) {
  std::string text;
  bool green = false;
  if (!JudgeRequirement(weaponId, green, text)) return;  // text and colour stay as they were
  mAttributeGreen = green;
  SetText(s_showText.Get(), text);
}

// The reel button and the lock panel are always switched in opposite directions, so a locked reel
// has no active button to tap.
void RollerPanelController::SetLockState(bool locked) {
  if (engine::Button* b = s_adButton.Get()) b->GetGameObject()->SetActive(!locked);
  if (engine::GameObject* lock = s_LockPanelGameObject.Get()) lock->SetActive(locked);
}

void RollerPanelController::SetLockText(const std::string& text) { SetText(s_lockText.Get(), text); }

void RollerPanelController::AdButtonAction() {
  if (s_isClickAd) return;  // one spin per opening
  // While the spin's ad is on its way the sure button stays locked; a second tap would ask
  // for a second ad and spin twice.
  if (adPending_) {
    engine::Button* sure = s_sureButton.Get();
    // A missing sure button counts as still waiting, so taps stay ignored until a success or a new
    // entry clears adPending_.
    if (!sure || !sure->GetInteractable()) return;
    adPending_ = false;  // the ad answered without a spin (failure or time-out)
  }
  // This route returns before adPending_ is set, since no ad answer will follow to clear it.
  if (GlobalDataSource::currentLevelID() == GlobalDataSource::unlockLevel) {
    ADSuccessEvent();
    return;
  }
  // Set before the request, so that a success arriving during the call can clear it. Setting it
  // afterwards would leave it true with no answer to come.
  adPending_ = true;
  engine::Action<> onSuccess = Bound([this] {
    ADSuccessEvent();
    kelvo::GMSExt::LogInterstitialAd(kelvo::GMS::instance_noneCreate(), kelvo::InterstitialAdType::ROLLER);
  });
  BattleDataSource::Instance().PlayInterstitialAD(s_sureButton.Get(), onSuccess, true);
}

void RollerPanelController::ADSuccessEvent() {
  adPending_ = false;
  // A second success for the same opening stops here; otherwise it would raise the roller count
  // again and restart the spin.
  if (s_isClickAd) return;
  s_isClickAd = true;
  PlayClip(s_rollerAni.Get(), "RandomRotateAni");
  SoundManager::Instance().Play("SE_ROLL", MuteType::SoundEff, true, 1.0f);
  GlobalDataSource& data = GlobalDataSource::Instance();
  data.rollerCount(data.rollerCount() + 1);
  // An Unlock still pending would play its own clip over the spin and clear the handle that now
  // belongs to the stop call.
  kelvo::Game::CancelCall(s_workCoroutine);
  s_workCoroutine = kelvo::Game::DelayedCall(
      Bound([this] { PlayRollerSlowAnimation(); }), SPIN_SECONDS);
}

void RollerPanelController::PlayRollerSlowAnimation() {
  s_workCoroutine = {};
  PlayClip(s_rollerAni.Get(), "RandomAnimation");
  SoundManager& sound = SoundManager::Instance();
  sound.Stop("SE_ROLL", MuteType::SoundEff);
  sound.Play("SE_ROLL_STOP", MuteType::SoundEff, true, 1.0f);
  const std::int32_t won = GlobalDataSource::Instance().rewardItemId;
  // Ids below 100 are judged as weapons, so winning 7 shows the requirement against weapon 7. From
  // 100 up, the text and verdict stay as they were.
  if (won < 100) RefreshShowText(won);
}

// Any one of three things leads into battle: a level below OpenRecommendlevel, a met requirement,
// or a spin taken. The spin counts from its start, so a tap while the reel still turns also claims
// the reward. The reward flag is set before EnterGame so that it is in place when the battle is
// entered. The roller closes on either route.
void RollerPanelController::SureButtonAction() {
  GlobalDataSource& data = GlobalDataSource::Instance();
  if (s_isClickAd) data.isApplyRollerReward = true;
  menusound::Click();
  if (GlobalDataSource::currentLevelID() < Vanto::GlobalConstans::OpenRecommendlevel || mAttributeGreen ||
      s_isClickAd) {
    data.EnterGame();
  } else if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance()) {
    ui->OpenControllerr<kelvo::ReCommendPowerPanelUICtrl>(Tag::RecommendWeaponUpgrade);
  }
  CloseButtonAction();
}

void RollerPanelController::CloseButtonAction() {
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance()) ui->CloseController(Tag::Roller);
  menusound::Click();
}

void RollerPanelController::SetLeftArrow(engine::Sprite* sprite) { SetSprite(s_leftArrow.Get(), sprite); }
void RollerPanelController::SetRightArrow(engine::Sprite* sprite) { SetSprite(s_rightArrow.Get(), sprite); }

void RollerPanelController::SetChildFramePositionAndShow(const glm::vec3& position) {
  engine::GameObject* frame = s_frame.Get();
  if (!frame) return;
  // Moved before it is activated, so the frame does not show at its previous place.
  frame->GetTransform()->SetPosition(position);
  frame->SetActive(true);
}

// Each cell exits while the array still owns it, and only then are the controllers freed. With an
// empty array this does nothing, so entry and exit can both call it.
void RollerPanelController::ExitCells() {
  for (auto& cell : s_rewardItemControllerArray) cell->ExitNow();
  s_rewardItemControllerArray.clear();
}

void RollerPanelController::OnExit() { ExitCells(); }

void RollerPanelController::Destroy() {
  UISubController::Destroy();
  SoundManager& sound = SoundManager::Instance();
  // A set handle means that Unlock or the stop call has not fired yet. It is cancelled so that it
  // cannot act on a destroyed panel, and SE_ROLL is stopped here because PlayRollerSlowAnimation
  // will no longer do it.
  if (s_workCoroutine) {
    kelvo::Game::CancelCall(s_workCoroutine);
    s_workCoroutine = {};
    sound.Stop("SE_ROLL", MuteType::SoundEff);
  }
  sound.Stop("SE_ROLL_STOP", MuteType::SoundEff);
  if (kelvo::AdManager* ads = kelvo::AdManager::instance()) ads->CancelFakeRwdAdLoadAndPlay();
}
