#pragma once
// Shared constants and name-to-index helpers of the battle code: the score voice tables,
// the hit materials and hit object kinds. Static, read-only.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace KT::Data {

class CommonDefines {
 public:
  enum class EnvMaterials : std::int32_t {
    None = 0,
    grass,
    rock,
    wood,
    wood_big,
    metal,
    concrete,
    sand,
    cloth,
    brick,
    miss,
    Zombie_Fire,
    Max
  };
  enum class HitObjectType : std::int32_t { None = 0, Ground, Wall, Target, Max };

  // Sound ids (KT::Sound::SoundEnum numbers) by shot score: index 0 none (0), 1 to 16 the
  // voices VO_1 .. VO_16, VO_1POINT .. VO_16POINT and SE_1_CN .. SE_15_CN.
  static const std::array<std::int32_t, 17> SOUND_SCORE_SE;
  static const std::array<std::int32_t, 17> SOUND_POINTSCORE_SE;
  static const std::array<std::int32_t, 16> SOUND_POINTSCORE_SE_CN;

  // True for an absent or empty text or the text "none" (exact case).
  static bool IsEmptyString(std::optional<std::string_view> text);
  // The EnvMaterials index 1 to 11 whose name equals the tag; 0 for an empty tag or no match.
  static std::int32_t getMaterial(std::string_view tag);
  // The HitObjectType index 0 to 3 whose name equals the layer name; 0 for none.
  static std::int32_t getHitType(std::string_view layerName);
};

}  // namespace KT::Data
