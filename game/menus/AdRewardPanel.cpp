/*
 * Runs the reward screen from preferences, through a carousel, to an ad and back. OnShow loads the
 * weapon list, picks the weapon being earned, restores a running wait and fills the carousel,
 * whose page changes come in through OnPageChanged. OnPlayAd asks for an ad under a watchdog;
 * OnAdResult writes the new progress to the preferences and has CheckWeaponId and CheckCountDown
 * read it back, so the fields follow what is stored. RewardList and DicWeaponModel are indexed by
 * page, and PrevWeaponIndex must be set before UpdateScroll.
 */
#include "game/menus/AdRewardPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Render/Camera.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Core/Awaitables.h"
#include "engine/Storage/PlayerPrefs.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/RectTransform.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/menus/UIManager.h"
#include "game/core/Startup/Global.h"
#include "game/core/kelvo/Game.h"
#include "game/core/kelvo/Utils.h"
#include "game/data/DataManager.h"
#include "game/data/Player.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/loading/SoundManager.h"
#include "game/menus/TouchHelp.h"
#include "game/scrolllist/areas/ScrollView3DUtil.h"

BOLTMERE_REGISTER_COMPONENT(AdRewardPanel, "AdRewardPanel")

namespace {

// Accepts null, so unresolved references can be passed straight in, and calls SetActive only when
// the object's own flag differs.
void Show(engine::GameObject* go, bool shown) {
  if (go && go->GetActiveSelf() != shown) go->SetActive(shown);
}
void Show(engine::Component* c, bool shown) { Show(c ? c->GetGameObject() : nullptr, shown); }
// Looks at the whole hierarchy, unlike Show: an active button under a hidden parent counts as not
// shown.
bool Shown(engine::Component* c) { return c && c->GetGameObject()->GetActiveInHierarchy(); }

// Child `index` of the object, or null.
engine::GameObject* ChildAt(engine::GameObject* go, int index) {
  if (!go || index >= go->GetTransform()->GetChildCount()) return nullptr;
  return go->GetTransform()->GetChild(index)->GetGameObject();
}
engine::GameObject* ChildAt(engine::Component* c, int index) { return ChildAt(c ? c->GetGameObject() : nullptr, index); }

void SetText(engine::Text* text, std::string value) {
  if (text) text->SetText(std::move(value));
}

// Pads to at least two digits and never cuts: 7 gives "07", 123 gives "123".
std::string TwoDigits(long long n) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02lld", n);
  return buf;
}

void SetTouchRotation(engine::GameObject* model, bool on) {
  if (!model) return;
  if (TouchHelp* touch = model->GetComponentInChildren<TouchHelp>(true)) touch->canRotate = on;
}

}  // namespace

// --- opening ---------------------------------------------------------------------------------

void AdRewardPanel::OnShow(std::int32_t weaponId) {
  InitView();
  // The start page is searched in this list; CheckWeaponId fetches it again below and may append a
  // page.
  RewardList = UIManager::GetAdRewardWeaponList();
  int start = 0;
  if (weaponId >= 0) {
    auto it = std::find(RewardList.begin(), RewardList.end(), weaponId);
    if (it != RewardList.end()) {
      start = static_cast<int>(it - RewardList.begin());
    } else {
      // An id outside the list still opens page 0; this value holds until OnPageChanged accepts a
      // page.
      curWeaponId = DefaultWeapon;
    }
  }
  // Must come before UpdateScroll, because it can add the showcase weapon to RewardList, which
  // would otherwise get no model.
  CheckWeaponId();
  CheckCountDown();
  // UpdateScroll turns on touch rotation for the model at this index, so it is set first.
  PrevWeaponIndex = start;
  UpdateScroll(RewardList);
  if (ScrollView3DUtil* util = ScrollViewUtil.Get()) util->SetIndex(start);
}

void AdRewardPanel::Start() {
  if (engine::Canvas* canvas = mCanvas.Get()) {
    engine::GameObject* shop = engine::GameObject::Find("CameraShop");
    if (engine::Camera* camera = shop ? shop->GetComponent<engine::Camera>() : nullptr) canvas->worldCamera = camera;
  }
  SetText(txtTip1.Get(), "Watch The Video To Get Advanced Weapons");
  SetText(txtTip2.Get(), "Watching Video Awards");
  // Both buttons show their second child instead of the first; on btnAdLoad that second child also
  // holds the spinner that OnPlayAd turns.
  for (engine::Button* b : {btnAd.Get(), btnAdLoad.Get()}) {
    Show(ChildAt(b, 0), false);
    Show(ChildAt(b, 1), true);
  }
}

