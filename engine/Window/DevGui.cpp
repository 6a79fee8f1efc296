/*
 * Runs an ImGui frame over the game's picture and shares input between the two. SDL events enter
 * through HandleEvent, which tells the caller whether ImGui claims them; Draw then builds a frame
 * from the recorded GUI commands and the log console and renders it. Button clicks go back to the
 * game through GUI::ClickNext. The GL context has to be current for Open, Draw and the destructor.
 */
#include "engine/Window/DevGui.h"

#include <imgui.h>

#include <algorithm>

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "engine/Core/Log.h"
#include "engine/Platform/GUI.h"
#include "engine/Window/Gl.h"
#include "engine/Window/GlContext.h"

namespace engine {

// Kept between frames because ImGui's widgets write straight into these fields while DrawConsole
// rebuilds the window each time.
struct DevGui::Console {
  ImGuiTextFilter filter;
  bool info = true, warning = true, error = true;
  bool follow = true;  // scrolled to the newest line
};

namespace {

ImU32 ToImColor(const Color& c) {
  auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

ImVec4 LineColour(LogType t) {
  switch (t) {
    case LogType::Warning: return {1.0f, 0.85f, 0.3f, 1.0f};
    case LogType::Error:
    case LogType::Exception:
    case LogType::Assert: return {1.0f, 0.4f, 0.4f, 1.0f};
    case LogType::Info: break;
  }
  return {0.85f, 0.85f, 0.85f, 1.0f};
}

}  // namespace

std::unique_ptr<DevGui> DevGui::Open(GlContext& context, std::string& error) {
  gl::ForeignAllocations foreign;
  std::unique_ptr<DevGui> gui(new DevGui());
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini in the working folder
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  if (!ImGui_ImplSDL2_InitForOpenGL(context.GetWindow(), context.GetNativeContext())) {
    error = "the ImGui SDL back end did not start";
    ImGui::DestroyContext();
    return nullptr;
  }
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    error = "the ImGui OpenGL back end did not start";
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    return nullptr;
  }
  // Set only after both back ends run: each failing path above undoes its own steps by hand, and
  // the destructor then does nothing instead of shutting ImGui down twice.
  gui->open_ = true;
  gui->console_ = std::make_unique<Console>();
  return gui;
}

DevGui::~DevGui() {
  if (!open_) return;
  gl::ForeignAllocations foreign;
  // Reverse order of Open. The OpenGL back end deletes its GL objects here, so the GlContext has
  // to outlive this object.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool DevGui::HandleEvent(const SDL_Event& e) {
  // ImGui gets the event even while hidden, so a key released in that time does not stay held in
  // its state.
  ImGui_ImplSDL2_ProcessEvent(&e);
  if (!visible_) return false;
  // The capture flags date from the last ImGui::NewFrame, so the answer follows the windows of the
  // previously drawn frame.
  const ImGuiIO& io = ImGui::GetIO();
  switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
    default: return false;
  }
}

