#include "engine/Window/GlContext.h"

#include <SDL2/SDL.h>

#include <fstream>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Window/Gl.h"
#include "engine/Window/GpuTextures.h"

namespace engine {

std::unique_ptr<GlContext> GlContext::Open(int width, int height, bool shown, const std::string& title,
                                           std::string& error) {
  gl::ForeignAllocations foreign;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (shown ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  std::unique_ptr<GlContext> c(new GlContext());
  c->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!c->window_) {
    error = std::string("no window: ") + SDL_GetError();
    return nullptr;
  }
  c->context_ = SDL_GL_CreateContext(c->window_);
  if (!c->context_) {
    error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
    return nullptr;  // the destructor closes the window
  }
  // A busy display server can leave a fresh context not yet current: GLEW then finds no
  // display to ask. Make it current again and retry a few times before giving up.
  glewExperimental = GL_TRUE;
  GLenum glew = GLEW_OK;
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (attempt > 0) SDL_Delay(20 * attempt);
    if (SDL_GL_MakeCurrent(c->window_, c->context_) != 0) {
      error = std::string("the OpenGL context cannot be made current: ") + SDL_GetError();
      continue;
    }
    glew = glewInit();
    if (glew == GLEW_OK) break;
    error = std::string("no GL entry points: ") + reinterpret_cast<const char*>(glewGetErrorString(glew)) +
            " (GLEW error " + std::to_string(glew) + ")";
  }
  if (glew != GLEW_OK || SDL_GL_GetCurrentContext() != c->context_) return nullptr;
  error.clear();
  glGetError();  // GLEW's probe of a core context leaves an error behind
  return c;
}

GlContext::~GlContext() {
  gl::ForeignAllocations foreign;
  if (context_) GpuTextures::Clear();  // its names mean nothing in the next context
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  // The video subsystem (the display connection and the GL driver it loaded) stays up until
  // the process ends: unloading the driver would leave its caches unattributable, and the
  // next context opens faster.
}

int GlContext::GetWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int GlContext::GetHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void GlContext::Swap() { SDL_GL_SwapWindow(window_); }

std::vector<std::uint8_t> GlContext::ReadPixels() const {
  const int w = GetWidth(), h = GetHeight();
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL reads bottom row first; flip to top first.
  std::vector<std::uint8_t> out(rows.size());
  const std::size_t stride = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h; ++y) {
    std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(stride * (h - 1 - y)), stride,
                out.begin() + static_cast<std::ptrdiff_t>(stride * y));
  }
  return out;
}

bool GlContext::WriteScreenshot(const std::string& path) const {
  const int w = GetWidth(), h = GetHeight();
  const std::vector<std::uint8_t> px = ReadPixels();
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << w << " " << h << "\n255\n";
  for (std::size_t i = 0; i < px.size(); i += 4) out.write(reinterpret_cast<const char*>(&px[i]), 3);
  if (!out) {
    Log::Error("window: cannot write the screenshot " + path);
    return false;
  }
  return true;
}

}  // namespace engine
