/*
 * Ties a GL context, the scene and UI renderers, audio and input into one object driven by two
 * Application hooks. Attach builds the parts in dependency order and registers the hooks last, so
 * an early failure leaves no hook behind. The pump hook feeds SDL events to the developer GUI and
 * the input object; the Render hook draws, swaps, mixes audio, adds to the figures and paces.
 * Screenshots share the drawing path but leave the figures alone.
 */
#include "engine/Window/WindowBackEnd.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/Core/Log.h"
#include "engine/Input/Input.h"
#include "engine/Input/Screen.h"
#include "engine/App/Application.h"
#include "engine/Platform/Settings.h"
#include "engine/Window/AudioOutput.h"
#include "engine/Window/DevGui.h"
#include "engine/Window/Gl.h"
#include "engine/Window/GlContext.h"
#include "engine/Window/GpuTextures.h"
#include "engine/Window/SceneRenderer.h"
#include "engine/Window/UiRenderer.h"
#include "engine/Window/WindowInput.h"

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Without a display server SDL falls back on its offscreen or dummy video drivers, which show
// nothing: those count as no display unless asked for by name (SDL_VIDEODRIVER).
bool FindDisplay(std::string& error) {
  if (std::getenv("SDL_VIDEODRIVER")) return true;
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  gl::ForeignAllocations foreign;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  // Copied into a string because the name belongs to SDL and the subsystem is shut down before the
  // comparison.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (driver == "offscreen" || driver == "dummy") {
    error = "SDL found only its " + driver + " video driver";
    return false;
  }
  return true;
}

double MsSince(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}
}  // namespace

struct WindowBackEnd::Impl {
  std::unique_ptr<SceneRenderer> scene;
  std::unique_ptr<UiRenderer> ui;
  std::unique_ptr<AudioOutput> audio;
  std::unique_ptr<DevGui> devGui;
  Action<> pump, render;
  bool ownsInput = false;
  bool unpaced = false;
  bool drawing = false;             // the first frame has begun
  bool frameDrawing = true;         // off: only screenshots draw
  Clock::time_point first, deadline;
};

WindowBackEnd::WindowBackEnd() : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<WindowBackEnd> WindowBackEnd::Attach() {
  const int width = Settings::GetInt("window.width", kDefaultWidth);
  const int height = Settings::GetInt("window.height", kDefaultHeight);
  std::string error;
  if (!FindDisplay(error)) {
    Log::Warning("window: no display (" + error + "); running headless");
    return nullptr;
  }
  // Each size falls back on its own: a width of 0 with a height of 600 opens 1280 x 600.
  std::unique_ptr<GlContext> context = GlContext::Open(width > 0 ? width : kDefaultWidth,
                                                       height > 0 ? height : kDefaultHeight, true, "Boltmere", error);
  if (!context) {
    Log::Warning("window: no display (" + error + "); running headless");
    return nullptr;
  }
  std::unique_ptr<WindowBackEnd> w(new WindowBackEnd());
  w->context_ = std::move(context);
  Impl& d = *w->impl_;
  {
    gl::ForeignAllocations foreign;
    SDL_GL_SetSwapInterval(0);  // frames are paced to the frame time here, not to the display
    d.scene = std::make_unique<SceneRenderer>();
    d.ui = std::make_unique<UiRenderer>();
    std::string why;
    if (!d.scene->Init(why)) {
      error = "the scene renderer did not start: " + why;
    } else if (!d.ui->Init(Settings::GetString("window.font", kDefaultFont), why)) {
      error = "the UI renderer did not start: " + why;
    }
  }
  if (!error.empty()) {
    Log::Warning("window: no display (" + error + "); running headless");
    return nullptr;  // the destructor closes what was opened
  }
  w->input_ = std::make_shared<WindowInput>();
  const float sensitivity = Settings::GetFloat("window.mouseSensitivity", WindowInput::DEFAULT_MOUSE_SENSITIVITY);
  if (sensitivity >= 0.0f) {
    w->input_->SetMouseSensitivity(sensitivity);
  } else {
    Log::Warning("window: window.mouseSensitivity " + std::to_string(sensitivity) + " is below 0; using " +
                 std::to_string(WindowInput::DEFAULT_MOUSE_SENSITIVITY));
  }
  // Needs both context_ and input_, so it comes after they are set; it gives the input and Screen
  // their first sizes before any hooked frame runs.
  w->Resized();
  if (Settings::GetBool("developer.enabled", false)) {
    d.devGui = DevGui::Open(*w->context_, error);
    if (!d.devGui) Log::Warning("window: no developer GUI (" + error + ")");
  }
  d.audio = AudioOutput::Open(error);
  if (!d.audio) Log::Warning("window: no audio device (" + error + "); the window runs silent");
  d.unpaced = Settings::GetBool("window.unpaced", false);
  // The actions hold a raw pointer, which stays good when the unique_ptr is moved or released; the
  // destructor must remove them before the object goes.
  d.pump = Action<>(w.get(), &WindowBackEnd::PumpEvents);
  d.render = Action<>(w.get(), &WindowBackEnd::Render);
  Application::AddHook(FrameHook::AsyncCompletion, d.pump);
  Application::AddHook(FrameHook::Render, d.render);
  Log::Info(std::string("window: ").append(std::to_string(w->GetWidth())).append("x").append(
      std::to_string(w->GetHeight())).append(d.unpaced ? " drawable, unpaced" : " drawable"));
  return w;
}

