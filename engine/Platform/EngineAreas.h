#pragma once
// The engine areas' entry points into a run, defined by each area and called only from the
// one ordered table in EngineAreas.cpp: what an area builds when a run starts, drops when it
// ends, saves when the application pauses, and runs inside the frame. Engine-internal.

namespace engine {
enum class FrameHook;
}

namespace engine::areas {

// Starts every area in table order; Application::Start, once settings and seeds are set.
void StartAll();
// Stops every area in reverse table order; Application::Shutdown, before objects go.
void StopAll();
// Tells every area of a pause change in table order, after the components were told.
void PauseAll(bool paused);
// Runs the table's steps of one hook point in table order; a failing step is logged and the
// next one runs.
void RunSteps(FrameHook hook, const char* hookName);

// --- defined by the areas ------------------------------------------------------------------
void GuiStart();
void JavaBridgeStart();
void ScreenStart();
void ScreenStop();
void InputStart();
void InputStop();
void InputPoll();
void UiStart();
void UiStop();
void RenderStart();
void RenderStop();
void QualityStop();
void PlayerPrefsStart();
void PlayerPrefsStop();
void PlayerPrefsPause(bool paused);
void PlayerPrefsFrame();
void SaveFileStop();
void ResourcesStop();
void BundlesStop();
void ScenesStop();
void WebStop();
void SdkStart();
void SdkStop();
void SdkFrame();
void PhysicsStart();
void PhysicsStop();
void PhysicsFixedStep();
void TweensFrame();
void TweensStop();
void AnimatorsFrame();
void AnimatorsStop();
void AnimationsFrame();
void AnimationsStop();
void ParticlesFrame();
void ParticlesStop();
void AudioFrame();
void AudioStop();

}  // namespace engine::areas