void AdRewardPanel::OnDestroy() {
  // A set handle means a request may still be pending with a callback bound to this panel, so the
  // request is cancelled along with the timer.
  if (adWatchdog_)
    if (kelvo::AdManager* ads = kelvo::AdManager::instance()) ads->CancelRewardedAdLoadAndPlay();
  kelvo::Game::CancelCall(adWatchdog_);
  // The cool-down has one shared handler slot. It is emptied only if it still points at this
  // panel, so a handler set by another one stays.
  if (UIManager::onAdRewardToComplete() == engine::Action<float>(this, &AdRewardPanel::OnAdCooling))
    UIManager::onAdRewardToComplete() = nullptr;
}

void AdRewardPanel::InitView() {
  DicWeaponModel.clear();
  RewardList.clear();
  IsFunComplete = false;
  UIManager::onAdRewardToComplete() = engine::Action<float>(this, &AdRewardPanel::OnAdCooling);
  // The carousel is instantiated once and kept for later calls. It is an object of its own, not a
  // child of the panel, which is why OnClickBack destroys it separately.
  if (!carousel_) {
    auto* tmpl = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(CarouselPath, "",
                                                                               KT::Loader::ResCacheMode(5));
    engine::GameObject* copy = tmpl ? engine::Instantiate(tmpl) : nullptr;
    if (copy) {
      carousel_ = copy;
      engine::Transform* t = copy->GetTransform();
      t->SetPosition(t->GetPosition() + glm::vec3(0.0f, 2.5f, 0.0f));
      ScrollViewUtil = copy->GetComponentInChildren<ScrollView3DUtil>(true);
      ScrollView3DUtil* util = ScrollViewUtil.Get();
      // Models are parented to the scroll content when there is one, otherwise to the carousel's
      // root.
      engine::Transform* content = util && util->transContent ? util->transContent.Get() : t;
      Scrol3DContainer = content->GetGameObject();
      if (util) {
        // Has to equal the spacing UpdateScroll uses to place the models, or the pages would stop
        // between weapons.
        util->SingleItemWidth = PageWidth;
        util->OnPageChange = engine::Action<int>(this, &AdRewardPanel::OnPageChanged);
      }
    } else {
      engine::Log::Error(std::string("AdRewardPanel: the carousel \"") + CarouselPath + "\" did not load");
    }
  }
  if (engine::Button* b = btnLeft.Get()) b->onClick.AddListener(engine::Action<>(this, &AdRewardPanel::MoveLeft));
  if (engine::Button* b = btnRight.Get()) b->onClick.AddListener(engine::Action<>(this, &AdRewardPanel::MoveRight));
  Show(btnAdCountDown.Get(), false);
  if (engine::Button* b = btnAd.Get()) b->onClick.AddListener(engine::Action<>(this, &AdRewardPanel::OnPlayAd));
  if (engine::Button* b = btnBack.Get()) b->onClick.AddListener(engine::Action<>(this, &AdRewardPanel::OnClickBack));
  if (engine::Button* b = btnTip.Get()) b->onClick.AddListener(engine::Action<>(this, &AdRewardPanel::OnClickTip));
  SetText(dollarTxt.Get(), Global::CurrencyScaleConversion(kelvo::Player::Instance().GetDollars()));
}

void AdRewardPanel::MoveLeft() {
  // A visible btnAdLoad doubles as the "ad loading" state. Moving to another page then would make
  // OnAdResult draw the earned count against that page's requirement.
  if (Shown(btnAdLoad.Get())) return;
  if (ScrollView3DUtil* util = ScrollViewUtil.Get()) util->MoveLeft();
}

void AdRewardPanel::MoveRight() {
  if (Shown(btnAdLoad.Get())) return;
  if (ScrollView3DUtil* util = ScrollViewUtil.Get()) util->MoveRight();
}

