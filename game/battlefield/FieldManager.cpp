/*
 * Brings a level's field to life: a looping ambience, a randomly picked attend clip and
 * background-loaded effects for the hardware tier. Load fills the manager; PlayAttend or
 * JumpAttend then ends the shooter's wait by setting the shared attend flag and reporting
 * AttendAnim. What has to outlive a manager is recorded in one FieldEnvironment, which StartRun
 * makes and which each new manager clears and takes over.
 */
#include "game/battlefield/FieldManager.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/Animation/AnimationClip.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/Transform.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Tween/Tween.h"
#include "game/core/OrrinAnimUtility.h"
#include "game/core/OrrinUtils.h"
#include "game/core/Singleton.h"
#include "game/core/Startup/Core.h"
#include "game/core/kelvo/ContrastTest.h"
#include "game/data/CommonDefines.h"
#include "game/data/DataManager.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/loading/SoundManager.h"
#include "game/battlefield/BattlefieldHooks.h"
#include "game/core/LayerHooks.h"

namespace {

// Gives null when no hooks are registered, when the callback is empty or when no field is kept, so
// callers test the result before using it.
engine::GameObject* KeptField() {
  BattlefieldHooks* hooks = FindHooks<BattlefieldHooks>();
  return hooks && hooks->keptField ? hooks->keptField() : nullptr;
}


constexpr auto kBuiltInNoCache = static_cast<KT::Loader::ResCacheMode>(5);
constexpr const char* kAttendTag = "amsound";

bool Empty(const std::string& text) { return KT::Data::CommonDefines::IsEmptyString(std::string_view(text)); }

// What the field of the latest FieldManager left running in the run: its particles and its
// ambience. The next manager stops and destroys them.
struct FieldEnvironment {
  // The same list object as the current manager's m_EnvParticles. Comparing the two pointers tells
  // whether a manager, or a load it started, still belongs to the current field.
  std::shared_ptr<FieldManager::Particles> particles;
  std::string ambience;

  void Clear() {
    if (!ambience.empty()) {
      auto& sound = KT::Sound::SoundManager::Instance();
      sound.Stop(ambience, KT::Sound::MuteType::SoundEff);
      // An ambience whose clip is still loading starts later: stop it once it has.
      sound.StopClip(ambience, KT::Sound::MuteType::SoundEff);
      ambience.clear();
    }
    if (particles)
      for (const engine::Ref<engine::GameObject>& fx : *particles)
        if (engine::GameObject* go = fx.Get()) engine::Object::Destroy(go);
    // Once this share is dropped, loads still in flight for the old list find it expired or
    // different from the current one, and add nothing.
    particles.reset();
  }
};

FieldEnvironment& Environment() { return Singleton<FieldEnvironment>::Instance(); }
}  // namespace

void FieldManager::StartRun() { Singleton<FieldEnvironment>::Make(); }

namespace {

const char* TierName(End_Device device) {
  switch (device) {
    case End_Device::LowEnd: return "lowend";
    case End_Device::MiddleEnd: return "middleend";
    case End_Device::HighEnd: return "highend";
  }
  // Reached only by a value outside the enum, which is treated as the lowest tier.
  return "lowend";
}

// Empty parts are kept: "a||b" gives "a", "" and "b", and a text without the separator comes back
// whole as the single part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t cut = text.find(separator, start);
    parts.push_back(text.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
    if (cut == std::string::npos) return parts;
    start = cut + 1;
  }
}

}  // namespace

FieldManager::FieldManager() : m_EnvParticles(std::make_shared<Particles>()) {
  FieldEnvironment& env = Environment();
  // Clear has to run before the new list is stored, because it resets env.particles and would
  // otherwise drop the list just handed over.
  env.Clear();
  env.particles = m_EnvParticles;
  if (engine::GameObject* field = KeptField()) mField = field->GetComponent<BaseField>();
}

void FieldManager::Load(const kelvo::FieldDataDefine& cfg, const kelvo::FieldShapeDataDefine& shapeCfg) {
  LoadBG(cfg, shapeCfg);
}

