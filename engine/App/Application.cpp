/*
 * Runs the engine's life from start to shutdown and fixes the order of work within a frame. Start
 * checks the folders, loads settings and paths, seeds the generators, then brings up the engine
 * areas, the host's parts and the listeners; Shutdown takes them down in the opposite order.
 * Between the two, Run repeats RunFrame until a quit request, a shutdown or a frame limit. One
 * process-wide State holds the flags, hooks and listeners that all the static methods share. Host
 * callbacks go through guarded calls, so an exception is logged under the name of what was
 * running.
 */
#include "engine/App/Application.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/Core/GuardedCall.h"
#include "engine/Core/Invoker.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/Seed.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Platform/Clock.h"
#include "engine/App/EngineAreas.h"
#include "engine/Platform/Paths.h"
#include "engine/Core/Log.h"
#include "engine/Platform/Run.h"
#include "engine/Platform/Settings.h"
#include "engine/Core/RoutineScheduler.h"
#include "engine/Core/SceneRegistry.h"
#include "engine/Util/XorShift.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Start resets the flags and the values read from options and settings, but neither Start nor
// Shutdown clears the hooks and listeners. They carry over into the next run, so code that
// registers once per run must also remove its action, or it will be called twice.
struct State {
  bool started = false;
  bool quitRequested = false;
  bool quitSent = false;
  bool paused = false;
  bool focused = true;
  double frameTime = 1.0 / 60.0;
  std::vector<std::string> openedUrls;
  int targetFrameRate = -1;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  // One list per hook, indexed by the enum's value; Count serves as the array size and so has to
  // stay the last enumerator.
  std::vector<Action<>> hooks[static_cast<int>(FrameHook::Count)];
  std::vector<Action<>> startedListeners, shutdownListeners;
  std::vector<Action<bool>> pauseListeners;
  std::vector<RunPart> parts;  // the host's parts of the running run
};

// Built on first use, so a static initializer in another source file can register a listener
// before main begins. The reference stays valid across Start and Shutdown, which change the
// object's members but never replace it.
State& S() {
  static State s;
  return s;
}

// These names end up in the log text when a hook's action throws. There is no default label, so a
// compiler that checks switches can point out a newly added hook; Count and unlisted values fall
// through to the general name.
const char* HookName(FrameHook h) {
  switch (h) {
    case FrameHook::AsyncCompletion:
      return "async completion";
    case FrameHook::PhysicsStep:
      return "physics step";
    case FrameHook::InputPoll:
      return "input poll";
    case FrameHook::PointerEvents:
      return "pointer events";
    case FrameHook::Tweens:
      return "tweens";
    case FrameHook::Animation:
      return "animation";
    case FrameHook::Render:
      return "render";
    case FrameHook::FrameEnd:
      return "frame end";
    case FrameHook::Count:
      break;
  }
  return "hook";
}

template <class F>
void Guarded(const std::string& what, F&& f) {
  // The handler gets a null pointer when what was thrown offers no std::exception, hence the
  // substitute text.
  GuardedCall(std::forward<F>(f), [&](const std::exception* e) {
    Log::Exception("Exception in " + what + ": " + (e ? e->what() : "unknown exception"));
  });
}

template <class... A>
void CallAll(const std::vector<Action<A...>>& list, const char* what, A... args) {
  // Because the round runs over the copy, an action removed by an earlier one is still called this
  // time, and one added now waits for the next round.
  auto copy = list;  // an action may add or remove others
  for (const auto& a : copy) Guarded(what, [&] { a(args...); });
}

// The run's seed: the start option, else the "seed" setting (an unsigned 64-bit integer),
// else none (the clock).
std::optional<std::uint64_t> RunSeed(const Application::Options& options) {
  // The option wins without the setting being looked at, so a malformed setting is reported only
  // when no option was given.
  if (options.seed) return options.seed;
  if (!Settings::Has("seed")) return std::nullopt;
  if (auto seed = Settings::GetUInt64("seed")) return seed;
  Log::Error("Settings: \"seed\" is not an unsigned 64-bit integer (" + Settings::GetJson("seed") +
             "); the run is seeded from the clock");
  return std::nullopt;
}

