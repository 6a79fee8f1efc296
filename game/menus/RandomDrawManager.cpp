/*
 * Draws a prize, lays out a seven-picture reel around it, and runs the spin that reveals it.
 * SetExhibitionInfo or its stage form must come first, because it sets the prize id and the mode
 * that the later steps read. The spin is a chain of delayed calls, PlayRandomAni to SlowDown to
 * FinishSpin, with step_ holding the pending one. FinishSpin stores the reward, advances the draw
 * count and opens the exhibition. Level 0 with a positive stageLevel means stage mode throughout.
 */
#include "game/menus/RandomDrawManager.h"

#include <algorithm>
#include <string_view>

#include "engine/Animation/AnimationState.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/RectTransform.h"
#include "game/data/DataManager.h"
#include "game/data/RewardDraw.h"
#include "game/data/MuteType.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/loading/SoundEnum.h"
#include "game/loading/SoundManager.h"

BOLTMERE_REGISTER_COMPONENT(RandomDrawManager, "RandomDrawManager")

namespace {

using KT::Sound::MuteType;
using KT::Sound::SoundManager;

// Splits the id space: 99 is a weapon, 100 is a buff.
bool IsBuff(std::int32_t id) { return id >= 100; }

// A missing clip counts as zero seconds, so a step timed by it follows without a wait.
float ClipLength(engine::Animation* anim, const std::string& clip) {
  engine::AnimationState* state = anim ? anim->GetState(clip) : nullptr;
  return state ? state->GetLength() : 0.0f;
}

void PlayClip(engine::Animation* anim, const std::string& clip) {
  if (anim && anim->GetState(clip)) anim->Play(clip);
}

void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

std::string SoundName(int sound) {
  const auto value = static_cast<KT::Sound::SoundEnum>(sound);
  // None becomes an empty name, which PlaySound and StopSound ignore.
  if (value == KT::Sound::SoundEnum::None) return {};
  return std::string(KT::Sound::SoundEnumName(value));
}

}  // namespace

void RandomDrawManager::OnDestroy() { mSprits.clear(); }

// --- the draw --------------------------------------------------------------------------------

void RandomDrawManager::SetExhibitionInfo(std::int32_t levelId) {
  level = levelId;
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  const kelvo::LevelDefine* row = tables ? tables->GetLevelByID(levelId) : nullptr;
  // Only fitted weapons 0 and 2 select a table here; another value or a missing row leaves
  // RandomInfo unchanged.
  if (row && row->fittedWeapon == 0) RandomInfo = RewardRandomInfo::RandomInfoRifle();
  if (row && row->fittedWeapon == 2) RandomInfo = RewardRandomInfo::RandomInfoShotGun();
  GetExhibitionItem(RewardRandomInfo::RandomCount());
}

void RandomDrawManager::GetExhibitionItem(std::int32_t drawNumber) {
  auto it = RandomInfo.find(drawNumber);
  if (it == RandomInfo.end()) return;  // no table for this level or number: nothing drawn
  rewarddraw::Draw(*this, it->second);
  // The layout reads displayItemId and rewardItemId, so it has to follow the draw.
  SetItemSortOrder();
}

std::int32_t RandomDrawManager::RandomExhibition(const RewardInfo& entry, std::size_t index) {
  return rewarddraw::RandomExhibition(*this, entry, index);
}

void RandomDrawManager::GetRewardItem(const RewardInfo& entry) { rewarddraw::GetRewardItem(*this, entry); }

float RandomDrawManager::GetProbability(const RewardInfo& entry, RewardType tier) const {
  return rewarddraw::GetProbability(entry, tier);
}

void RandomDrawManager::GetRewardWeapon(const RewardInfo& entry, std::size_t index) {
  rewarddraw::GetRewardWeapon(*this, entry, index);
}

void RandomDrawManager::SetExhibitionInfo_stage(std::int32_t stageId) {
  // Zero selects stage mode in FinishSpin and OnClickRewardAd, so a level left from an earlier
  // draw must not remain.
  level = 0;
  stageLevel = stageId;
  GetExhibitionItem_stage();
}

void RandomDrawManager::GetExhibitionItem_stage() {
  // An offset of 1 gives prize 301.
  rewardItemId = 300 + engine::Random::Range(0, 3);
  SetItemSortOrder_stage();
}

engine::Sprite* RandomDrawManager::ReelIcon(std::int32_t id) const {
  std::string name = std::to_string(id);
  // Buffs have separate reel art: id 100 loads "100New", while id 7 loads "7".
  if (IsBuff(id)) name.append("New");
  return LoadSprite(name, path);
}

