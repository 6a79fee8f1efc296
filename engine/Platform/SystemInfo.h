#pragma once
// Facts about the device, from the settings ("systemInfo.*"; defaults describe a mid-range
// Android phone): model, graphics interface and memory, processor clock and count, memory,
// operating system.
#include <string>

namespace engine {

enum class GraphicsDeviceType {
  Null,
  OpenGLES2,
  OpenGLES3,
  Metal,
  Vulkan,
  Direct3D11,
  Direct3D12,
  OpenGLCore
};

class SystemInfo {
 public:
  static std::string GetDeviceModel();                // "systemInfo.deviceModel"
  static std::string GetDeviceName();                 // "systemInfo.deviceName"
  static std::string GetOperatingSystem();            // "systemInfo.operatingSystem"
  static GraphicsDeviceType GetGraphicsDeviceType();  // "systemInfo.graphicsDeviceType" by name
  static std::string GetGraphicsDeviceName();
  static int GetGraphicsMemorySize();  // MB, "systemInfo.graphicsMemorySize"
  static int GetProcessorFrequency();  // MHz, "systemInfo.processorFrequency"
  static int GetProcessorCount();
  static int GetSystemMemorySize();  // MB
  // Parses a type name ("OpenGLES3"); Null for an unknown one.
  static GraphicsDeviceType ParseGraphicsDeviceType(const std::string& name);
};

}  // namespace engine
