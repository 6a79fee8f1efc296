#pragma once
// A shader by name. Headless there is nothing to compile, so every name is a shader: Find
// returns the one instance for a name (made on first use) and null only for an empty name.
// Shaders live for the whole run.
#include <string>
#include <string_view>

#include "engine/Core/Object.h"

namespace engine {

class Shader : public Object {
 public:
  static Shader* Find(std::string_view name);
  // Forgets every shader (application shutdown).
  static void Reset();

  bool isSupported = true;
  int renderQueue = 2000;  // Geometry; names with "Transparent" or "Particles" default to 3000

  static int PropertyToID(std::string_view name);
};

}  // namespace engine