// Builds the reel strip. In all four layouts the prize sits at index 3, the middle cell, and the
// others are filler. With display 5 and prize 7 the strip is 100, 5, 200, 7, 100, 5, 200. Keep
// index 3 for the prize when changing a row.
void RandomDrawManager::SetItemSortOrder() {
  const std::int32_t x2 = 100, x3 = 200;
  const std::int32_t d = displayItemId, p = rewardItemId;
  // The buff that is not the prize: with display 5 and prize 100 it is 200, giving 5, 200, 5, 100,
  // 200, 5, 100.
  const std::int32_t other = p == x2 ? x3 : x2;
  std::int32_t ids[7];
  if (!IsBuff(d) && !IsBuff(p)) {
    const std::int32_t row[7] = {x2, d, x3, p, x2, d, x3};
    std::copy(row, row + 7, ids);
  } else if (!IsBuff(d)) {
    const std::int32_t row[7] = {d, other, d, p, other, d, p};
    std::copy(row, row + 7, ids);
  } else if (!IsBuff(p)) {
    const std::int32_t row[7] = {x2, p, x3, p, x2, x2, p};
    std::copy(row, row + 7, ids);
  } else {
    const std::int32_t row[7] = {d, p, d, p, d, d, p};
    std::copy(row, row + 7, ids);
  }
  // Refilled from empty so that index i in mSprits matches cell i, even where the scene has no
  // image for that cell.
  mSprits.clear();
  for (std::size_t i = 0; i < 7; ++i) {
    mSprits.emplace_back(ReelIcon(ids[i]));
    engine::Image* image = i < imgList.size() ? imgList[i].Get() : nullptr;
    if (!image) continue;
    image->sprite = mSprits.back();
    image->SetNativeSize();
  }
}

void RandomDrawManager::SetItemSortOrder_stage() {
  // The prize takes the middle cell again, between two runs of the three stage ids.
  const std::int32_t ids[7] = {300, 301, 302, rewardItemId, 300, 301, 302};
  mSprits.clear();
  for (std::size_t i = 0; i < 7; ++i) {
    mSprits.emplace_back(LoadSprite(std::to_string(ids[i]), DiagramPath));
    engine::Image* image = i < imgList.size() ? imgList[i].Get() : nullptr;
    if (!image) continue;
    image->sprite = mSprits.back();
    // Stage pictures get a fixed 80 by 80 size, where the level reel uses each sprite's native
    // size.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(image->GetTransform())) rect->SetSizeDelta({80.0f, 80.0f});
  }
}

// --- animations and the spin -----------------------------------------------------------------

void RandomDrawManager::PlayEnterAni(std::int32_t levelId, std::int32_t awardLevel) {
  // Only a level equal to awardLevel unlocks the draw; level 4 with award level 5 just shows the
  // tip.
  if (levelId != awardLevel) {
    SetShown(adTip.Get(), true);
    return;
  }
  PlayClip(randomAni.Get(), "RandomUnlockAni");
  auto handIn = [this] {
    SetShown(go_Hand.Get(), true);
    PlayClip(ani.Get(), "RewardHandAni");
    if (engine::Button* b = btn_AD.Get()) b->SetInteractable(true);
  };
  // Drops a step still waiting, so two chains do not run side by side. The ad button becomes
  // usable only when the unlock clip has ended.
  engine::Tween::Kill(step_);
  step_ = engine::Tween::DelayedCall(ClipLength(randomAni.Get(), "RandomUnlockAni"), engine::Action<>(this, handIn));
}

void RandomDrawManager::PlayTipAni() {
  engine::Animation* anim = randomAni.Get();
  if (!anim || !anim->GetState("RandomLevelUnlock")) return;
  // Half speed makes the clip last twice its length.
  anim->GetState("RandomLevelUnlock")->speed = 0.5f;
  anim->Play("RandomLevelUnlock");
}

void RandomDrawManager::ShowPrizePicture(engine::Image* image, std::int32_t id) {
  if (!image) return;
  SetShown(image->GetGameObject(), true);
  image->sprite = LoadSprite(std::to_string(id), DiagramPath);
  image->SetNativeSize();
}

void RandomDrawManager::PlayRandomAni() {
  SetShown(go_Hand.Get(), false);
  // The prize picture is set before the reel turns, in the weapon or buff image according to the
  // same split at 100.
  ShowPrizePicture(rewardItemId < 100 ? rewardImg.Get() : buffImg.Get(), rewardItemId);
  PlayClip(randomAni.Get(), "RandomRotateAni");
  SoundManager::Instance().Play("SE_ROLL", MuteType::SoundEff, true, 1.0f);
  engine::Tween::Kill(step_);
  step_ = engine::Tween::DelayedCall(SPIN_SECONDS, engine::Action<>(this, &RandomDrawManager::SlowDown));
}