void AdRewardPanel::CheckWeaponId() {
  IsFunComplete = false;
  const std::int32_t storedWeapon = engine::PlayerPrefs::GetInt(Global::adRewardWeapon, 0);
  std::int32_t count = engine::PlayerPrefs::GetInt(Global::adRewardCount, 0);
  RewardList = UIManager::GetAdRewardWeaponList();
  // A stored weapon wins over the list. With nothing stored, a list of 31, 35 gives 31, and an
  // empty list gives 0, the mark for nothing left to earn.
  curAdWeaponId = storedWeapon != 0 ? storedWeapon : (RewardList.empty() ? 0 : RewardList.front());
  // With nothing left to earn, the showcase weapon becomes the page. Its count is set to its own
  // requirement so the bar draws full, while IsFunComplete keeps it locked and refuses ads.
  if (curAdWeaponId == 0) {
    IsFunComplete = true;
    RewardList.push_back(ShowCaseWeapon);
    curAdWeaponId = ShowCaseWeapon;
    count = UIManager::GetAdRewardUnlockCount(ShowCaseWeapon);
  }
  curAdRewardCount = count;
}

// The ad button and the long wait's button exclude each other, so both are switched in one place.
void AdRewardPanel::ShowAdButton(bool adShown) {
  Show(btnAd.Get(), adShown);
  Show(btnCountDown.Get(), !adShown);
}

void AdRewardPanel::CheckCountDown() {
  IsCountDown = false;
  // A timer that differs from its full value is a cool-down already under way, for example one
  // begun before the panel was reopened; its button and flag are restored.
  if (UIManager::AdRewardTime() != UIManager::AD_REWARD_SECONDS) {
    Show(btnAdCountDown.Get(), true);
    UIManager::IsAdRewardCd() = true;
  }
  if (!UIManager::IsOpenAdRewardFun()) return;
  const std::int32_t stamp = engine::PlayerPrefs::GetInt(Global::adRewardTime, 0);
  // Summed in 64 bits, since a 32-bit timestamp plus the wait could overflow. With a wait of 43200
  // s, a stamp one hour old leaves 39600 s, shown as "11:00:00". A stamp of 0 means no wait.
  const std::int64_t left = static_cast<std::int64_t>(stamp) + UIManager::AdRewardCD - kelvo::Utils::timestamp();
  if (stamp > 0 && left > 0) {
    IsCountDown = true;
    totalTime = static_cast<float>(left);
    StopCoroutine(waitRoutine_);  // one wait at a time
    waitRoutine_ = StartCoroutine(StartTime());
    // Fills in the text at once; the routine first writes it a second later.
    CountDown(totalTime);
    ShowAdButton(false);
  } else {
    ShowAdButton(true);
  }
}

// --- the two waits ---------------------------------------------------------------------------

engine::Routine AdRewardPanel::StartTime() {
  // Counts totalTime down in steps of one second without rereading the clock; reopening the panel
  // works it out again from the stamp. From 2 it shows "00:00:01", then at 0 brings back the ad
  // button, clears the flag and zeroes the stamp.
  while (totalTime >= 0.0f) {
    co_await engine::WaitForSeconds{1.0f};
    totalTime -= 1.0f;
    CountDown(totalTime);
    if (totalTime <= 0.0f) {
      ShowAdButton(true);
      IsCountDown = false;
      engine::PlayerPrefs::SetInt(Global::adRewardTime, 0);
      break;
    }
  }
}

void AdRewardPanel::CountDown(float seconds) {
  if (seconds > 0.0f) {
    SetText(txtCountDown.Get(), WaitText(seconds));
  } else {
    ShowAdButton(true);
  }
}

std::string AdRewardPanel::WaitText(float seconds) {
  const auto t = static_cast<long long>(seconds);
  // Each unit is what remains after the larger ones: 3725 s gives "01:02:05".
  return TwoDigits((t / 3600) % 60) + ":" + TwoDigits((t / 60) % 60) + ":" + TwoDigits(t % 60);
}

std::string AdRewardPanel::CoolingText(float seconds) {
  const auto whole = static_cast<long long>(seconds);
  // The fraction is cut, not rounded: 4.25 s gives "04:25".
  const auto hundredths = static_cast<long long>((seconds - static_cast<float>(whole)) * 100.0f);
  return TwoDigits(whole) + ":" + TwoDigits(hundredths);
}

void AdRewardPanel::OnAdCooling(float seconds) {
  if (seconds > 0.0f) {
    SetText(txtAdCountDown.Get(), CoolingText(seconds));
  } else {
    Show(btnAdCountDown.Get(), false);
  }
}

