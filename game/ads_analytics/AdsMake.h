#pragma once
// The ads and analytics folder's steps of the run's ordered make list (game/GameRun.cpp).
namespace ads_make {

// The install-attribution check's state, then the attribution helper.
void Analytics();
// With a running engine, the server client's web client, kept for the whole run.
void KeptClient();

}  // namespace ads_make