// The run's generators, created and seeded in this order from the run's seed.
void SeedGenerators(const Application::Options& options) {
  // The test is on the optional and not on the number, so a run seed of 0 is still a fixed seed.
  if (auto seed = RunSeed(options))
    Seed::Fix(*seed);
  else
    Seed::Unfix();
  // The order matters: Seed::Next hands out values in sequence, so a draw inserted or moved here
  // can change what a later generator receives and make a fixed seed give a different run.
  Random::Reseed();
  util::XorShift::Shared().Reseed(Seed::Next());
}

// Takes out the first equal entry only, so an action added twice must be removed twice. It returns
// straight after the erase, which has invalidated the iterator.
void Remove(std::vector<Action<>>& list, const Action<>& a) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (*it == a) {
      list.erase(it);
      return;
    }
  }
}

// Tries XDG_DATA_HOME, then HOME, then the system's temporary folder. A variable that is set but
// empty counts as unset. With only HOME=/srv/u the result is /srv/u/.local/share/boltmere.
std::string DefaultDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return (fs::path(xdg) / "boltmere").string();
  if (const char* home = std::getenv("HOME"); home && *home) {
    return (fs::path(home) / ".local" / "share" / "boltmere").string();
  }
  return (fs::temp_directory_path() / "boltmere").string();
}

// Matching is exact and case-sensitive; a missing or unknown value counts as a local network
// connection.
NetworkReachability ParseReachability(const std::string& s) {
  if (s == "NotReachable") return NetworkReachability::NotReachable;
  if (s == "ReachableViaCarrierDataNetwork") return NetworkReachability::ReachableViaCarrierDataNetwork;
  return NetworkReachability::ReachableViaLocalAreaNetwork;
}

template <class F>
void ForEveryListed(const char* callback, F&& f) {
  // Pause, focus and quit reach started and not yet started components alike.
  World& w = World::Get();
  // The targets are gathered first because a callback may add or destroy components while the list
  // is being walked. Each Ref is read again just before its call, so one that has become null is
  // passed over, and a component listed during the round is not called.
  std::vector<Ref<Component>> targets;
  for (Component* c : w.Listed()) {
    if (c && !c->IsDestroyed()) targets.emplace_back(c);
  }
  for (auto& ref : targets) {
    if (Component* c = ref.Get()) w.Guard(c, callback, [&] { f(c); });
  }
}

}  // namespace

