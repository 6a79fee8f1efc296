/*
 * Holds one level row and exposes it to a visitor column by column. Visit passes each name with a
 * mutable reference, and the field's type selects the visitor's overload: integer, float, string,
 * list of strings or list of integers. Key returns the ID, which KeyName names as the key column.
 * The row itself checks no ranges and no relations between columns.
 */
#pragma once
// One level: pay, weapon type, rounds of target groups, target placement, wind and props.
// Read-only once the tables are loaded; fields are listed once, in file order, in Visit.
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
  // This and the next two columns are kept as one raw string each, unlike the vector fields below;
  // splitting them is left to whoever reads them.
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
  // Nothing here ties the length of this list to that of AttributeValueData, so code that pairs
  // them by position has to check both sizes.
  std::vector<std::int32_t> AttributeTypeData;
  std::vector<std::int32_t> AttributeValueData;

  std::int32_t Key() const { return ID; }

  // The names are passed on exactly as spelled, so tidying a spelling here alone changes the
  // column the visitor is asked for.
  template <class V>
  void Visit(V& v) {
    v("ID", ID);
    v("coinsStar1", coinsStar1);
    v("coinsStar2", coinsStar2);
    v("coinsStar3", coinsStar3);
    v("coinsBullet", coinsBullet);
    v("coinsCombo", coinsCombo);
    v("fittedWeapon", fittedWeapon);
    v("roundTargetIds", roundTargetIds);
    v("timeTargetPrice", timeTargetPrice);
    v("rewardedItems", rewardedItems);
    v("crownPower", crownPower);
    v("posX", posX);
    v("posY", posY);
    v("posZ", posZ);
    v("rotX", rotX);
    v("rotY", rotY);
    v("rotZ", rotZ);
    v("gameType", gameType);
    v("realID", realID);
    v("offsetX", offsetX);
    v("offsetY", offsetY);
    v("offsetZ", offsetZ);
    v("attendAnims", attendAnims);
    v("fov", fov);
    v("shadowPlane", shadowPlane);
    v("windMin", windMin);
    v("windMax", windMax);
    v("windChange", windChange);
    v("dungonCondition", dungonCondition);
    v("dungonBattleRewards", dungonBattleRewards);
    v("rankTargetScore", rankTargetScore);
    v("openRigiBody", openRigiBody);
    v("moveRigiBody", moveRigiBody);
    v("AttributeTypeData", AttributeTypeData);
    v("AttributeValueData", AttributeValueData);
  }
};

}  // namespace kelvo
