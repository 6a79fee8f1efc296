#pragma once
// Particle-effect profiler of developer builds: two seconds after it is created it loads every
// effect template of the effect folder in turn, makes ten instances of each, plays them for
// five seconds of frame time and records load and creation times, frame times, the lowest
// frame rate, particle, material and texture counts; then it logs one report per effect.
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Routine.h"
#include "game/core/Dev/EffectReport.h"
#include "game/core/Dev/FpsCounter.h"

class TestPracticeSystemTool : public engine::Component {
 public:
  // The effect templates' folder under the content root (resource path "Prefabs/Effect").
  static inline const std::string mEffectPrefab = "resources/Prefabs/Effect";
  // Instances made of each effect, and the seconds of frame time they play.
  static constexpr int INSTANCE_COUNT = 10;
  static constexpr float RUN_SECONDS = 5.0f;

  std::vector<std::string> mEffectNames;
  std::vector<EffectReport> mReports;
  int mTopFrame = 60;
  int mAnalyzeCount = 0;
  bool mIsAnalyzeUpdate = false;

  template <class V>
  void Visit(V& v) {
    v("mTopFrame", mTopFrame);
  }

  void Awake() override;
  void Update() override;

  // Starts the run on the scene's "PracticeSystemTool" object (made when missing).
  void BeginTest();
  // The effect names: every file below the effect folder, without ".meta" files, up to the
  // name's first ".".
  void GetAllFiles();
  engine::Routine BeginEffectTest();

 private:
  engine::Routine AnalyzeEffect(EffectReport& report);

  FpsCounter mFps;
  EffectReport* mTempReport = nullptr;
};
