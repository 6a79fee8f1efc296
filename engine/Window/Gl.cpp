#include "engine/Window/Gl.h"

#include <glm/gtc/matrix_transform.hpp>
#include <mutex>
#include <set>

#include "engine/Core/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define BOLTMERE_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define BOLTMERE_LSAN 1
#endif
#endif

#ifdef BOLTMERE_LSAN
// The GL driver keeps thread-local storage in its worker threads; the leak checker's walk of
// such storage crashes its tracer at exit, so sanitizer builds leave it out of the walk (what
// only that storage holds belongs to the libraries suppressed below).
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

// The display and GL libraries keep allocations for the life of the process (loaded once,
// never unloaded: see GlContext); the leak checker of sanitizer builds is told so.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libX11.so\nleak:libGLX_mesa.so\nleak:swrast_dri.so\nleak:libLLVM\n"
         "leak:libSDL2\nleak:libfontconfig.so\nleak:libfreetype.so\n";
}
#endif

namespace engine::gl {

namespace {

GLuint Compile(GLenum stage, const char* source, std::string& error) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  char log[2048] = {0};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
  ForeignAllocations foreign;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return program;
  char log[2048] = {0};
  glGetProgramInfoLog(program, sizeof log, nullptr, log);
  error = std::string("link: ") + log;
  glDeleteProgram(program);
  return 0;
}

bool CheckErrors(const char* where) {
  static std::mutex mutex;
  static std::set<std::string> reported;
  bool clean = true;
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    clean = false;
    std::lock_guard lock(mutex);
    if (reported.insert(where).second) Log::Warning("window: GL error 0x" + [e] {
      char b[16];
      std::snprintf(b, sizeof b, "%04x", e);
      return std::string(b);
    }() + " at " + where);
  }
  return clean;
}

ForeignAllocations::ForeignAllocations() {
#ifdef BOLTMERE_LSAN
  __lsan_disable();
#endif
}

ForeignAllocations::~ForeignAllocations() {
#ifdef BOLTMERE_LSAN
  __lsan_enable();
#endif
}

glm::mat4 PixelProjection(int width, int height) {
  return glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
}

}  // namespace engine::gl
