#pragma once
// A material: a shader and named properties (colours, floats, vectors, textures with offset
// and scale), enabled keywords and a render queue. Plain state a render back end would read.
// Shared materials come from content (".material.json"); a renderer's own copies are made on
// first access to its `materials` and named after the original + " (Instance)".
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Core/Object.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Shader.h"
#include "engine/Render/Texture.h"

namespace engine {

class Material : public Object {
 public:
  Material();
  explicit Material(Shader* shader);
  // A material from its content form (".material.json"); null with `error`.
  static std::unique_ptr<Material> Parse(const std::string& text, std::string& error);
  // A copy of every property, keyword and the queue; the copy's name is the source's.
  static std::unique_ptr<Material> Copy(const Material& source);
  // Takes every property of `source` (the name stays).
  void CopyPropertiesFromMaterial(const Material& source);

  Shader* GetShader() const { return shader_.Get(); }
  void SetShader(Shader* shader);

  // "_Color", "_MainTex" and its offset/scale.
  Color GetColor() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  Texture* GetMainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(Texture* t) { SetTexture("_MainTex", t); }
  glm::vec2 GetMainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(glm::vec2 o) { SetTextureOffset("_MainTex", o); }
  glm::vec2 GetMainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetMainTextureScale(glm::vec2 s) { SetTextureScale("_MainTex", s); }

  // Missing properties read as white, 0, the zero vector, null, offset 0 and scale 1.
  Color GetColor(const std::string& name) const;
  void SetColor(const std::string& name, const Color& c);
  float GetFloat(const std::string& name) const;
  void SetFloat(const std::string& name, float v);
  int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
  void SetInt(const std::string& name, int v) { SetFloat(name, static_cast<float>(v)); }
  glm::vec4 GetVector(const std::string& name) const;
  void SetVector(const std::string& name, glm::vec4 v);
  Texture* GetTexture(const std::string& name) const;
  void SetTexture(const std::string& name, Texture* t);
  glm::vec2 GetTextureOffset(const std::string& name) const;
  void SetTextureOffset(const std::string& name, glm::vec2 offset);
  glm::vec2 GetTextureScale(const std::string& name) const;
  void SetTextureScale(const std::string& name, glm::vec2 scale);
  // True when any property of that name was set (from content or code).
  bool HasProperty(const std::string& name) const;

  void EnableKeyword(const std::string& keyword);
  void DisableKeyword(const std::string& keyword);
  bool IsKeywordEnabled(const std::string& keyword) const;
  // Enabled keywords in the order they were enabled.
  const std::vector<std::string>& GetShaderKeywords() const { return keywords_; }
  void SetShaderKeywords(std::vector<std::string> keywords);

  // -1 means the shader's queue.
  int GetRenderQueue() const;
  void SetRenderQueue(int queue) { renderQueue_ = queue; }
  bool enableInstancing = false;

 private:
  struct TextureSlot {
    Ref<Texture> texture;
    glm::vec2 offset{0, 0};
    glm::vec2 scale{1, 1};
  };
  Ref<Shader> shader_;
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  std::map<std::string, glm::vec4> vectors_;
  std::map<std::string, TextureSlot> textures_;
  std::vector<std::string> keywords_;
  int renderQueue_ = -1;
};

}  // namespace engine
