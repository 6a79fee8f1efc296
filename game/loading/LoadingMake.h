#pragma once
// The loading folder's step of the run's ordered make list (game/GameRun.cpp).
namespace loading_make {

// The resource loader, the sound loader and manager, the web request client and the
// missing-target stand-in, in this order.
void Services();

}  // namespace loading_make
