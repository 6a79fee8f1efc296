/*
 * Forwards to the Make of each component singleton, scene-bound ones first and the server client
 * last, so that a caller can run either half alone or both.
 */
#include "game/startup/SceneServices.h"

#include "game/ads_analytics/ads_server/GMS.h"
#include "game/core/CoroutineProvider.h"
#include "game/core/KT/Util/MonoAsyncTask.h"
#include "game/core/VibratorManager.h"
#include "game/loading/SoundEngine.h"

namespace SceneServices {

void MakeSceneBound() {
  KT::Util::MonoAsyncTask::Make();
  CoroutineProvider::Make();
  KT::Sound::SoundEngine::Make();
  VibratorAndroid::Make();
}

void MakeServerClient() { kelvo::GMS::Make(); }

void Make() {
  MakeSceneBound();
  MakeServerClient();
}

}  // namespace SceneServices
