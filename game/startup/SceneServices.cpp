#include "game/startup/SceneServices.h"

#include "game/ads_analytics/ads_server/GMS.h"
#include "game/core/CoroutineProvider.h"
#include "game/core/KT/Util/MonoAsyncTask.h"
#include "game/core/VibratorManager.h"
#include "game/loading/SoundEngine.h"

namespace SceneServices {

void Make() {
  KT::Util::MonoAsyncTask::Make();
  CoroutineProvider::Make();
  // Made here rather than by the run's start so that its first frame (which counts the
  // application's starts) still comes after the root's start-up has read the count.
  kelvo::GMS::Make();
  KT::Sound::SoundEngine::Make();
  VibratorAndroid::Make();
}

}  // namespace SceneServices