bool Application::Start(const Options& options) {
  // A run in progress is ended before the new options are checked, so a failed Start leaves no run
  // active, not the old one.
  if (S().started) Shutdown();
  State& s = S();
  std::error_code ec;
  // The error_code overload reports a file system failure as "not a folder" instead of throwing.
  if (options.contentRoot.empty() || !fs::is_directory(options.contentRoot, ec)) {
    Log::Error("Application: content root '" + options.contentRoot + "' is not a folder");
    return false;
  }
  std::string data = options.dataPath.empty() ? DefaultDataPath() : options.dataPath;
  // The error from creating the folder is not consulted; the check that follows decides, which
  // also covers a folder that was already there.
  fs::create_directories(data, ec);
  if (!fs::is_directory(data, ec)) {
    Log::Error("Application: data folder '" + data + "' cannot be created");
    return false;
  }
  if (!Settings::Load(options.contentRoot, data, options.overrides)) return false;

  // Made absolute so that a later change of working directory does not move them. From /srv,
  // "data/../save/" becomes "/srv/save/" and, after the trimming below, "/srv/save". The trimming
  // stops at one character so that the root "/" survives.
  std::string persistentDataPath = fs::absolute(data, ec).lexically_normal().string();
  std::string streamingAssetsPath = fs::absolute(options.contentRoot, ec).lexically_normal().string();
  std::string temporaryCachePath = (fs::path(persistentDataPath) / "cache").string();
  fs::create_directories(temporaryCachePath, ec);
  // Trailing separators make path joins in callers ambiguous.
  for (std::string* p : {&persistentDataPath, &streamingAssetsPath}) {
    while (p->size() > 1 && p->back() == '/') p->pop_back();
  }
  Paths::Set(std::move(persistentDataPath), std::move(streamingAssetsPath), std::move(temporaryCachePath));

  // Whatever was made outside a run goes before this one makes its own.
  Run::Release();
  // Follows the release above, so objects made by this run are numbered from the restarted
  // sequence.
  Object::RestartInstanceIds();
  SeedGenerators(options);

  if (!options.manualClock) Clock::UseSystem();
  Time::Reset();
  // Zero or a negative frame time falls back to 1/60 of a second.
  s.frameTime = options.frameTime > 0 ? options.frameTime : 1.0 / 60.0;
  s.quitRequested = s.quitSent = false;
  s.paused = false;
  s.focused = true;
  s.openedUrls.clear();
  s.targetFrameRate = Settings::GetInt("application.targetFrameRate", -1);
  s.reachability = ParseReachability(Settings::GetString("application.internetReachability"));
  // Set before anything is brought up: RunHook runs the areas' steps only while this is true, and
  // parts and listeners that ask IsStarted get true.
  s.started = true;
  areas::StartAll();
  // Kept for Shutdown, which needs the stop functions. A part whose start throws is logged and
  // stays in the list, so the remaining parts still start and its own stop is still called later.
  s.parts = options.parts;
  for (const RunPart& p : s.parts)
    if (p.start) Guarded("start of " + p.name, [&] { p.start(); });
  CallAll(s.startedListeners, "application start listener");
  return true;
}

// Undoes Start from the outside in: listeners first, while everything is still up, then the host's
// parts in reverse order, so a part may rely on those started before it, then the areas. Does
// nothing when no run is active.
void Application::Shutdown() {
  State& s = S();
  if (!s.started) return;
  CallAll(s.shutdownListeners, "application shutdown listener");
  const std::vector<RunPart> parts = std::move(s.parts);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  s.parts.clear();
  for (auto it = parts.rbegin(); it != parts.rend(); ++it)
    if (it->stop) Guarded("stop of " + it->name, [&] { it->stop(); });
  areas::StopAll();
  SceneRegistry::Clear();
  Lifecycle::Sweep();
  Lifecycle::Reset();
  RoutineScheduler::Clear();
  Invoker::Clear();
  World::Get().Reset();
  // The run's services last: components' OnDestroy above may still have reached them.
  Run::Release();
  Time::Reset();
  Settings::Reset();
  // Cleared last, so callbacks run by the teardown above still see IsStarted as true.
  s.started = false;
}

bool Application::IsStarted() { return S().started; }

