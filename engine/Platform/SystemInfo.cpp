/*
 * Answers questions about the device by reading "systemInfo" settings, each with a built-in
 * fallback. Nothing is cached, so a change made through Settings shows at the next call. The
 * graphics interface is the one value that is translated, from its name to an enum.
 */
#include "engine/Platform/SystemInfo.h"

#include "engine/Core/Log.h"
#include "engine/Platform/Settings.h"

namespace engine {

std::string SystemInfo::GetDeviceModel() {
  return Settings::GetString("systemInfo.deviceModel", "Boltmere Phone 1");
}
std::string SystemInfo::GetDeviceName() {
  return Settings::GetString("systemInfo.deviceName", "boltmere-phone");
}
std::string SystemInfo::GetOperatingSystem() {
  return Settings::GetString("systemInfo.operatingSystem", "Android OS 11 / API-30");
}

GraphicsDeviceType SystemInfo::ParseGraphicsDeviceType(const std::string& name) {
  struct Row {
    const char* name;
    GraphicsDeviceType type;
  } rows[] = {{"Null", GraphicsDeviceType::Null},
              {"OpenGLES2", GraphicsDeviceType::OpenGLES2},
              {"OpenGLES3", GraphicsDeviceType::OpenGLES3},
              {"Metal", GraphicsDeviceType::Metal},
              {"Vulkan", GraphicsDeviceType::Vulkan},
              {"Direct3D11", GraphicsDeviceType::Direct3D11},
              {"Direct3D12", GraphicsDeviceType::Direct3D12},
              {"OpenGLCore", GraphicsDeviceType::OpenGLCore}};
  // The comparison is exact and case-sensitive, so "opengles3" falls through to Null.
  for (const Row& r : rows) {
    if (name == r.name) return r.type;
  }
  return GraphicsDeviceType::Null;
}

GraphicsDeviceType SystemInfo::GetGraphicsDeviceType() {
  std::string name = Settings::GetString("systemInfo.graphicsDeviceType", "OpenGLES3");
  GraphicsDeviceType t = ParseGraphicsDeviceType(name);
  // Null is both a valid choice and the result for an unknown name, so the text itself decides
  // whether to warn. The warning repeats on each call while the setting stays wrong.
  if (t == GraphicsDeviceType::Null && name != "Null") {
    Log::Warning("systemInfo.graphicsDeviceType \"" + name + "\" is not a graphics interface; using Null");
  }
  return t;
}

std::string SystemInfo::GetGraphicsDeviceName() {
  return Settings::GetString("systemInfo.graphicsDeviceName", "Boltmere GPU");
}
// These go through GetInt, so a value of the wrong kind is reported there and the default shown
// here is used.
int SystemInfo::GetGraphicsMemorySize() { return Settings::GetInt("systemInfo.graphicsMemorySize", 2048); }
int SystemInfo::GetProcessorFrequency() { return Settings::GetInt("systemInfo.processorFrequency", 2000); }
int SystemInfo::GetProcessorCount() { return Settings::GetInt("systemInfo.processorCount", 8); }
int SystemInfo::GetSystemMemorySize() { return Settings::GetInt("systemInfo.systemMemorySize", 4096); }

}  // namespace engine