void FieldManager::LoadBG(const kelvo::FieldDataDefine& cfg, const kelvo::FieldShapeDataDefine& shapeCfg) {
  if (!Empty(shapeCfg.EnvSoundName)) {
    KT::Sound::SoundManager::Instance().Play(shapeCfg.EnvSoundName, KT::Sound::MuteType::SoundEff, true, 1.0f);
    ambience = shapeCfg.EnvSoundName;
    FieldEnvironment& env = Environment();
    // A manager that a newer one has replaced must not overwrite the ambience recorded for the
    // newer field.
    if (env.particles == m_EnvParticles) env.ambience = ambience;
  }

  // Without an object under this tag the clip name and the flag stay as they are. If the name is
  // still empty, PlayAttend then reports the end at once and sets the flag.
  if (engine::GameObject* holder = engine::GameObject::FindWithTag(kAttendTag)) {
    m_attend = holder->GetComponent<engine::Animation>();
    kelvo::TableData* tables = DataManager::Instance().csvData.get();
    const kelvo::LevelDefine* level = tables ? tables->GetLevelByID(cfg.ID) : nullptr;
    if (level && !level->attendAnims.empty()) {
      AttendAnimOk(false);
      // The pick is used directly as an index, so the upper bound has to be exclusive: three
      // entries allow 0, 1 and 2. The check above rules out an empty list.
      const int pick = engine::Random::Range(0, static_cast<int>(level->attendAnims.size()));
      const std::string& entry = level->attendAnims[static_cast<std::size_t>(pick)];
      const std::string folder =
          kelvo::ContrastTest::persistentBanner() ? "Prefabs/Environment/Environment/" : "Prefabs/Environment/";
      auto* clip = KT::Loader::ResLoaderMgr::Instance().Load<engine::AnimationClip>(folder + entry, "", kBuiltInNoCache);
      if (clip) {
        // Playback later asks for the clip by this entry, while AddClip registers it under the
        // clip's own name, so the two names have to agree.
        attendAnimName = entry;
        if (engine::Animation* anim = m_attend.Get()) anim->AddClip(clip, clip->GetName());
      } else {
        // Played as a field without an attend clip, so the shooter does not wait for it.
        engine::Log::Error("FieldManager: the attend clip \"" + folder + entry + "\" of level " +
                           std::to_string(cfg.ID) + " did not load; the level plays without it");
        // An empty name sends PlayAttend down its branch without a clip.
        attendAnimName.clear();
        AttendAnimOk(true);
      }
    } else {
      AttendAnimOk(true);
    }
  }

  // Without hardware information the lowest tier's effects are loaded.
  const DetectHardware* hardware = KTCore::Core::hardware().get();
  loadEnvParticleSystem(hardware ? hardware->performance() : End_Device::LowEnd, shapeCfg);
}

// For the middle tier, "rain|fog" gives "Prefabs/Effect/rainmiddleend" and
// "Prefabs/Effect/fogmiddleend".
std::vector<std::string> FieldManager::EnvParticlePaths(End_Device device, const std::string& names) {
  std::vector<std::string> paths;
  if (Empty(names)) return paths;
  for (const std::string& part : Split(names, '|')) {
    std::string path = "Prefabs/Effect/";
    path += part;
    path += TierName(device);
    paths.push_back(std::move(path));
  }
  return paths;
}

void FieldManager::loadEnvParticleSystem(End_Device device, const kelvo::FieldShapeDataDefine& shapeCfg) {
  // Held weakly, so a pending load does not keep the list of a finished field alive.
  std::weak_ptr<Particles> list = m_EnvParticles;
  for (const std::string& path : EnvParticlePaths(device, shapeCfg.EnvParticleName)) {
    auto done = [list](engine::Object* loaded, const std::string&, const std::string&) {
      std::shared_ptr<Particles> particles = list.lock();
      // A null result or an asset that is not a GameObject becomes null here and is dropped by the
      // test below.
      auto* tmpl = dynamic_cast<engine::GameObject*>(loaded);
      // A field replaced meanwhile gets no late effects.
      if (!particles || !tmpl || Environment().particles != particles) return;
      particles->push_back(engine::Ref<engine::GameObject>(engine::Instantiate(tmpl)));
    };
    KT::Loader::ResLoaderMgr::Instance().LoadAsync(path, "", kBuiltInNoCache, nullptr, std::move(done));
  }
}