void DevGui::Draw(int width, int height) {
  if (!visible_) return;
  gl::ForeignAllocations foreign;  // the font atlas is made on the first frame
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  DrawRecorded(width, height);
  DrawConsole();
  ImGui::Render();
  glViewport(0, 0, width, height);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// The game's recorded controls: rects are screen pixels from the top left, lines screen pixels
// from the bottom left; ImGui places things in window points from the top left.
void DevGui::DrawRecorded(int width, int height) {
  const ImGuiIO& io = ImGui::GetIO();
  // Framebuffer pixels per window point: at a scale of 2, a rect edge at pixel 200 lands on point
  // 100. A scale of zero counts as 1 to avoid dividing by it.
  const float sx = io.DisplayFramebufferScale.x > 0.0f ? io.DisplayFramebufferScale.x : 1.0f;
  const float sy = io.DisplayFramebufferScale.y > 0.0f ? io.DisplayFramebufferScale.y : 1.0f;
  (void)width;
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  const std::vector<GuiCommand> commands = GUI::Commands();
  int buttons = 0;
  for (const GuiCommand& c : commands) {
    const ImVec2 a(c.rect.xMin() / sx, c.rect.yMin() / sy), b(c.rect.xMax() / sx, c.rect.yMax() / sy);
    const float fontSize = c.fontSize > 0 ? static_cast<float>(c.fontSize) / sy : ImGui::GetFontSize();
    if (c.kind == "Label") {
      draw->AddText(nullptr, fontSize, a, ToImColor(c.color), c.text.c_str());
    } else if (c.kind == "Box" || c.kind == "TextField") {
      draw->AddRectFilled(a, b, IM_COL32(0, 0, 0, 140));
      draw->AddRect(a, b, IM_COL32(200, 200, 200, 200));
      draw->AddText(nullptr, fontSize, ImVec2(a.x + 4.0f, a.y + 2.0f), ToImColor(c.color), c.text.c_str());
    } else if (c.kind == "Line") {
      // For a line the rect holds a start point and an offset. With a drawable height of 600, y
      // 100, rect height 50 and scale 1, it runs from 500 to 450 below the top edge, so it rises
      // on screen.
      const float h = static_cast<float>(height);
      draw->AddLine(ImVec2(c.rect.x / sx, (h - c.rect.y) / sy),
                    ImVec2((c.rect.x + c.rect.width) / sx, (h - c.rect.y - c.rect.height) / sy), ToImColor(c.color),
                    1.5f);
    } else if (c.kind == "Button") {
      // Each button is a bare window of its own, so ImGui takes the mouse only over buttons.
      const std::string id = std::string("##devgui-button-").append(std::to_string(buttons++));
      ImGui::SetNextWindowPos(a);
      ImGui::SetNextWindowSize(ImVec2(b.x - a.x, b.y - a.y));
      ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
      ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
      const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav |
                                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoMove;
      if (ImGui::Begin(id.c_str(), nullptr, flags)) {
        // ImGui needs a non-empty label to make an ID; text after ## is not shown, so an untitled
        // button stays blank yet clickable.
        if (ImGui::Button(c.text.empty() ? "##empty" : c.text.c_str(), ImVec2(b.x - a.x, b.y - a.y)))
          GUI::ClickNext(c.text);
      }
      ImGui::End();
      ImGui::PopStyleVar(2);
    }
  }
}

void DevGui::DrawConsole() {
  Console& con = *console_;
  ImGui::SetNextWindowPos(ImVec2(10.0f, 10.0f), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(560.0f, 260.0f), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Console (F1)")) {
    con.filter.Draw("Filter", 200.0f);
    ImGui::SameLine();
    ImGui::Checkbox("info", &con.info);
    ImGui::SameLine();
    ImGui::Checkbox("warning", &con.warning);
    ImGui::SameLine();
    ImGui::Checkbox("error", &con.error);
    ImGui::Separator();
    ImGui::BeginChild("lines", ImVec2(0.0f, 0.0f), false, ImGuiWindowFlags_HorizontalScrollbar);
    for (const Log::Line& line : Log::Recent()) {
      // The error switch also covers Exception and Assert.
      const bool shown = line.type == LogType::Info ? con.info : line.type == LogType::Warning ? con.warning : con.error;
      if (!shown || !con.filter.PassFilter(line.text.c_str())) continue;
      ImGui::PushStyleColor(ImGuiCol_Text, LineColour(line.type));
      ImGui::TextUnformatted(line.text.c_str());
      ImGui::PopStyleColor();
    }
    // Stays at the newest line unless scrolled up.
    if (con.follow) ImGui::SetScrollHereY(1.0f);
    // Read before EndChild, while the child is still the current window. One pixel of slack counts
    // as the bottom: with a maximum of 400, 399 keeps following and 398 stops it until the user
    // scrolls back down.
    con.follow = ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 1.0f;
    ImGui::EndChild();
  }
  ImGui::End();
}

}  // namespace engine
