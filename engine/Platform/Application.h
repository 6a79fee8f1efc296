#pragma once
// The running application: start-up and shutdown of the engine, the frame loop, hook
// points for the engine areas that run inside the frame, and the application facts
// (paths, version, platform) from the settings. One per process; a test makes a fresh one
// with Start/Shutdown.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Action.h"

namespace engine {

// Points in the frame where engine areas plug in (see engine/Platform/README.md for the
// full order). Each is a list of actions called in registration order.
enum class FrameHook {
  AsyncCompletion,  // step 1: finished loads complete, activated scenes enter
  PhysicsStep,      // step 3: once per fixed step, after FixedUpdate (contacts delivered inside)
  InputPoll,        // step 4: the input source is polled
  PointerEvents,    // step 4: the event system sends pointer events, after InputPoll
  Tweens,           // step 7
  Animation,        // step 8
  Render,           // step 10: after OnGUI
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

class Application {
 public:
  struct Options {
    std::string contentRoot;             // the content root (streaming assets); required
    std::string dataPath;                // persistent data folder; created when missing
    std::vector<std::string> overrides;  // "key=value" settings overrides
    std::optional<std::uint64_t> seed;   // fixes engine::Seed (else the "seed" setting, else clock)
    double frameTime = 1.0 / 60.0;       // fixed unscaled seconds per frame
    bool manualClock = false;            // wall clock starts at the Clock's set value and follows frames
  };

  // Loads settings, fixes seeds and resets time, scenes and queues. False (logged) when the
  // content root or the settings cannot be read; the engine is then not started.
  static bool Start(const Options& options);
  // Destroys every object (OnDisable/OnDestroy) and clears all engine state.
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

  static void AddHook(FrameHook hook, const Action<>& action);
  static void RemoveHook(FrameHook hook, const Action<>& action);
  // Runs the hook's actions; a throwing action is logged and the next one runs.
  static void RunHook(FrameHook hook);
  // Called after every Start (settings loaded, state fresh) and before every Shutdown
  // clears state, so areas can build and drop their own per-application state.
  static void AddStartedListener(const Action<>& action);
  static void AddShutdownListener(const Action<>& action);
  static void RemoveStartedListener(const Action<>& action);
  static void RemoveShutdownListener(const Action<>& action);
  // Called inside SetPaused, after every component's OnApplicationPause, so an area can
  // persist what the game wrote in its own pause handlers before the process is suspended.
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
