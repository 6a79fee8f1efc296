#pragma once
// The battlefield folder's step of the run's ordered make list (game/GameRun.cpp).
namespace battlefield_make {

// The field manager's state, then the waypoint camera's.
void Services();

}  // namespace battlefield_make