// --- watching --------------------------------------------------------------------------------

void AdRewardPanel::OnPlayAd() {
  if (Shown(btnAdLoad.Get())) return;
  // The covering buttons are not the guard: an ad is only for the weapon being earned, and
  // not during the wait or the cool-down.
  const bool lockedPage = curWeaponId != curAdWeaponId || (IsFunComplete && curAdWeaponId == ShowCaseWeapon);
  if (lockedPage || IsCountDown || UIManager::IsAdRewardCd()) {
    engine::Log::Info("AdRewardPanel: no ad now (locked page, wait or cool-down)");
    return;
  }
  Show(btnAdLoad.Get(), true);
  if (engine::GameObject* spinner = ChildAt(ChildAt(btnAdLoad.Get(), 1), 0)) {
    // Any earlier turn is stopped first so two tweens never drive one transform. The new one makes
    // 100 turns in 100 s, one per second, and far outlasts the 3 s watchdog.
    engine::Tween::Kill(spinner->GetTransform());
    engine::Tween::LocalRotate(spinner->GetTransform(), {0.0f, 0.0f, -36000.0f}, 100.0f);
  }
  kelvo::Game::CancelCall(adWatchdog_);
  // Armed before the request so that OnAdResult can cancel it however soon it is called. It also
  // covers an ad manager that is not initialized: nothing is requested then, and the timeout takes
  // the loading button away.
  adWatchdog_ = kelvo::Game::DelayedCall(this, &AdRewardPanel::OnAdTimeout, AdTimeout);
  if (kelvo::AdManager::IsInitialized())
    kelvo::AdManager::instance()->LoadAndShowRewardedAd(
        kelvo::AdManager::RewardCallback(this, &AdRewardPanel::OnAdResult), AdTimeout);
}

void AdRewardPanel::HideAdLoad() {
  if (engine::GameObject* spinner = ChildAt(ChildAt(btnAdLoad.Get(), 1), 0)) engine::Tween::Kill(spinner->GetTransform());
  Show(btnAdLoad.Get(), false);
}

void AdRewardPanel::OnAdTimeout() {
  // The call has fired, so the handle is emptied; OnDestroy would otherwise take it for a pending
  // request.
  adWatchdog_ = {};
  if (kelvo::AdManager* ads = kelvo::AdManager::instance()) ads->CancelRewardedAdLoadAndPlay();
  HideAdLoad();
}

void AdRewardPanel::OnAdResult(bool success, std::string, std::int32_t) {
  kelvo::Game::CancelCall(adWatchdog_);
  adWatchdog_ = {};
  HideAdLoad();
  // A failed ad leaves the progress, the coins and both waits as they were.
  if (!success) return;
  const std::int32_t weapon = curAdWeaponId;
  const std::int32_t count = engine::PlayerPrefs::GetInt(Global::adRewardCount, 0) + 1;
  engine::PlayerPrefs::SetInt(Global::adRewardCount, count);
  // The count includes the ad just watched: with 3 required and 2 stored, it becomes 3 and the
  // weapon is earned.
  if (UIManager::GetAdRewardUnlockCount(weapon) <= count) {
    // All three values are written before CheckWeaponId and CheckCountDown read them. The stamp
    // starts the long wait, and the zeroed weapon lets the next one be taken from the list.
    engine::PlayerPrefs::SetInt(Global::adRewardTime, kelvo::Utils::timestamp());
    engine::PlayerPrefs::SetInt(Global::adRewardCount, 0);
    engine::PlayerPrefs::SetInt(Global::adRewardWeapon, 0);
    kelvo::Player& player = kelvo::Player::Instance();
    if (!player.IsOwnWeapon(weapon)) {
      player.GetWeaponSaveInfo(weapon);  // a weapon without a saved record would not become owned
      player.SetWeaponOwn(weapon);
      engine::Log::Info("AdRewardPanel: weapon " + std::to_string(weapon) + " earned");
    }
    CheckWeaponId();
    CheckCountDown();
    // The models are about to be rebuilt, so the old page index no longer applies.
    PrevWeaponIndex = 0;
    UpdateScroll(RewardList);
    if (ScrollView3DUtil* util = ScrollViewUtil.Get()) util->SetIndex(0);
  } else {
    // Brings the raised count from the preferences into curAdRewardCount for the bar below.
    CheckWeaponId();
    IsCountDown = false;
    Show(btnAdCountDown.Get(), true);
  }
  // The short cool-down starts only when the long wait is not running, which would block ads by
  // itself.
  if (!IsCountDown) {
    UIManager::AdRewardTime() = UIManager::AD_REWARD_SECONDS;
    UIManager::IsAdRewardCd() = true;
  }
  UpdatePgrs(curAdRewardCount);
  // Coins are paid for a successful ad whether or not it completed the weapon.
  AddDollars(UIManager::AdRewardDollars);
}