void FieldManager::PlayAttend(engine::Action<Shoot_Res_Status> jobdone) {
  // Brings the speed back to normal, which matters after SafePause has set it to 0.
  OrrinAnimUtility::SetSpeed(m_attend.Get(), attendAnimName, 1.0f);
  if (Empty(attendAnimName)) {
    // The listener runs before the flag is set, here as well as in the delayed end below;
    // JumpAttend does it the other way round.
    if (jobdone) jobdone(Shoot_Res_Status::AttendAnim);
    AttendAnimOk(true);
    return;
  }
  const float length = OrrinAnimUtility::SafePlay(m_attend.Get(), attendAnimName);
  finishedTime = length;
  // The delayed call holds the flag weakly and locks it only after jobdone has run, so a manager
  // destroyed before or during that call is skipped instead of written to.
  std::weak_ptr<AttendState> state = attendState;
  auto ended = [state, jobdone = std::move(jobdone)]() mutable {
    if (jobdone) jobdone(Shoot_Res_Status::AttendAnim);
    if (std::shared_ptr<AttendState> s = state.lock()) s->ok = true;
    jobdone = {};
  };
  ltd = engine::Tween::DelayedCall(length, engine::Action<>(std::move(ended)));
  // Ties the delayed end to the field object, which is how JumpAttend finds and cancels it.
  if (engine::GameObject* field = KeptField()) ltd->SetTarget(field);
}

void FieldManager::SafePause() { OrrinAnimUtility::SetSpeed(m_attend.Get(), attendAnimName, 0.0f); }

void FieldManager::JumpAttend(engine::Action<Shoot_Res_Status> jobdone, engine::Action<>) {
  engine::Animation* anim = m_attend.Get();
  // Nothing is left to skip once the attend has ended or when no animation was found; jobdone is
  // not called in either case.
  if (AttendAnimOk() || !anim) return;
  if (anim->GetClipCount() > 0) OrrinAnimUtility::SafeStop(anim);
  engine::Transform* t = anim->GetTransform();
  // Stopping can leave the object in the middle of its movement, so it is put at a fixed local
  // place, 5 up and without rotation.
  t->SetLocalPosition(glm::vec3(0.0f, 5.0f, 0.0f));
  t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // Cancels the end that PlayAttend scheduled on the field; if it still fired, AttendAnim would be
  // reported a second time.
  if (engine::GameObject* field = KeptField()) engine::Tween::Kill(field);
  AttendAnimOk(true);
  if (jobdone) jobdone(Shoot_Res_Status::AttendAnim);
}

// A wind of length 1 gives 0.001. Length 0.2 would give 0.00004 and is raised to 0.0001, while
// length 2 would give 0.004 and is cut to 0.002.
float FieldManager::CloudSpeed(glm::vec3 wind) { return std::clamp(glm::dot(wind, wind) * 0.001f, 0.0001f, 0.002f); }

void FieldManager::windTakeEffect(glm::vec3 wind) {
  engine::GameObject* field = KeptField();
  if (!field) return;
  if (engine::Transform* sky = OrrinUtils::FindChild(field->GetTransform(), "sky"))
    if (auto* animator = sky->GetGameObject()->GetComponent<engine::Animator>()) {
      animator->speed = CloudSpeed(wind);
      // A wind with x of exactly 0 takes the counterwise clip.
      animator->Play(wind.x > 0.0f ? "windcloud" : "windcloudcounterwise");
    }
  // The plug-in hears of the wind even when the field has no "sky" child or the sky has no
  // animator.
  if (BaseField* plugin = mField.Get()) plugin->windTakeEffect(wind);
}

void FieldManager::Destroy() {
  // A cancelled end neither calls its jobdone nor sets the attend flag.
  if (ltd) engine::Tween::Kill(ltd);
}