// Also runs for a half-built object when Attach gives up, so each step copes with parts never
// made.
WindowBackEnd::~WindowBackEnd() {
  Impl& d = *impl_;
  // Hooks go first so that no frame can call into an object being taken apart.
  if (d.pump) Application::RemoveHook(FrameHook::AsyncCompletion, d.pump);
  if (d.render) Application::RemoveHook(FrameHook::Render, d.render);
  // A source set by someone else since then is left in place.
  if (d.ownsInput && Input::GetSource() == input_) Input::SetSource(nullptr);
  gl::ForeignAllocations foreign;
  // GL objects go while the context is still current.
  d.devGui.reset();
  d.ui.reset();
  d.scene.reset();
  if (context_) GpuTextures::Clear();
  d.audio.reset();
  context_.reset();
}

void WindowBackEnd::UseWindowInput() {
  Input::SetSource(input_);
  impl_->ownsInput = true;
}

int WindowBackEnd::GetWidth() const { return context_->GetWidth(); }
int WindowBackEnd::GetHeight() const { return context_->GetHeight(); }

// SDL gives the window size in points while GL draws in pixels, and the two can differ on
// high-density displays. Mouse events come in points, so the input needs both sizes.
void WindowBackEnd::Resized() {
  const int w = context_->GetWidth(), h = context_->GetHeight();
  int pw = 0, ph = 0;
  SDL_GetWindowSize(context_->GetWindow(), &pw, &ph);
  input_->SetViewSize(pw, ph, w, h);
  Screen::SetResolution(w, h);
}

// Reverses the mapping of WindowInput::ToScreen: pixels become points and the origin moves from
// bottom left to top left. With a 640 x 360 window and a 1280 x 720 drawable, (20, 679) gives x =
// 20 * 0.5 = 10 and y = (719 - 679) * 0.5 = 20. The event is queued, so it reaches the game
// through PumpEvents like a real one.
bool WindowBackEnd::PushMouseEvent(MouseEvent kind, float screenX, float screenY) {
  SDL_Window* window = context_->GetWindow();
  int pw = 0, ph = 0;
  SDL_GetWindowSize(window, &pw, &ph);
  const int w = GetWidth(), h = GetHeight();
  const float sx = w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
  const float sy = h > 0 ? static_cast<float>(ph) / static_cast<float>(h) : 1.0f;
  const int x = static_cast<int>(std::lround(screenX * sx));
  const int y = static_cast<int>(std::lround((static_cast<float>(h - 1) - screenY) * sy));
  SDL_Event e{};
  if (kind == MouseEvent::Motion) {
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window);
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.type = kind == MouseEvent::LeftDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = kind == MouseEvent::LeftDown ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  }
  gl::ForeignAllocations foreign;
  if (SDL_PushEvent(&e) < 0) {
    Log::Warning(std::string("window: a mouse event could not be queued: ") + SDL_GetError());
    return false;
  }
  return true;
}