void AdRewardPanel::AddDollars(std::int32_t coins) {
  kelvo::Player& player = kelvo::Player::Instance();
  // The balance is changed before the coins fly, so leaving during the animation loses nothing.
  player.SetDollars(player.GetDollars() + coins, "ad reward");
  SetText(dollarTxt.Get(), Global::CurrencyScaleConversion(player.GetDollars()));
  if (engine::GameObject* root = AnimRoot.Get()) {
    if (engine::GameObject* start = AnimStartPos.Get())
      root->GetTransform()->SetPosition(start->GetTransform()->GetPosition());
    root->SetActive(true);
  }
  StartCoroutine(FlyDollar());
}

engine::Routine AdRewardPanel::FlyDollar() {
  // Coins start FlightGap apart, and an item with a missing object still uses up its gap. Five
  // items take 0.5 s to launch; with the final FlightSeconds the root is hidden after 1.0 s, when
  // the last coin, due at 0.9 s, has landed.
  for (const auto& item : AnimItems) {
    engine::GameObject* coin = item.Get();
    engine::GameObject* start = AnimStartPos.Get();
    engine::GameObject* end = AnimEndPos.Get();
    if (coin && start && end) {
      coin->GetTransform()->SetPosition(start->GetTransform()->GetPosition());
      coin->SetActive(true);
      // The landing handler holds a reference and looks the coin up again, because the coin may be
      // destroyed while in flight.
      engine::Ref<engine::GameObject> flying(coin);
      auto arrive = [flying] {
        if (engine::GameObject* c = flying.Get()) c->SetActive(false);
        KT::Sound::SoundManager::Instance().Play("SE_GETCURRENCY", KT::Sound::MuteType::SoundEff, false, 1.0f);
      };
      if (auto tween = engine::Tween::Move(coin->GetTransform(), end->GetTransform()->GetPosition(), FlightSeconds))
        tween->OnComplete(engine::Action<>(coin, arrive));
    }
    co_await engine::WaitForSeconds{FlightGap};
  }
  co_await engine::WaitForSeconds{FlightSeconds};
  Show(AnimRoot.Get(), false);
}

// --- pages -----------------------------------------------------------------------------------

void AdRewardPanel::OnPageChanged(int index) {
  // A page report is dropped when the lock button is gone or the index lies outside RewardList, so
  // the lookup below stays in range.
  if (!btnLock || index < 0 || index >= static_cast<int>(RewardList.size())) return;
  curWeaponId = RewardList[static_cast<std::size_t>(index)];
  sumAdRewardCount = static_cast<float>(UIManager::GetAdRewardUnlockCount(curWeaponId));
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  const kelvo::WeaponDefine* row = tables ? tables->GetWeaponByid(curWeaponId) : nullptr;
  // The row is copied, so the tip can be filled later without holding a pointer into the table.
  CurrWeaponItem = row ? std::optional<kelvo::WeaponDefine>(*row) : std::nullopt;
  UpdateTipInfo();
  UpdateWeaponRotate(index);
  UpdateTitlePrgs(index);
  // Stored progress belongs to the weapon being earned alone; other pages show zero and the lock.
  if (curWeaponId == curAdWeaponId) {
    Show(btnLock.Get(), false);
    UpdatePgrs(curAdRewardCount);
  } else {
    UpdatePgrs(0);
    Show(btnLock.Get(), true);
  }
  // The showcase weapon matches curAdWeaponId and was unlocked just above, so the lock is put
  // back.
  if (IsFunComplete && curAdWeaponId == ShowCaseWeapon) Show(btnLock.Get(), true);
  if (engine::Button* b = btnLeft.Get()) b->SetInteractable(index != 0);
  if (engine::Button* b = btnRight.Get()) b->SetInteractable(index != static_cast<int>(RewardList.size()) - 1);
}