void RandomDrawManager::SlowDown() {
  SoundManager& sound = SoundManager::Instance();
  sound.Stop("SE_ROLL", MuteType::SoundEff);
  engine::Animation* anim = randomAni.Get();
  if (anim) anim->Stop("RandomRotateAni");
  PlayClip(anim, "RandomAnimation");
  const float t = ClipLength(anim, "RandomAnimation");
  sound.Play("SE_ROLL_STOP", MuteType::SoundEff, true, 1.0f);
  auto stopRoll = [] { SoundManager::Instance().Stop("SE_ROLL_STOP", MuteType::SoundEff); };
  // For a 2 s clip the stopping sound ends at 2 s and FinishSpin runs at 2.5 s. This call is not
  // kept in step_, which holds the later one.
  engine::Tween::DelayedCall(t, engine::Action<>(this, stopRoll));
  step_ = engine::Tween::DelayedCall(t + 0.5f, engine::Action<>(this, &RandomDrawManager::FinishSpin));
}

void RandomDrawManager::FinishSpin() {
  SoundManager::Instance().Play("SE_PITH_ON", MuteType::SoundEff, false, 1.0f);
  if (engine::Animation* anim = randomAni.Get()) anim->Stop("RandomAnimation");
  // Stores the prize under its level or stage; despite the name, no ad is played here. It runs
  // before the exhibition is shown.
  OnClickRewardAd();
  // Moves the next level draw on to the following entry of RandomInfo.
  RewardRandomInfo::RandomCount(RewardRandomInfo::RandomCount() + 1);
  RandomRewardExhibition* show = randomExhibition.Get();
  if (!show) return;
  SetShown(show->GetGameObject(), true);
  if (level == 0 && stageLevel > 0)
    show->OnExhibitionReward_stage(stageLevel);
  else
    show->OnExhibitionReward(level);
}

void RandomDrawManager::OnClickRewardAd() {
  if (level == 0 && stageLevel > 0)
    RewardRandomInfo::SetRewardID_stage(stageLevel, rewardItemId);
  else
    RewardRandomInfo::SetRewardID(level, rewardItemId);
}

void RandomDrawManager::StartLight() {
  // One linear turn every 5 s, repeated without end; 360 degrees looks like 0, so the restart does
  // not show.
  if (engine::Image* light = lightCircul.Get())
    engine::Tween::LocalRotate(light->GetTransform(), {0.0f, 0.0f, 360.0f}, 5.0f)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1, engine::LoopType::Restart);
}

void RandomDrawManager::OnHaveBeenRewarded(std::int32_t kind, std::int32_t id) {
  StartLight();
  if (kind == RewardBuff) {
    if (engine::Image* c = currency.Get()) c->sprite = currency_new;
    ShowPrizePicture(buffImg.Get(), id);
  } else if (kind == RewardWeapon) {
    ShowPrizePicture(rewardImg.Get(), id);
  } else {
    // An unknown kind is only logged; the switch to the reward display below still happens.
    engine::Log::Error("===========State is wrong");
  }
  if (engine::Image* i = rewardImg.Get()) i->SetNativeSize();
  if (engine::Image* i = buffImg.Get()) i->SetNativeSize();
  // The draw view gives way to the reward display, so the two do not show together.
  GetGameObject()->SetActive(false);
  SetShown(rewardDisplay.Get(), true);
}

void RandomDrawManager::OnHaveBeenRewarded_stage(std::int32_t id) {
  StartLight();
  ShowPrizePicture(rewardImg.Get(), id);
  GetGameObject()->SetActive(false);
  SetShown(rewardDisplay.Get(), true);
}

void RandomDrawManager::PlaySound(int sound) {
  const std::string name = SoundName(sound);
  if (!name.empty()) SoundManager::Instance().Play(name, MuteType::SoundEff, false, 1.0f);
}

void RandomDrawManager::StopSound(int sound) {
  const std::string name = SoundName(sound);
  if (!name.empty()) SoundManager::Instance().Stop(name, MuteType::SoundEff);
}

// Pictures are stored as prefabs: this loads the object at path plus name and takes the sprite
// from an Image inside it. The path parameter hides the member of the same name. A missing object
// or Image logs a warning and gives null, which the callers assign as the sprite.
engine::Sprite* RandomDrawManager::LoadSprite(const std::string& name, const std::string& path) {
  auto* tmpl = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(path + name, "",
                                                                             KT::Loader::ResCacheMode(5));
  engine::Image* image = tmpl ? tmpl->GetComponentInChildren<engine::Image>(true) : nullptr;
  if (!image) {
    engine::Log::Warning("RandomDrawManager: no picture at \"" + path + name + "\"");
    return nullptr;
  }
  return image->sprite.Get();
}
