#pragma once
// The running application: start-up and shutdown of a run, the frame loop, hook points
// where the engine areas' steps run inside the frame (installed from one ordered table,
// engine/App/EngineAreas.cpp), and the application facts (paths, version, platform)
// from the settings. One run at a time per process; a test makes a fresh one with
// Start/Shutdown.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Action.h"

namespace engine {

// Points in the frame where engine areas plug in (see engine/App/README.md for the
// full order). At each, the engine areas' steps run in table order, then the actions added
// with AddHook in registration order.
enum class FrameHook {
  AsyncCompletion,  // step 1: finished loads complete, activated scenes enter
  PhysicsStep,      // step 3: once per fixed step, after FixedUpdate (contacts delivered inside)
  InputPoll,        // step 4: the input source is polled
  PointerEvents,    // step 4: the event system sends pointer events, after InputPoll
  Tweens,           // step 7
  Animation,        // step 8
  Render,           // step 10: after OnGUI
  FrameEnd,         // step 13: after the destroy sweep, the frame's last step
  Count
};

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, WindowsPlayer, OSXPlayer };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
enum class SystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Unknown
};

// One of the host's parts of a run: `start` when the run starts, `stop` when it ends.
struct RunPart {
  std::string name;
  Action<> start;
  Action<> stop;
};

class Application {
 public:
  struct Options {
    std::string contentRoot;             // the content root (streaming assets); required
    std::string dataPath;                // persistent data folder; created when missing
    std::vector<std::string> overrides;  // "key=value" settings overrides
    std::optional<std::uint64_t> seed;   // fixes engine::Seed (else the "seed" setting, else clock)
    double frameTime = 1.0 / 60.0;       // fixed unscaled seconds per frame
    bool manualClock = false;            // wall clock starts at the Clock's set value and follows frames
    // The host's parts of the run (the game's services), started in order after the engine
    // areas and stopped in reverse before them.
    std::vector<RunPart> parts;
  };

  // Starts a run: loads settings, seeds the run's generators in a fixed order, resets time
  // and object ids, starts the engine areas in table order, then the host's parts. False
  // (logged) when the content root or the settings cannot be read; nothing is started then.
  static bool Start(const Options& options);
  // Ends the run: the host's parts stop (reverse order), the engine areas stop (reverse
  // table order), every object is destroyed (OnDisable/OnDestroy), then the run's services
  // (engine::Run) are destroyed newest first.
  static void Shutdown();
  static bool IsStarted();

  // One frame, steps 1-12.
  static void RunFrame();
  // Runs frames until Quit or `maxFrames` (<= 0: no limit); returns the frames run. Sends
  // OnApplicationQuit to every component when quitting.
  static std::int64_t Run(std::int64_t maxFrames);
  static void Quit();
  static bool IsQuitRequested();
  // Sends OnApplicationQuit to every live component (once).
  static void SendQuit();

  // Pause/focus changes as the platform would report them.
  static void SetPaused(bool paused);
  static void SetFocused(bool focused);

  // Extra actions at a hook point, after the engine areas' steps (tests, tools). They stay
  // until removed.
  static void AddHook(FrameHook hook, const Action<>& action);
  static void RemoveHook(FrameHook hook, const Action<>& action);
  // Runs the hook point: the areas' steps, then the added actions; a throwing one is logged
  // and the next one runs.
  static void RunHook(FrameHook hook);
  // Called after every Start (areas and parts started) and first in every Shutdown. Engine
  // areas do not use these: they are started and stopped from the area table.
  static void AddStartedListener(const Action<>& action);
  static void AddShutdownListener(const Action<>& action);
  static void RemoveStartedListener(const Action<>& action);
  static void RemoveShutdownListener(const Action<>& action);
  // Called inside SetPaused, after every component's OnApplicationPause and the engine areas'
  // pause steps (which persist what the game wrote in its pause handlers).
  static void AddPauseListener(const Action<bool>& action);
  static void RemovePauseListener(const Action<bool>& action);

  // --- facts ---------------------------------------------------------------------------
  static const std::string& GetPersistentDataPath();
  static const std::string& GetStreamingAssetsPath();  // the content root
  static const std::string& GetContentRoot() { return GetStreamingAssetsPath(); }
  static const std::string& GetTemporaryCachePath();  // <data>/cache
  static const std::string& GetDataPath();            // the content root
  static std::string GetVersion();
  static std::string GetIdentifier();
  static std::string GetProductName();
  static std::string GetCompanyName();
  static RuntimePlatform GetPlatform();
  static bool GetIsEditor() { return false; }
  static bool GetIsMobilePlatform();
  static SystemLanguage GetSystemLanguage();
  static NetworkReachability GetInternetReachability();
  static void SetInternetReachability(NetworkReachability r);
  // Recorded and logged; nothing is opened headless.
  static void OpenURL(const std::string& url);
  static const std::vector<std::string>& GetOpenedURLs();
  static int GetTargetFrameRate();
  static void SetTargetFrameRate(int fps);
  static double GetFrameTime();
  static bool GetIsPaused();
  static bool GetIsFocused();
};

}  // namespace engine