void AdRewardPanel::UpdatePgrs(std::int32_t count) {
  SetText(prgsText.Get(), std::to_string(count) + "/" + std::to_string(static_cast<std::int32_t>(sumAdRewardCount)));
  if (engine::Image* bar = prgsImg.Get()) {
    engine::Transform* t = bar->GetTransform();
    // A requirement of zero gives an empty bar instead of a division by zero. 2 of 5 gives the
    // text "2/5" and an x scale of 0.4.
    const float x = sumAdRewardCount > 0.0f ? static_cast<float>(count) / sumAdRewardCount : 0.0f;
    glm::vec3 scale = t->GetLocalScale();
    scale.x = x;
    engine::Tween::Scale(t, scale, 0.3f);
  }
}

void AdRewardPanel::UpdateTitlePrgs(int index) {
  engine::GameObject* row = pgrsContainer.Get();
  if (!row) return;
  const int pages = static_cast<int>(RewardList.size());
  // The row is as wide as its pages: three pages give 300 by 80.
  if (auto* rect = dynamic_cast<engine::RectTransform*>(row->GetTransform()))
    rect->SetSizeDelta({PageWidth * static_cast<float>(pages), 80.0f});
  const int markers = row->GetTransform()->GetChildCount();
  for (int i = 0; i < markers; ++i) {
    engine::GameObject* marker = ChildAt(row, i);
    Show(marker, i < pages);
    if (i >= pages) continue;
    // The first child is the look of an unselected page, the second that of the current one.
    Show(ChildAt(marker, 0), i != index);
    Show(ChildAt(marker, 1), i == index);
  }
  // The last used marker ends the row: its two children lose their connector.
  if (engine::GameObject* last = ChildAt(row, pages - 1)) {
    Show(ChildAt(ChildAt(last, 0), 0), false);
    Show(ChildAt(ChildAt(last, 1), 0), false);
  }
}

void AdRewardPanel::OnClickTip() {
  engine::GameObject* tip = weaponTip.Get();
  if (!tip) return;
  tip->SetActive(!tip->GetActiveSelf());
  // UpdateTipInfo skips the details of a hidden tip, so they are filled in after it opens.
  if (tip->GetActiveSelf()) UpdateTipInfo();
}

void AdRewardPanel::UpdateTipInfo() {
  if (!CurrWeaponItem) return;
  const kelvo::WeaponDefine& row = *CurrWeaponItem;
  if (weaponTip && weaponTip->GetActiveSelf()) UpdateTipInfoByWeaponType(row.weaponType);
  if (weaponLevel && weaponLevel->sprite) UpdateLevelImg(row);
  SetText(weaponName.Get(), row.name);
}

void AdRewardPanel::UpdateTipInfoByWeaponType(std::int32_t type) {
  if (!CurrWeaponItem) return;
  const kelvo::WeaponDefine& row = *CurrWeaponItem;
  const std::string fov = "+" + std::to_string(row.displayScopeFOV) + "%";
  engine::GameObject* tip = weaponTip.Get();
  // Type 2 uses the tip's second layout, where the two fields take the bullet speed, without a
  // unit, and the scope percentage. Type 0 uses the first layout with three values; other types
  // leave the tip unchanged.
  if (type == 2) {
    Show(ChildAt(tip, 1), true);
    Show(ChildAt(tip, 0), false);
    SetText(cartridgeCapacityTxt.Get(), std::to_string(row.displayBulletSpeed));
    SetText(attackRangeTxt.Get(), fov);
  } else if (type == 0) {
    Show(ChildAt(tip, 0), true);
    Show(ChildAt(tip, 1), false);
    char prepare[32];
    // %g drops trailing zeros, so 1.5 reads "1.5s".
    std::snprintf(prepare, sizeof prepare, "%g", static_cast<double>(row.displayPrepareSpeed));
    SetText(prepareSpeedRatioText.Get(), std::string(prepare) + "s");
    SetText(bulletSpeedRatioText.Get(), std::to_string(row.displayBulletSpeed) + "m/s");
    SetText(magnificationRatioText.Get(), fov);
  }
}

