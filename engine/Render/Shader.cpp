/*
 * Hands out one Shader per name from a map that owns them, and hashes property names to ids.
 */
#include "engine/Render/Shader.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

namespace {
std::map<std::string, std::unique_ptr<Shader>, std::less<>>& Shaders() {
  static std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
  return shaders;
}
}  // namespace

Shader* Shader::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  auto& all = Shaders();
  auto it = all.find(name);
  if (it != all.end()) return it->second.get();
  auto s = std::make_unique<Shader>();
  s->SetName(std::string(name));
  // A case-sensitive match anywhere in the name is enough to move the shader to the later queue.
  if (name.find("Transparent") != std::string_view::npos ||
      name.find("Particles") != std::string_view::npos || name.find("Sprites") != std::string_view::npos ||
      name.find("UI/") != std::string_view::npos) {
    s->renderQueue = 3000;
  }
  Shader* raw = s.get();
  all.emplace(std::string(name), std::move(s));
  return raw;
}

// Destroys the shaders, so raw pointers returned by Find must not be used afterwards.
void Shader::Reset() { Shaders().clear(); }

int Shader::PropertyToID(std::string_view name) {
  // FNV-1a: stable across runs, so ids can be stored.
  std::uint32_t h = 2166136261u;
  // unsigned char keeps bytes above 127 from being sign-extended into the upper bits. The product
  // wraps modulo 2^32, and the id can come out negative.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

}  // namespace engine