void WindowBackEnd::PumpEvents() {
  Impl& d = *impl_;
  gl::ForeignAllocations foreign;  // SDL's event queue and the display connection
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // A `continue` in this switch moves on to the next event and keeps this one from both the
    // developer GUI and the game; a `break` goes on to the hand-over below.
    switch (e.type) {
      case SDL_QUIT:
        Application::Quit();
        continue;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) Application::Quit();
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) Resized();
        // Key releases made while another window has the focus do not arrive here, so held keys
        // would stick.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_->ReleaseAll();
        break;
      case SDL_KEYDOWN:
        // Without a developer GUI F1 is handled like other keys. With one, its repeats are
        // swallowed too, so holding F1 toggles once.
        if (d.devGui && e.key.keysym.sym == SDLK_F1) {
          if (!e.key.repeat) d.devGui->SetVisible(!d.devGui->IsVisible());
          continue;
        }
        break;
      default:
        break;
    }
    const bool taken = d.devGui && d.devGui->HandleEvent(e);
    // A release always reaches the game, so a press it saw never stays held.
    if (!taken || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_KEYUP) input_->HandleEvent(e);
  }
}

// Shared by Render and WriteScreenshot, and leaves the swap to the caller. Both times are in
// milliseconds; the developer GUI is in neither.
void WindowBackEnd::Draw(double& sceneMs, double& uiMs) {
  Impl& d = *impl_;
  const int w = GetWidth(), h = GetHeight();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClearDepth(1.0);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  // Each part is waited for, so the times are the drawing's and not only the commands'.
  Clock::time_point t = Clock::now();
  d.scene->Draw(w, h);
  glFinish();
  sceneMs = MsSince(t);
  t = Clock::now();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  d.ui->Draw(w, h);
  glFinish();
  uiMs = MsSince(t);
  if (d.devGui) d.devGui->Draw(w, h);
  gl::CheckErrors("window frame");
}

void WindowBackEnd::SetFrameDrawing(bool on) { impl_->frameDrawing = on; }

// With frame drawing off this returns before the swap, the audio, the figures and the pacing, so
// such frames are not held to the frame time.
void WindowBackEnd::Render() {
  Impl& d = *impl_;
  if (!d.frameDrawing) return;
  const Clock::time_point start = Clock::now();
  if (!d.drawing) {
    d.drawing = true;
    d.first = start;
    d.deadline = start;
  }
  double sceneMs = 0.0, uiMs = 0.0;
  Draw(sceneMs, uiMs);
  context_->Swap();
  if (d.audio) d.audio->MixFrame(Application::GetFrameTime());
  figures_.frames += 1;
  figures_.sceneMs += sceneMs;
  figures_.uiMs += uiMs;
  // Taken before Pace, so the waiting is left out but the swap and the audio mix count; `seconds`
  // below includes the wait.
  figures_.totalMs += MsSince(start);
  Pace();
  figures_.seconds = std::chrono::duration<double>(Clock::now() - d.first).count();
}

// Waits until the frame's time is up; a frame that ran late moves the schedule on instead of
// hurrying the next ones.
void WindowBackEnd::Pace() {
  Impl& d = *impl_;
  if (d.unpaced) return;
  const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Application::GetFrameTime()));
  // Adding to the old deadline rather than to the present time keeps small sleep errors from
  // piling up. At 20 ms a frame from 0, work done at 8 sleeps until 20; if the next is done at 47,
  // past its deadline of 40, the deadline becomes 47 and the one after it 67.
  d.deadline += frame;
  const Clock::time_point now = Clock::now();
  if (d.deadline < now) {
    d.deadline = now;
    return;
  }
  std::this_thread::sleep_until(d.deadline);
}

// No swap follows, so the picture is read from what was just drawn, and the times are dropped so
// the figures count frames alone.
bool WindowBackEnd::WriteScreenshot(const std::string& path) {
  double sceneMs = 0.0, uiMs = 0.0;
  Draw(sceneMs, uiMs);
  return context_->WriteScreenshot(path);
}

std::string WindowBackEnd::FiguresLine() const {
  const Figures& f = figures_;
  // With no frames the divisor is 1, so the means print as 0. For example, 120 frames in 2 seconds
  // with 360 ms of scene time give 60.0 frames per second and 3.00 ms.
  const double n = f.frames > 0 ? static_cast<double>(f.frames) : 1.0;
  char line[256];
  std::snprintf(line, sizeof line,
                "window: %lld frames drawn, %.1f frames per second; mean draw time per frame: scene %.2f ms, UI "
                "%.2f ms, total %.2f ms",
                static_cast<long long>(f.frames), f.seconds > 0.0 ? static_cast<double>(f.frames) / f.seconds : 0.0,
                f.sceneMs / n, f.uiMs / n, f.totalMs / n);
  return line;
}

}  // namespace engine

// The module's entry point (engine/App/WindowHost.h): the window, or null when there is none.
extern "C" engine::WindowHost* boltmere_window_attach() { return engine::WindowBackEnd::Attach().release(); }
