#pragma once
// The one ordered table of the engine areas' parts in a run (EngineAreas.cpp): the areas'
// starts, stops, pause steps and frame steps (declared by the areas in
// engine/Platform/AreaEntries.h), called from Application. Engine-internal.

namespace engine {
enum class FrameHook;
}

namespace engine::areas {

// Starts every area in table order; Application::Start, once settings and seeds are set.
void StartAll();
// Stops every area in reverse table order; Application::Shutdown, before objects go.
void StopAll();
// Tells every area of a pause change in table order, after the components were told.
void PauseAll(bool paused);
// Runs the table's steps of one hook point in table order; a failing step is logged and the
// next one runs.
void RunSteps(FrameHook hook, const char* hookName);

}  // namespace engine::areas
