#pragma once
// The life of a loaded battlefield for one level: its looping ambience, the attend clip that
// plays on the field before shooting may begin (the shooter waits for its end, reported as
// AttendAnim), the environment particles of the device tier, and the wind's effect on the sky.
// A plain object, one per battle load, made by the battle view once the battlefield object is
// kept by the battle loader. A new one clears what the previous one left running: its
// environment particles and its looping ambience.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Animation/Animation.h"
#include "engine/Core/Action.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Tween/Tweener.h"
#include "game/core/DetectHardware.h"
#include "game/data/FieldDataDefine.h"
#include "game/data/FieldShapeDataDefine.h"
#include "game/battlefield/Shoot_Res_Status.h"
#include "game/targets/BaseField.h"
#include "game/loading/IBaseField.h"

class FieldManager {
 public:
  using Particles = std::vector<engine::Ref<engine::GameObject>>;

  // Takes the field plug-in of the kept battlefield object; clears the previous manager's
  // particles and ambience.
  FieldManager();

  void Load(const kelvo::FieldDataDefine& cfg, const kelvo::FieldShapeDataDefine& shapeCfg);
  void LoadBG(const kelvo::FieldDataDefine& cfg, const kelvo::FieldShapeDataDefine& shapeCfg);
  // Starts the attend clip; jobdone (may be empty) hears AttendAnim at its end, at once when
  // there is no clip.
  void PlayAttend(engine::Action<Shoot_Res_Status> jobdone);
  // Freezes the attend clip; a scheduled end still fires.
  void SafePause();
  // Skips the attend clip; `unused` is never called.
  void JumpAttend(engine::Action<Shoot_Res_Status> jobdone, engine::Action<> unused);
  // Sky clouds ("sky" under the battlefield) and the plug-in follow the wind.
  void windTakeEffect(glm::vec3 wind);
  // One load per '|'-separated part of EnvParticleName: "Prefabs/Effect/" + part + the tier's
  // name in lower case; each loaded effect is placed at the scene root.
  void loadEnvParticleSystem(End_Device device, const kelvo::FieldShapeDataDefine& shapeCfg);
  // Cancels the pending end-of-attend call.
  void Destroy();

  // The particle load paths of a tier, in order ("none" or empty: none).
  static std::vector<std::string> EnvParticlePaths(End_Device device, const std::string& names);
  // Cloud animator speed for a wind: clamp(|wind|^2 * 0.001, 0.0001, 0.002).
  static float CloudSpeed(glm::vec3 wind);
  // Makes the run's field environment; called by the run's start.
  static void StartRun();

  // Shared with the particle loads in flight, which may finish after a newer field took over.
  const Particles& EnvParticles() const { return *m_EnvParticles; }
  const std::string& AmbienceName() const { return ambience; }

  // True once the attend clip has ended, was skipped, or there is none.
  bool AttendAnimOk() const { return attendState->ok; }
  void AttendAnimOk(bool ok) { attendState->ok = ok; }

  std::shared_ptr<Particles> m_EnvParticles;
  engine::Ref<engine::Animation> m_attend;
  std::string attendAnimName;
  engine::TweenHandle ltd;
  engine::Ref<BaseField> mField;
  float finishedTime = 0.0f;

 private:
  // Written by the end call, which may fire after this manager is gone.
  struct AttendState {
    bool ok = false;
  };

  std::shared_ptr<AttendState> attendState = std::make_shared<AttendState>();
  std::string ambience;
};
