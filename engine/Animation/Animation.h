#pragma once
// The clip component: plays named clips (AnimationStates) on its object. It holds a default
// clip that plays on enable when playAutomatically is set, the states by name (a clip may
// be added again under an alias, or cut to a frame range), and advances the playing states
// in frame step 8: their events fire once per pass and their curves are applied. A state in
// Once mode stops and rewinds at its end; ClampForever holds the last frame and keeps playing.
#include <memory>
#include <string>
#include <vector>

#include "engine/Animation/AnimationClip.h"
#include "engine/Animation/AnimationEventSender.h"
#include "engine/Animation/AnimationState.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace engine {

enum class PlayMode { StopSameLayer = 0, StopAll = 4 };

// A clip entry of an Animation in content: the clip, and the state name when it differs
// from the clip's own name.
struct AnimationClipEntry {
  std::string name;
  Ref<AnimationClip> clip;

  template <class V>
  void Visit(V& v) {
    v("name", name);
    v("clip", clip);
  }
};

class Animation : public Component {
 public:
  ~Animation() override;

  AnimationClip* GetClip() const { return clip_.Get(); }
  // Sets the default clip, adding its state when missing.
  void SetClip(AnimationClip* clip);
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::Default;  // given to states added from now on

  // Plays the default clip, or the named state. Other states of the same layer (or all)
  // stop; a state that is already playing goes on from its time. False, logged, when the
  // state does not exist.
  bool Play(PlayMode mode = PlayMode::StopSameLayer);
  bool Play(const std::string& name, PlayMode mode = PlayMode::StopSameLayer);
  // As Play: poses are not blended, so the fade length is not used.
  bool CrossFade(const std::string& name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
  // Stops and rewinds every state, or the named one.
  void Stop();
  void Stop(const std::string& name);
  void Rewind();
  void Rewind(const std::string& name);
  // Applies every playing state's curves at its current time, without advancing.
  void Sample();

  bool IsPlaying() const;
  bool isPlaying() const { return IsPlaying(); }
  bool IsPlaying(const std::string& name) const;

  AnimationState* GetState(const std::string& name) const;
  AnimationState* operator[](const std::string& name) const { return GetState(name); }
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  const std::vector<std::unique_ptr<AnimationState>>& GetStates() const { return states_; }

  // Adds `clip` as state `newName` (replacing a state of that name).
  void AddClip(AnimationClip* clip, const std::string& newName);
  // Adds the part of `clip` from `firstFrame` to `lastFrame` (at the clip's frame rate) as
  // its own clip under `newName`; with addLoopFrame a last frame equal to the first is added
  // so the part loops seamlessly.
  void AddClip(AnimationClip* clip, const std::string& newName, int firstFrame, int lastFrame,
               bool addLoopFrame = false);
  void RemoveClip(const std::string& name);
  void RemoveClip(AnimationClip* clip);

  // Moves every playing state on by `dt` seconds, firing events and applying curves.
  void Advance(float dt);

  template <class V>
  void Visit(V& v) {
    v("clip", clip_);
    v("clips", clips_);
    v("namedClips", namedClips_);
    v("playAutomatically", playAutomatically);
    v("wrapMode", wrapMode);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Frame step 8 for every enabled Animation of live objects.
  static void AdvanceAll(float dt);

 private:
  void BuildStates();
  AnimationState* AddState(const std::string& name, AnimationClip* clip);
  void StartState(AnimationState& s);
  void StepState(AnimationState& s, double dt);

  Ref<AnimationClip> clip_;
  std::vector<Ref<AnimationClip>> clips_;
  std::vector<AnimationClipEntry> namedClips_;
  std::vector<std::unique_ptr<AnimationState>> states_;
  std::vector<std::unique_ptr<AnimationClip>> ownClips_;  // cuts made by AddClip
  AnimationEventSender events_;
  bool built_ = false;
};

}  // namespace engine
