#pragma once
// The component singletons that come with the first scene: made by the root object when it
// awakes (Global::Awake, before its own start-up steps) and, for a scene loaded without one,
// when that scene has loaded; each is made only when none is live, always in this order:
//   KT::Util::MonoAsyncTask, CoroutineProvider, kelvo::GMS (kept across scene loads),
//   KT::Sound::SoundEngine, VibratorAndroid.
// The scene-bound ones that must live on move under the root object as they awake and live
// as long as it does; the vibrator stays with its scene and is made again with the next one.
// Their accessors only find them (game/core/MonoSingleton.h). Main thread only.
namespace SceneServices {

void Make();

}  // namespace SceneServices
