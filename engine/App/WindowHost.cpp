#include "engine/App/WindowHost.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "engine/Core/Log.h"

// Weak: present only in programs that link the window back end themselves (the tests).
extern "C" engine::WindowHost* boltmere_window_attach() __attribute__((weak));

namespace engine {

namespace {

using AttachFn = WindowHost* (*)();

// The folder of the running executable, with its trailing '/'.
std::string ExecutableFolder() {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  const std::string path(buf, static_cast<std::size_t>(n));
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

AttachFn LoadModule() {
  static AttachFn attach = nullptr;
  static bool tried = false;
  if (tried) return attach;
  tried = true;
  const std::string folder = ExecutableFolder();
  if (folder.empty()) {
    Log::Warning("window: the executable's folder is unknown, so the window module is not found; running headless");
    return nullptr;
  }
  const std::string path = folder + WindowHost::MODULE_FILE;
  // Kept loaded to the process's end: its code may still run in static destructors.
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* why = ::dlerror();
    Log::Warning("window: no window module (" + std::string(why ? why : path) + "); running headless");
    return nullptr;
  }
  attach = reinterpret_cast<AttachFn>(::dlsym(module, "boltmere_window_attach"));
  if (!attach) Log::Warning("window: " + path + " has no window entry point; running headless");
  return attach;
}

}  // namespace

std::unique_ptr<WindowHost> WindowHost::Attach() {
  AttachFn attach = &boltmere_window_attach ? &boltmere_window_attach : LoadModule();
  if (!attach) return nullptr;
  return std::unique_ptr<WindowHost>(attach());
}

}  // namespace engine
