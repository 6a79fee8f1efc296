#pragma once
// The component singletons that come with the first scene, each made only when none is live,
// always in this order:
//   MakeSceneBound: KT::Util::MonoAsyncTask, CoroutineProvider, KT::Sound::SoundEngine,
//     VibratorAndroid; made by the root object when it awakes (Global::Awake, before its own
//     start-up steps);
//   MakeServerClient: kelvo::GMS, kept across scene loads; made by the root's start
//     (Global::Start), so that the client's first frame, which counts the application's
//     starts, comes after the root has started the client with the count of the last start.
// Make does both, for a scene loaded without the root object (the run's start has it called
// at every scene load). The scene-bound ones that must live on move under the root object as
// they awake and live as long as it does; the vibrator stays with its scene and is made again
// with the next one. Their accessors only find them (game/core/MonoSingleton.h). Main thread
// only.
namespace SceneServices {

void MakeSceneBound();
void MakeServerClient();
void Make();

}  // namespace SceneServices
