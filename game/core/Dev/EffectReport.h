#pragma once
// What the effect profiler measured of one effect template (times in ms unless said), and the
// textures its materials use. Plain records owned by TestPracticeSystemTool.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Core/Ref.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

struct TexInfo {
  std::string name;
  int width = 0;
  int height = 0;
  std::int64_t bytes = 0;  // run-time memory size
};

struct EffectReport {
  bool analyzeDone = false;
  std::string effectName;
  int fpsNum = 60;  // lowest frames per second seen
  float loadTime = 0.0f;
  float createTime = 0.0f;  // per instance
  float minRenderTime = 0.0f;
  float maxRenderTime = 0.0f;
  float topFramesAvgRenderTime = 0.0f;
  float maxRenderOccurTime = 0.0f;  // seconds into the run
  int activeRenderCount = 0;
  int totalPsCount = 0;
  int materialCount = 0;
  int maxParticleCount = 0;
  std::string texMemBytes;  // "512kb"
  int texMemCount = 0;
  std::vector<engine::Ref<engine::GameObject>> mFxList;  // the instances made for the run

  // The distinct main textures of `materials`, by name; fills texMemCount and texMemBytes.
  std::vector<TexInfo> GetTextureMemAndCount(const std::vector<engine::Material*>& materials);
  // Destroys the instances at once and marks the report done.
  void Clear();
  // "effectName:<v> fpsNum:<v> ... texMemCount:<v>\n".
  std::string ToString() const;
};
