#pragma once
// The sounds of the shipped clips, made at content build time: every "resources/<path>.audio.json"
// becomes "<path>.wav" in the content root, generated from its "length" (kept exactly) and an
// optional "synthesis" block:
//   {"kind": "wind"|"music"|"burst"|"blip"|"chime"|"voice"|"silence",
//    "pitch": Hz, "volume": 0..1, "decay": seconds}
// Without a block (or without "kind") the kind follows the clip's name, first match: UI_* blips,
// AMB_* and *WIND* wind (a filtered noise loop), BGM_* music (a tonal loop), VO_* and *_CN
// voice-like syllables, shots, hits, impacts and falls bursts of noise, other effects chimes.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace clipsynth {

constexpr int kRate = 22050;  // mono, 16-bit

struct Recipe {
  std::string kind;
  double length = 0.0;  // seconds; a whole number of samples at kRate
  double pitch = 0.0;
  double volume = 0.0;
  double decay = 0.0;
  unsigned seed = 0;
};

// The recipe of the clip named `name` (the file name without ".audio.json") at resource path
// `path`; false with `error` naming the field that is wrong.
bool Plan(const nlohmann::json& clip, const std::string& name, const std::string& path, Recipe& recipe,
          std::string& error);

// The clip's samples (mono, kRate, exactly length x kRate of them).
std::vector<float> Generate(const Recipe& recipe);

}  // namespace clipsynth
