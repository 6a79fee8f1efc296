#pragma once
// The trial-weapon draw of the level-entry pop-up: a reel of seven images over the level-entry
// tables of RewardRandomInfo (one draw per level, by the stored draw number), the spin (2 s,
// then the slow-down) and the saved result, which applies to the next battle of that level.
// A stage without a level draws one of its three prizes. Lives with the pop-up.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Tween/Tweener.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Sprite.h"
#include "game/data/RewardInfo.h"
#include "game/menus/RandomRewardExhibition.h"
#include "game/data/RewardRandomInfo.h"

class RandomDrawManager : public engine::Component {
 public:
  static constexpr float SPIN_SECONDS = 2.0f;
  static constexpr const char* DiagramPath = "Weapon/WeaponDiagram/";

  template <class V>
  void Visit(V& v) {
    v("imgList", imgList);
    v("currency_1", currency_1);
    v("currency_2", currency_2);
    v("weapon1", weapon1);
    v("weapon2", weapon2);
    v("lightCircul", lightCircul);
    v("randomAni", randomAni);
    v("ani", ani);
    v("rewardDisplay", rewardDisplay);
    v("rewardImg", rewardImg);
    v("buffImg", buffImg);
    v("go_Hand", go_Hand);
    v("adTip", adTip);
    v("btn_AD", btn_AD);
    v("randomExhibition", randomExhibition);
    v("currency", currency);
    v("currency_old", currency_old);
    v("currency_new", currency_new);
    v("path", path);
    v.Method("PlaySound", &RandomDrawManager::PlaySound);
    v.Method("StopSound", &RandomDrawManager::StopSound);
  }

  void OnDestroy() override;

  // The draw of a level (the table of its weapon kind, the stored draw number).
  void SetExhibitionInfo(std::int32_t levelId);
  void GetExhibitionItem(std::int32_t drawNumber);
  void SetExhibitionInfo_stage(std::int32_t stageId);
  void GetExhibitionItem_stage();
  std::int32_t RandomExhibition(const RewardInfo& entry, std::size_t index);
  void GetRewardItem(const RewardInfo& entry);
  float GetProbability(const RewardInfo& entry, RewardType tier) const;
  void GetRewardWeapon(const RewardInfo& entry, std::size_t index);
  void SetItemSortOrder();
  void SetItemSortOrder_stage();

  void PlayEnterAni(std::int32_t levelId, std::int32_t awardLevel);
  void PlayTipAni();
  void PlayRandomAni();
  void OnClickRewardAd();
  void OnHaveBeenRewarded(std::int32_t kind, std::int32_t id);
  void OnHaveBeenRewarded_stage(std::int32_t id);
  // Animation events: the sound of that SoundEnum number, looped, on the effect channel; stop.
  void PlaySound(int sound);
  void StopSound(int sound);
  // The sprite of the Image on the template at path + name; null when it does not load.
  static engine::Sprite* LoadSprite(const std::string& name, const std::string& path);

  std::vector<engine::Ref<engine::Image>> imgList;
  RewardType rewardType = RewardType::none;
  engine::Ref<engine::Sprite> currency_1, currency_2, weapon1, weapon2;
  std::vector<engine::Ref<engine::Sprite>> mSprits;
  std::map<std::int32_t, RewardInfo> RandomInfo;
  std::int32_t displayItemId = 0, rewardItemId = 0, tempID = 0;
  engine::Ref<engine::Image> lightCircul;
  engine::Ref<engine::Animation> randomAni, ani;
  std::int32_t level = 0, stageLevel = 0;
  engine::Ref<engine::GameObject> rewardDisplay;
  engine::Ref<engine::Image> rewardImg, buffImg;
  engine::Ref<engine::GameObject> go_Hand, adTip;
  engine::Ref<engine::Button> btn_AD;
  engine::Ref<RandomRewardExhibition> randomExhibition;
  engine::Ref<engine::Image> currency;
  engine::Ref<engine::Sprite> currency_old, currency_new;
  std::string path = "Weapon/RandomDrawWeaponIcon/";

 private:
  engine::Sprite* ReelIcon(std::int32_t id) const;
  void ShowPrizePicture(engine::Image* image, std::int32_t id);
  void StartLight();
  void SlowDown();
  void FinishSpin();

  engine::TweenHandle step_;
};
