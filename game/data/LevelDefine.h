#pragma once
// One level: pay, weapon type, rounds of target groups, target placement, wind and props.
// Read-only once the tables are loaded; fields are listed once, in file order, in VisitFields.
#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

struct LevelDefine {
  static constexpr std::int32_t TableIndex = 5;
  static constexpr const char* TableName = "Level";
  static constexpr const char* KeyName = "ID";

  std::int32_t ID = 0;
  std::int32_t coinsStar1 = 0;
  std::int32_t coinsStar2 = 0;
  std::int32_t coinsStar3 = 0;
  std::int32_t coinsBullet = 0;
  std::int32_t coinsCombo = 0;
  std::int32_t fittedWeapon = 0;
  std::string roundTargetIds;
  std::string timeTargetPrice;
  std::string rewardedItems;
  std::int32_t crownPower = 0;
  float posX = 0.0f;
  float posY = 0.0f;
  float posZ = 0.0f;
  float rotX = 0.0f;
  float rotY = 0.0f;
  float rotZ = 0.0f;
  std::int32_t gameType = 0;
  std::int32_t realID = 0;
  float offsetX = 0.0f;
  float offsetY = 0.0f;
  float offsetZ = 0.0f;
  std::vector<std::string> attendAnims;
  std::int32_t fov = 0;
  float shadowPlane = 0.0f;
  float windMin = 0.0f;
  float windMax = 0.0f;
  std::int32_t windChange = 0;
  std::int32_t dungonCondition = 0;
  std::vector<std::string> dungonBattleRewards;
  std::int32_t rankTargetScore = 0;
  std::vector<std::string> openRigiBody;
  std::vector<std::string> moveRigiBody;
  std::vector<std::int32_t> AttributeTypeData;
  std::vector<std::int32_t> AttributeValueData;

  std::int32_t Key() const { return ID; }

  template <class Self, class V>
  static void VisitFields(Self& self, V&& v) {
    v("ID", self.ID);
    v("coinsStar1", self.coinsStar1);
    v("coinsStar2", self.coinsStar2);
    v("coinsStar3", self.coinsStar3);
    v("coinsBullet", self.coinsBullet);
    v("coinsCombo", self.coinsCombo);
    v("fittedWeapon", self.fittedWeapon);
    v("roundTargetIds", self.roundTargetIds);
    v("timeTargetPrice", self.timeTargetPrice);
    v("rewardedItems", self.rewardedItems);
    v("crownPower", self.crownPower);
    v("posX", self.posX);
    v("posY", self.posY);
    v("posZ", self.posZ);
    v("rotX", self.rotX);
    v("rotY", self.rotY);
    v("rotZ", self.rotZ);
    v("gameType", self.gameType);
    v("realID", self.realID);
    v("offsetX", self.offsetX);
    v("offsetY", self.offsetY);
    v("offsetZ", self.offsetZ);
    v("attendAnims", self.attendAnims);
    v("fov", self.fov);
    v("shadowPlane", self.shadowPlane);
    v("windMin", self.windMin);
    v("windMax", self.windMax);
    v("windChange", self.windChange);
    v("dungonCondition", self.dungonCondition);
    v("dungonBattleRewards", self.dungonBattleRewards);
    v("rankTargetScore", self.rankTargetScore);
    v("openRigiBody", self.openRigiBody);
    v("moveRigiBody", self.moveRigiBody);
    v("AttributeTypeData", self.AttributeTypeData);
    v("AttributeValueData", self.AttributeValueData);
  }
};

}  // namespace kelvo
