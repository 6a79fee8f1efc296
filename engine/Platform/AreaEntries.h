#pragma once
// The engine areas' entry points into a run: what an area builds when a run starts, drops
// when it ends, saves when the application pauses, and runs inside the frame. Each area
// defines its own; only the one ordered table (engine/App/EngineAreas.cpp) calls them, so
// an area needs nothing above it to take part in a run. Engine-internal.

namespace engine::areas {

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
