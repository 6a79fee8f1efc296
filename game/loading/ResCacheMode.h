#pragma once
// How a load through the game's loaders treats its result: bits that combine (panels use
// Cache | No_Cache = 5, as the panel framework asks for it).
#include <cstdint>

namespace KT::Loader {

enum class ResCacheMode : std::int32_t {
  No_Cache = 1,
  Cache = 2,
  Prefab = 4,
  AssetBundle = 8,
  SceneAdditive = 16
};

// True when `mode` carries every bit of `bit`.
constexpr bool HasCacheBit(ResCacheMode mode, ResCacheMode bit) {
  return (static_cast<std::int32_t>(mode) & static_cast<std::int32_t>(bit)) == static_cast<std::int32_t>(bit);
}

}  // namespace KT::Loader
