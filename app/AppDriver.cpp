#include "app/AppDriver.h"

#include <csignal>
#include <filesystem>
#include <ostream>

#include <unistd.h>

#include "app/AutoPlayer.h"
#include "app/Gallery.h"
#include "app/RunState.h"
#include "app/MouseRelay.h"
#include "app/WindowProbe.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/App/Application.h"
#include "engine/Core/Scene.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Core/SceneRegistry.h"
#include "engine/App/WindowHost.h"
#include "game/GameRun.h"
#include "game/core/Startup/Global.h"

namespace boltmere {

const char* VersionText();

namespace {
namespace fs = std::filesystem;

std::string DefaultContentRoot(const std::string& executablePath) {
  std::error_code ec;
  fs::path exe = fs::weakly_canonical(fs::path(executablePath), ec);
  if (ec || exe.empty()) exe = fs::path(executablePath);
  return (exe.parent_path() / "content").string();
}

// Loads the first scene from the content root; a missing or broken file is logged by the
// scene manager.
bool LoadFirstScene(const std::string& name) { return engine::SceneManager::LoadScene(name) != nullptr; }

// The window's last frame as a PPM, with the probe points a test checks its pixels at.
void WriteScreenshot(engine::WindowHost* window, const std::string& path, std::int64_t frame, std::ostream& out) {
  if (!window) {
    engine::Log::Warning("window: no window; the screenshot " + path + " is not written");
    return;
  }
  if (!window->WriteScreenshot(path)) return;
  out << "window: screenshot " << path << " " << window->GetWidth() << "x" << window->GetHeight() << " at frame "
      << frame << "\n";
  PrintWindowProbes(out);
}

}  // namespace

int AppDriver::Main(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CommandLine cl;
  std::string error = CommandLine::Parse(argc, argv, cl);
  if (!error.empty()) {
    err << "boltmere: " << error << "\n" << CommandLine::Usage();
    return 2;
  }
  if (cl.help) {
    out << CommandLine::Usage();
    return 0;
  }
  return Run(cl, argc > 0 ? argv[0] : "boltmere", out, err);
}

int AppDriver::Run(const CommandLine& cl, const std::string& executablePath, std::ostream& out,
                   std::ostream& err) {
  if (!cl.logLevel.empty()) {
    engine::LogType level = engine::LogType::Info;
    bool none = false;
    engine::Log::ParseLevel(cl.logLevel, level, none);
    engine::Log::SetSilent(none);
    if (!none) engine::Log::SetMinimumLevel(level);
  }
  engine::Application::Options o;
  o.contentRoot = cl.contentRoot.empty() ? DefaultContentRoot(executablePath) : cl.contentRoot;
  o.dataPath = cl.dataPath;
  o.overrides = cl.overrides;
  o.seed = cl.seed;
  o.parts = GameRun::Parts();
  if (!engine::Application::Start(o)) {
    err << "boltmere: start-up failed (content root '" << o.contentRoot << "')\n";
    return 1;
  }
  // The window, when asked for, shows the run from its first scene on (null: headless).
  std::unique_ptr<engine::WindowHost> window = cl.window ? engine::WindowHost::Attach() : nullptr;
  engine::Log::Info(std::string("Boltmere ") + VersionText() + " (content " +
                    engine::Application::GetVersion() + ") on " +
                    engine::Application::GetStreamingAssetsPath());
  if (!LoadFirstScene("Splash")) {
    err << "boltmere: the scene \"Splash\" could not be loaded\n";
    window.reset();
    engine::Application::Shutdown();
    return 1;
  }
  engine::Log::Info("scene \"Splash\" loaded");
  // The autoplayer ends a run of levels itself (and stops it when a wait runs out).
  const std::int64_t limit = cl.frames >= 0 ? cl.frames : cl.levels != 0 ? 0 : DEFAULT_FRAME_LIMIT;
  AutoPlayer player(out, cl.levels, cl.firstLevel);
  player.SetAimError(cl.aimError);
  // Played by hand unless the autoplayer plays levels: then the window only shows, or, with
  // --mouse, the autoplayer's hand is on the window's mouse.
  std::unique_ptr<MouseRelay> relay;
  if (window && (cl.levels == 0 || cl.mouse)) window->UseWindowInput();
  if (window && cl.levels != 0 && cl.mouse) {
    relay = std::make_unique<MouseRelay>(player.Source(), *window);
    player.SetWholePixels(true);
  } else if (cl.mouse) {
    engine::Log::Warning("--mouse needs --window and --levels; the autoplayer plays by touches");
  }
  std::unique_ptr<Gallery> gallery;
  if (!cl.gallery.empty()) {
    if (window) {
      gallery = std::make_unique<Gallery>(out, cl.gallery, *window, player);
      Gallery::Start(player);
    }
    else
      engine::Log::Warning("window: no window; the gallery " + cl.gallery + " is not written");
  }
  std::int64_t frames = 0, settlementFrames = 0;
  bool settlementPassed = false;
  while (!engine::Application::IsQuitRequested() && (limit <= 0 || frames < limit)) {
    engine::Application::RunFrame();
    ++frames;
    // While the gallery holds a screen until it has settled, the autoplayer waits.
    if (gallery) gallery->AfterFrame();
    if (!gallery || !gallery->Holding()) player.AfterFrame();
    if (relay) relay->Forward(engine::Time::GetUnscaledTimeAsDouble());
    // Frames into the first settlement (once it is over, the run is not killed).
    if (cl.killInSettlement > 0 && !settlementPassed) {
      if (player.InSettlement()) {
        ++settlementFrames;
      } else if (settlementFrames > 0) {
        settlementPassed = true;
      }
    }
    if (frames == cl.killAtFrame || (cl.killInSettlement > 0 && settlementFrames == cl.killInSettlement)) {
      out << "boltmere: killed after frame " << frames << "\n";
      out.flush();
      ::kill(::getpid(), SIGKILL);
    }
  }
  const bool failed = Global::startupFailed();
  if (!cl.screenshot.empty()) WriteScreenshot(window.get(), cl.screenshot, frames, out);
  engine::Application::SendQuit();
  out << "boltmere: ran " << frames << " frames"
      << (engine::Application::IsQuitRequested() ? " (quit)" : " (frame limit)") << "\n";
  if (failed) err << "boltmere: start-up failed: the packaged data could not be installed or read\n";
  const bool unplayed = !failed && cl.levels != 0 && !player.Finished();
  if (unplayed && !player.Failed()) out << "autoplayer: stopped by the frame limit, " << player.Where() << "\n";
  const std::string dataPath = engine::Application::GetPersistentDataPath();
  if (gallery) out << "gallery: " << gallery->Kept() << " screens kept in " << cl.gallery << "\n";
  gallery.reset();
  if (window) out << window->FiguresLine() << "\n";
  window.reset();
  engine::Application::Shutdown();
  // Last: the saved progress the run leaves (the same seed, the same hash).
  if (cl.levels != 0 && !failed && !dataPath.empty()) {
    const SavedProgress saved = ReadSavedProgress(dataPath);
    int owned = 0;
    for (const auto& [id, own] : saved.Weapons()) owned += own;
    out << "autoplayer: state hash " << StateHash(saved) << " (saved state: highest level " << saved.MaxLevel() << ", "
        << saved.Medals().size() << " medals, " << saved.Coins() << " coins, " << owned << " weapons owned)\n";
  }
  return failed ? 1 : unplayed ? 3 : 0;
}

}  // namespace boltmere