void AdRewardPanel::UpdateLevelImg(const kelvo::WeaponDefine& row) {
  static const char* const letters[] = {"C", "B", "A", "S", "SS", "SSS"};
  std::string letter;
  // Grades 0 to 5 index the letters, so 0 is "C" and 5 is "SSS"; other grades are logged.
  if (row.grade >= 0 && row.grade < 6) {
    letter = letters[row.grade];
  } else {
    engine::Log::Error("AdRewardPanel: weapon " + std::to_string(row.id) + " has no grade " + std::to_string(row.grade));
  }
  auto* tmpl = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>("Weapon/WeaponLevel/" + letter, "",
                                                                             KT::Loader::ResCacheMode(5));
  // The template is not instantiated; just its sprite is borrowed. Without an image on it, the
  // previous sprite stays.
  engine::Image* source = tmpl ? tmpl->GetComponent<engine::Image>() : nullptr;
  if (!source || !weaponLevel) return;
  weaponLevel->sprite = source->sprite;
  weaponLevel->SetNativeSize();
}

// --- carousel --------------------------------------------------------------------------------

void AdRewardPanel::UpdateScroll(const std::vector<std::int32_t>& ids) {
  DicWeaponModel.clear();
  if (engine::GameObject* container = Scrol3DContainer.Get()) {
    engine::Transform* t = container->GetTransform();
    // Runs backwards so the indexes still to visit stay valid even if a child leaves the list at
    // once.
    for (int i = t->GetChildCount() - 1; i >= 0; --i) engine::Object::Destroy(t->GetChild(i)->GetGameObject());
  }
  int page = 0;
  for (std::int32_t id : ids) {
    engine::GameObject* model = CreatModle(id);
    if (!model) continue;
    DicWeaponModel[page] = model;
    model->SetActive(true);
    SetTouchRotation(model, false);
    if (engine::GameObject* container = Scrol3DContainer.Get()) model->GetTransform()->SetParent(container->GetTransform(), false);
    // Local to the container, so it follows the parenting: page 2 lies at x = 200.
    model->GetTransform()->SetLocalPosition({PageWidth * static_cast<float>(page), 0.0f, 0.0f});
    model->GetTransform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    ++page;
  }
  for (auto& [index, model] : DicWeaponModel) {
    if (engine::GameObject* m = model.Get()) {
      m->GetTransform()->SetLocalScale(glm::vec3(1.0f));
      m->SetActive(true);
    }
  }
  // Touch was turned off for each model above; the open page's model alone gets it back.
  if (auto it = DicWeaponModel.find(PrevWeaponIndex); it != DicWeaponModel.end()) SetTouchRotation(it->second.Get(), true);
  if (ScrollView3DUtil* util = ScrollViewUtil.Get()) util->SetMaxIndex(static_cast<int>(ids.size()));
}

engine::GameObject* AdRewardPanel::CreatModle(std::int32_t id) {
  const std::string path = ModelPath + std::to_string(id);
  auto* tmpl = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(path, "", KT::Loader::ResCacheMode(5));
  if (!tmpl) {
    engine::Log::Warning("AdRewardPanel: no model \"" + path + "\"; the page shows none");
    return nullptr;
  }
  return engine::Instantiate(tmpl);
}

void AdRewardPanel::UpdateWeaponRotate(int index) {
  // The page being left is turned back to its rest rotation and loses touch before the new one
  // gains it. If both are the same page, the model is reset and stays turnable.
  if (auto it = DicWeaponModel.find(PrevWeaponIndex); it != DicWeaponModel.end()) {
    if (engine::GameObject* m = it->second.Get()) {
      SetTouchRotation(m, false);
      m->GetTransform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
  }
  if (auto it = DicWeaponModel.find(index); it != DicWeaponModel.end()) SetTouchRotation(it->second.Get(), true);
  PrevWeaponIndex = index;
}

// --- leaving ---------------------------------------------------------------------------------

void AdRewardPanel::OnClickBack() {
  // Cut first, so no cool-down tick reaches the panel while it is being taken down.
  UIManager::onAdRewardToComplete() = nullptr;
  for (auto& [index, model] : DicWeaponModel)
    if (engine::GameObject* m = model.Get()) engine::Object::Destroy(m);
  DicWeaponModel.clear();
  Show(AnimRoot.Get(), false);
  if (engine::GameObject* c = carousel_.Get()) engine::Object::Destroy(c);
  // Goes last; OnDestroy then cancels an ad request that is still pending.
  engine::Object::Destroy(GetGameObject());
}
