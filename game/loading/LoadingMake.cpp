/*
 * Creates the loading folder's run-wide services in one fixed sequence.
 */
#include "game/loading/LoadingMake.h"

#include "game/loading/GameResLoader.h"
#include "game/loading/HttpRequest.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/loading/SoundLoader.h"
#include "game/loading/SoundManager.h"
#include "game/loading/Target_Missing.h"

namespace loading_make {

void Services() {
  Singleton<KT::Loader::ResLoaderMgr>::Make();
  Singleton<GameResLoader>::Make();
  Singleton<KT::Sound::SoundLoader>::Make();
  Singleton<KT::Sound::SoundManager>::Make();
  // The client's holder type is local to HttpRequest.cpp, so it is made through StartRun instead
  // of a Singleton call here.
  KT::Network::HttpClient::StartRun();
  KT::Missing::Target_Missing::StartRun();
}

}  // namespace loading_make
