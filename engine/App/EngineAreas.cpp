#include "engine/App/EngineAreas.h"
#include "engine/Platform/AreaEntries.h"

#include <exception>
#include <iterator>
#include <string>

#include "engine/Core/GuardedCall.h"
#include "engine/Net/WebRequest.h"
#include "engine/App/Application.h"
#include "engine/Platform/GUI.h"
#include "engine/Core/Log.h"
#include "engine/Resources/AssetBundle.h"
#include "engine/Resources/Resources.h"
#include "engine/Scene/SceneManager.h"
#include "engine/UI/UiModule.h"

namespace engine::areas {
namespace {

// One engine area's part in a run. Start runs in table order when the run starts, stop in
// reverse order when it ends, pause after the components heard of a pause change.
struct Area {
  const char* name;
  void (*start)();
  void (*stop)();
  void (*pause)(bool);
};

// Dependencies point up: an area may use the ones above it from its start, and the ones
// above it are still there in its stop.
constexpr Area kAreas[] = {
    {"gui", &GuiStart, nullptr, nullptr},
    {"java bridge", &JavaBridgeStart, nullptr, nullptr},
    {"screen", &ScreenStart, &ScreenStop, nullptr},
    {"input", &InputStart, &InputStop, nullptr},
    {"quality", nullptr, &QualityStop, nullptr},
    {"player prefs", &PlayerPrefsStart, &PlayerPrefsStop, &PlayerPrefsPause},
    {"save files", nullptr, &SaveFileStop, nullptr},
    {"web", nullptr, &WebStop, nullptr},
    {"sdk", &SdkStart, &SdkStop, nullptr},
    {"resources", nullptr, &ResourcesStop, nullptr},
    {"asset bundles", nullptr, &BundlesStop, nullptr},
    {"scenes", nullptr, &ScenesStop, nullptr},
    {"physics", &PhysicsStart, &PhysicsStop, nullptr},
    {"tweens", nullptr, &TweensStop, nullptr},
    {"animators", nullptr, &AnimatorsStop, nullptr},
    {"clip animations", nullptr, &AnimationsStop, nullptr},
    {"particles", nullptr, &ParticlesStop, nullptr},
    {"audio", nullptr, &AudioStop, nullptr},
    {"ui", &UiStart, &UiStop, nullptr},
    {"render", &RenderStart, &RenderStop, nullptr},
};

struct Step {
  FrameHook hook;
  const char* name;
  void (*run)();
};

// The frame's engine steps, in the order they run inside each hook point (the hook points
// themselves run in the frame's order, engine/App/README.md).
constexpr Step kSteps[] = {
    // 1. The developer GUI of the last frame is dropped; then web answers and SDK events; then
    // loaded assets, opened bundles and, last, scenes, so that a scene entering in this frame
    // finds the assets loaded in it.
    {FrameHook::AsyncCompletion, "gui", &GUI::BeginFrame},
    {FrameHook::AsyncCompletion, "web", &net::WebRequest::CompletePending},
    {FrameHook::AsyncCompletion, "sdk", &SdkFrame},
    {FrameHook::AsyncCompletion, "resources", &Resources::CompletePending},
    {FrameHook::AsyncCompletion, "asset bundles", &AssetBundle::CompletePending},
    {FrameHook::AsyncCompletion, "scenes", &SceneManager::CompletePending},
    // 3. Per fixed step, after FixedUpdate; contacts are delivered inside.
    {FrameHook::PhysicsStep, "physics", &PhysicsFixedStep},
    // 4.
    {FrameHook::InputPoll, "input", &InputPoll},
    {FrameHook::PointerEvents, "ui", &UiModule::PointerEvents},
    // 7.
    {FrameHook::Tweens, "tweens", &TweensFrame},
    // 8. Animators, then clip animations (their events fire as they advance), then particles,
    // then audio, so a sound started by this frame's animation event advances with this frame
    // as one started in Update does.
    {FrameHook::Animation, "animators", &AnimatorsFrame},
    {FrameHook::Animation, "clip animations", &AnimationsFrame},
    {FrameHook::Animation, "particles", &ParticlesFrame},
    {FrameHook::Animation, "audio", &AudioFrame},
    // 10. UI layout after OnGUI, before a render back end would draw.
    {FrameHook::Render, "ui layout", &UiModule::LayoutPass},
    // 13. What the frame changed in the preferences is on disk before the next frame, so a
    // process killed between frames loses nothing a finished frame set.
    {FrameHook::FrameEnd, "player prefs", &PlayerPrefsFrame},
};

template <class F>
void Guarded(const char* area, const char* what, F&& f) {
  GuardedCall(std::forward<F>(f), [&](const std::exception* e) {
    Log::Exception(std::string("Exception in ") + what + " of engine area " + area + ": " +
                   (e ? e->what() : "unknown exception"));
  });
}

}  // namespace

void StartAll() {
  for (const Area& a : kAreas)
    if (a.start) Guarded(a.name, "start", a.start);
}

void StopAll() {
  for (auto it = std::rbegin(kAreas); it != std::rend(kAreas); ++it)
    if (it->stop) Guarded(it->name, "stop", it->stop);
}

void PauseAll(bool paused) {
  for (const Area& a : kAreas)
    if (a.pause) Guarded(a.name, "pause listener", [&] { a.pause(paused); });
}

void RunSteps(FrameHook hook, const char* hookName) {
  for (const Step& s : kSteps)
    if (s.hook == hook) Guarded(s.name, hookName, s.run);
}

}  // namespace engine::areas
