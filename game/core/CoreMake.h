#pragma once
// The core folder's steps of the run's ordered make list (game/GameRun.cpp runs every folder's
// steps in one fixed order; the run destroys what they made newest first).
namespace core_make {

// The run's plain state, then the generators in this order (each takes the next seed of the
// run's seed source), then the device and game state machines.
void StateAndGenerators();
// The Arabic text shaper and the object pool.
void TextAndPools();
// The animation broadcaster.
void Animations();
// The bus's clean-up helper and, with a running engine, the kept objects of the whole run in
// this order: the routine holder, kelvo::Game, Vanto::GameCoroutine.
void BusAndKeptHosts();
// The worker thread (last, so that it is the first to go), and its quitting at the run's stop.
void Worker();
void StopWorker();

}  // namespace core_make