void Application::RunFrame() {
  State& s = S();
  if (!s.started) return;
  World& w = World::Get();
  // 1. Clocks, then finished asynchronous work.
  Time::BeginFrame(s.frameTime);
  // Both clocks are given the configured frame time, not a measured one: at 1/60, sixty frames
  // hand over one second however long they really took.
  Clock::FramePassed(s.frameTime);
  RunHook(FrameHook::AsyncCompletion);
  // 2.
  w.RunStarts();
  // 3. Fixed steps.
  while (Time::BeginFixedStep()) {
    // A frame may hold no fixed step or several. Within each step FixedUpdate comes before the
    // physics hook, so the step works with what the callbacks have just set.
    w.ForEachListed(FrameCallback::FixedUpdate, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
    RunHook(FrameHook::PhysicsStep);
    Time::EndFixedStep();
  }
  // 4.
  RunHook(FrameHook::InputPoll);
  // Follows the input poll, so pointer events are worked out from this frame's input, and both are
  // done before any Update reads it.
  RunHook(FrameHook::PointerEvents);
  // 5.
  w.ForEachListed(FrameCallback::Update, "Update", [](Component* c) { c->Update(); });
  // 6.
  RoutineScheduler::RunFrameWaits();
  Invoker::RunDue();
  // 7., 8.
  RunHook(FrameHook::Tweens);
  // Tweens and animation have both been applied when LateUpdate runs, so a component that follows
  // another there sees this frame's final pose.
  RunHook(FrameHook::Animation);
  // 9.
  w.ForEachListed(FrameCallback::LateUpdate, "LateUpdate", [](Component* c) { c->LateUpdate(); });
  // 10.
  w.ForEachListed(FrameCallback::OnGUI, "OnGUI", [](Component* c) { c->OnGUI(); });
  RunHook(FrameHook::Render);
  // 11.
  RoutineScheduler::RunEndOfFrame();
  // 12.
  Lifecycle::Sweep();
  // Clean-up waits until rendering and the end-of-frame routines are over, so they can still use
  // what was destroyed or unloaded during the frame. The FrameEnd hook then runs on the tidied
  // world.
  SceneRegistry::ReleaseUnloaded();
  RoutineScheduler::Collect();
  w.Compact();
  // 13.
  RunHook(FrameHook::FrameEnd);
}

// A limit of zero or less means no limit. A quit requested during a frame lets that frame finish:
// when it comes in the third, the result is 3. OnApplicationQuit is sent only after the loop, and
// not when the loop ended by the frame limit or a shutdown.
std::int64_t Application::Run(std::int64_t maxFrames) {
  std::int64_t frames = 0;
  while (S().started && !S().quitRequested && (maxFrames <= 0 || frames < maxFrames)) {
    RunFrame();
    ++frames;
  }
  if (S().quitRequested) SendQuit();
  return frames;
}

// Only raises a flag that Run checks between frames, so it can be called from inside a callback
// without cutting the frame short.
void Application::Quit() { S().quitRequested = true; }
bool Application::IsQuitRequested() { return S().quitRequested; }

void Application::SendQuit() {
  if (S().quitSent) return;
  // Set before the callbacks, so a component that calls SendQuit from its own handler does not
  // start a second round. The flag is cleared by the next Start.
  S().quitSent = true;
  ForEveryListed("OnApplicationQuit", [](Component* c) { c->OnApplicationQuit(); });
}

void Application::SetPaused(bool paused) {
  // Repeating the current value sends nothing. The new value is stored before the callbacks, so
  // one that asks GetIsPaused gets the new answer. Components hear first, then the areas if a run
  // is active, then the listeners.
  if (S().paused == paused) return;
  S().paused = paused;
  ForEveryListed("OnApplicationPause", [paused](Component* c) { c->OnApplicationPause(paused); });
  if (S().started) areas::PauseAll(paused);
  CallAll(S().pauseListeners, "application pause listener", paused);
}

void Application::SetFocused(bool focused) {
  if (S().focused == focused) return;
  S().focused = focused;
  ForEveryListed("OnApplicationFocus", [focused](Component* c) { c->OnApplicationFocus(focused); });
}

void Application::AddHook(FrameHook hook, const Action<>& action) {
  S().hooks[static_cast<int>(hook)].push_back(action);
}

void Application::RemoveHook(FrameHook hook, const Action<>& action) {
  Remove(S().hooks[static_cast<int>(hook)], action);
}

void Application::RunHook(FrameHook hook) {
  // The areas' own steps come before the registered actions and need an active run; the registered
  // actions do not.
  if (S().started) areas::RunSteps(hook, HookName(hook));
  const auto& list = S().hooks[static_cast<int>(hook)];
  if (!list.empty()) CallAll(list, HookName(hook));
}

void Application::AddStartedListener(const Action<>& a) { S().startedListeners.push_back(a); }
void Application::AddShutdownListener(const Action<>& a) { S().shutdownListeners.push_back(a); }
void Application::AddPauseListener(const Action<bool>& a) { S().pauseListeners.push_back(a); }
void Application::RemovePauseListener(const Action<bool>& a) {
  auto& list = S().pauseListeners;
  // Removes every equal entry, whereas the other listener lists lose one per call.
  list.erase(std::remove(list.begin(), list.end(), a), list.end());
}
void Application::RemoveStartedListener(const Action<>& a) { Remove(S().startedListeners, a); }
void Application::RemoveShutdownListener(const Action<>& a) { Remove(S().shutdownListeners, a); }

const std::string& Application::GetPersistentDataPath() { return Paths::PersistentData(); }
const std::string& Application::GetStreamingAssetsPath() { return Paths::ContentRoot(); }
const std::string& Application::GetTemporaryCachePath() { return Paths::TemporaryCache(); }
const std::string& Application::GetDataPath() { return Paths::ContentRoot(); }
std::string Application::GetVersion() { return Settings::GetString("application.version", "1.0.0"); }
std::string Application::GetIdentifier() { return Settings::GetString("application.identifier"); }
std::string Application::GetProductName() { return Settings::GetString("application.productName"); }
std::string Application::GetCompanyName() { return Settings::GetString("application.companyName"); }

RuntimePlatform Application::GetPlatform() {
  // Taken from settings, not from the machine the program runs on; a missing or unknown name gives
  // Android, which GetIsMobilePlatform then counts as mobile.
  std::string p = Settings::GetString("application.platform", "Android");
  if (p == "IPhonePlayer") return RuntimePlatform::IPhonePlayer;
  if (p == "LinuxPlayer") return RuntimePlatform::LinuxPlayer;
  if (p == "WindowsPlayer") return RuntimePlatform::WindowsPlayer;
  if (p == "OSXPlayer") return RuntimePlatform::OSXPlayer;
  return RuntimePlatform::Android;
}

bool Application::GetIsMobilePlatform() {
  RuntimePlatform p = GetPlatform();
  return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

SystemLanguage Application::GetSystemLanguage() {
  // The position in this table is cast to SystemLanguage, so the order must match the enum
  // exactly, with "Unknown" last. A language added to one must be added at the same place in the
  // other, or the loop below returns wrong values or reads past the table.
  static const char* names[] = {"Afrikaans",
                                "Arabic",
                                "Basque",
                                "Belarusian",
                                "Bulgarian",
                                "Catalan",
                                "Chinese",
                                "Czech",
                                "Danish",
                                "Dutch",
                                "English",
                                "Estonian",
                                "Faroese",
                                "Finnish",
                                "French",
                                "German",
                                "Greek",
                                "Hebrew",
                                "Hungarian",
                                "Icelandic",
                                "Indonesian",
                                "Italian",
                                "Japanese",
                                "Korean",
                                "Latvian",
                                "Lithuanian",
                                "Norwegian",
                                "Polish",
                                "Portuguese",
                                "Romanian",
                                "Russian",
                                "SerboCroatian",
                                "Slovak",
                                "Slovenian",
                                "Spanish",
                                "Swedish",
                                "Thai",
                                "Turkish",
                                "Ukrainian",
                                "Vietnamese",
                                "ChineseSimplified",
                                "ChineseTraditional",
                                "Unknown"};
  std::string lang = Settings::GetString("application.systemLanguage", "English");
  for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
    if (lang == names[i]) return static_cast<SystemLanguage>(i);
  }
  return SystemLanguage::Unknown;
}

NetworkReachability Application::GetInternetReachability() { return S().reachability; }
// Holds until the next Start, which reads the setting again.
void Application::SetInternetReachability(NetworkReachability r) { S().reachability = r; }

void Application::OpenURL(const std::string& url) {
  // The request is recorded and logged, with nothing opened here; the list is emptied by the next
  // Start.
  S().openedUrls.push_back(url);
  Log::Info("OpenURL: " + url);
}

const std::vector<std::string>& Application::GetOpenedURLs() { return S().openedUrls; }
int Application::GetTargetFrameRate() { return S().targetFrameRate; }
// Stored for GetTargetFrameRate; RunFrame neither waits for it nor derives its step from it, as
// the step comes from frameTime.
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
double Application::GetFrameTime() { return S().frameTime; }
bool Application::GetIsPaused() { return S().paused; }
bool Application::GetIsFocused() { return S().focused; }

}  // namespace engine
