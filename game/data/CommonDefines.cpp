/*
 * Holds the score sound tables and turns tag or layer names into enum numbers by searching name
 * arrays. The position of a name in its array is the result, so each array must keep the order of
 * its enum in the header. All of it is constant data.
 */
#include "game/data/CommonDefines.h"

namespace KT::Data {

const std::array<std::int32_t, 17> CommonDefines::SOUND_SCORE_SE = {
    0, 99, 117, 119, 121, 123, 125, 127, 129, 133, 100, 104, 106, 108, 110, 112, 114};
const std::array<std::int32_t, 17> CommonDefines::SOUND_POINTSCORE_SE = {
    0, 116, 118, 120, 122, 124, 126, 128, 131, 135, 102, 105, 107, 109, 111, 113, 115};
// One entry shorter than the other two tables, so the last valid index is 15.
const std::array<std::int32_t, 16> CommonDefines::SOUND_POINTSCORE_SE_CN = {
    0, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191, 192, 193};

namespace {
constexpr std::array<std::string_view, 13> kMaterialNames = {
    "None", "grass", "rock",  "wood", "wood_big",    "metal", "concrete",
    "sand", "cloth", "brick", "miss", "Zombie_Fire", "Max"};
constexpr std::array<std::string_view, 5> kHitTypeNames = {"None", "Ground", "Wall", "Target", "Max"};
}  // namespace

bool CommonDefines::IsEmptyString(std::optional<std::string_view> text) {
  return !text || text->empty() || *text == "none";
}

std::int32_t CommonDefines::getMaterial(std::string_view tag) {
  if (tag.empty()) return 0;
  // Stops before "Max", so that name yields 0 like any unknown tag.
  for (std::int32_t i = 1; i <= 11; ++i)
    if (kMaterialNames[static_cast<std::size_t>(i)] == tag) return i;
  return 0;
}

std::int32_t CommonDefines::getHitType(std::string_view layerName) {
  if (layerName.empty()) return 0;
  // A layer called "None" and an unknown layer both give 0, so callers can't tell them apart.
  for (std::int32_t i = 0; i <= 3; ++i)
    if (kHitTypeNames[static_cast<std::size_t>(i)] == layerName) return i;
  return 0;
}

}  // namespace KT::Data
