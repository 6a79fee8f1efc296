/*
 * Stores a material's shader, named properties, keywords and render queue, and builds materials
 * from JSON text. Each kind of property has its own table: setters add entries, and getters return
 * a fixed default for a name that has none, so HasProperty is the way to tell a default from a set
 * value. Parse fills a new material through the same setters and collects problems in one
 * FieldContext, then returns the material only if there were none. The loader registered at the
 * end passes an asset file's bytes to Parse.
 */
#include "engine/Render/Material.h"

#include <algorithm>

#include "engine/Render/Shader.h"
#include "engine/Render/Texture.h"

namespace engine {

Material::Material() : Material(Shader::Find("Standard")) {}

// The name starts as the shader's, or empty when the shader is null.
Material::Material(Shader* shader) : shader_(shader) { SetName(shader ? shader->GetName() : std::string()); }

std::unique_ptr<Material> Material::Copy(const Material& source) {
  auto m = std::make_unique<Material>(source.GetShader());
  m->CopyPropertiesFromMaterial(source);
  // Needed because the constructor named the copy after its shader and CopyPropertiesFromMaterial
  // leaves names alone.
  m->SetName(source.GetName());
  return m;
}

// Replaces whole tables instead of merging, so properties set only on this material are lost.
void Material::CopyPropertiesFromMaterial(const Material& s) {
  shader_ = s.shader_;
  colors_ = s.colors_;
  floats_ = s.floats_;
  vectors_ = s.vectors_;
  textures_ = s.textures_;
  keywords_ = s.keywords_;
  renderQueue_ = s.renderQueue_;
  enableInstancing = s.enableInstancing;
}

// Properties, keywords and an explicit render queue stay as they were.
void Material::SetShader(Shader* shader) { shader_ = shader; }

Color Material::GetColor(const std::string& name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? Color::White() : it->second;
}
void Material::SetColor(const std::string& name, const Color& c) { colors_[name] = c; }

float Material::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}
void Material::SetFloat(const std::string& name, float v) { floats_[name] = v; }

glm::vec4 Material::GetVector(const std::string& name) const {
  // A vector set under the name wins over a colour. The fallback is one-way: GetColor does not
  // look at vectors.
  auto it = vectors_.find(name);
  if (it != vectors_.end()) return it->second;
  // A colour set by name reads back as a vector too, as both live in one slot on a device.
  auto c = colors_.find(name);
  return c == colors_.end() ? glm::vec4(0) : glm::vec4(c->second.r, c->second.g, c->second.b, c->second.a);
}
void Material::SetVector(const std::string& name, glm::vec4 v) { vectors_[name] = v; }

Texture* Material::GetTexture(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second.texture.Get();
}
// The entry is created if missing, and an existing offset and scale are kept. Setting null still
// leaves an entry, so HasProperty is then true while GetTexture returns null.
void Material::SetTexture(const std::string& name, Texture* t) { textures_[name].texture = t; }

glm::vec2 Material::GetTextureOffset(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? glm::vec2(0) : it->second.offset;
}
void Material::SetTextureOffset(const std::string& name, glm::vec2 o) { textures_[name].offset = o; }

glm::vec2 Material::GetTextureScale(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? glm::vec2(1) : it->second.scale;
}
void Material::SetTextureScale(const std::string& name, glm::vec2 s) { textures_[name].scale = s; }

bool Material::HasProperty(const std::string& name) const {
  return colors_.count(name) || floats_.count(name) || vectors_.count(name) || textures_.count(name);
}

void Material::EnableKeyword(const std::string& k) {
  if (!IsKeywordEnabled(k)) keywords_.push_back(k);
}
void Material::DisableKeyword(const std::string& k) { std::erase(keywords_, k); }
bool Material::IsKeywordEnabled(const std::string& k) const {
  return std::find(keywords_.begin(), keywords_.end(), k) != keywords_.end();
}
void Material::SetShaderKeywords(std::vector<std::string> keywords) {
  keywords_.clear();
  // Going through EnableKeyword drops duplicates and keeps first-seen order: A, B, A becomes A, B.
  for (auto& k : keywords) EnableKeyword(k);
}

int Material::GetRenderQueue() const {
  // Zero counts as an explicit queue; a negative value defers to the shader, or to 2000 when there
  // is none.
  if (renderQueue_ >= 0) return renderQueue_;
  Shader* s = shader_.Get();
  return s ? s->renderQueue : 2000;
}

}  // namespace engine

// --- content ------------------------------------------------------------------------------

#include "engine/Reflect/FieldContext.h"
#include "engine/Reflect/FieldKinds.h"
#include "engine/Reflect/JsonDocument.h"
#include "engine/Resources/AssetLoader.h"
#include "engine/Resources/Resources.h"

namespace engine {

// Returns null with `error` filled when the text is not valid JSON, the root is not an object, or
// a member is wrong.
std::unique_ptr<Material> Material::Parse(const std::string& text, std::string& error) {
  auto doc = JsonDocument::Parse(text, &error);
  if (!doc) return nullptr;
  JsonIn root = doc->Root();
  if (!root.IsObject()) {
    error = "expected a material (an object), got " + root.Dump();
    return nullptr;
  }
  FieldContext ctx;
  for (const auto& k : root.Keys()) {
    static const char* const known[] = {"shader", "color",   "renderQueue", "keywords",        "floats",
                                        "colors", "vectors", "textures",    "enableInstancing"};
    bool ok = false;
    for (const char* n : known) ok = ok || k == n;
    // Recorded as an error, so a misspelt member fails the material instead of being ignored.
    if (!ok) ctx.Error("unknown member \"" + k + "\" in a material");
  }
  std::string shaderName = "Standard";
  // The type of `field` picks the FieldTraits, so one lambda reads strings, numbers, colours and
  // vectors; `where` labels the scope of the read.
  auto read = [&](JsonIn in, const std::string& where, auto& field) {
    FieldScope scope(ctx, where);
    FieldTraits<std::decay_t<decltype(field)>>::Read(field, in, ctx);
  };
  if (root.Has("shader")) read(root.Get("shader"), "shader", shaderName);
  // The shader name is read before this because the constructor needs it. A null shader is
  // recorded as an error, but parsing goes on so that later problems are reported too.
  auto m = std::make_unique<Material>(Shader::Find(shaderName));
  if (!m->GetShader()) ctx.Error("shader: a material needs a shader name");
  if (root.Has("color")) {
    Color c;
    read(root.Get("color"), "color", c);
    m->SetColor(c);
  }
  if (root.Has("renderQueue")) {
    // -1 is the unset value, so a queue given as -1 behaves like one left out.
    int q = -1;
    read(root.Get("renderQueue"), "renderQueue", q);
    m->SetRenderQueue(q);
  }
  if (root.Has("enableInstancing"))
    read(root.Get("enableInstancing"), "enableInstancing", m->enableInstancing);
  if (root.Has("keywords")) {
    std::vector<std::string> k;
    read(root.Get("keywords"), "keywords", k);
    m->SetShaderKeywords(std::move(k));
  }
  // A missing member is skipped, but one that is present and not an object is an error. Each
  // callback gets a label made from member and property, such as "floats: _Gloss".
  auto each = [&](const char* member, auto&& fn) {
    JsonIn in = root.Get(member);
    if (!in.Valid()) return;
    if (!in.IsObject()) {
      ctx.Error(std::string(member) + ": expected {\"_Property\": value}, got " + in.Dump());
      return;
    }
    for (const auto& name : in.Keys()) fn(name, in.Get(name), std::string(member) + ": " + name);
  };
  each("floats", [&](const std::string& name, JsonIn v, const std::string& where) {
    float f = 0;
    read(v, where, f);
    m->SetFloat(name, f);
  });
  each("colors", [&](const std::string& name, JsonIn v, const std::string& where) {
    Color c;
    read(v, where, c);
    m->SetColor(name, c);
  });
  each("vectors", [&](const std::string& name, JsonIn v, const std::string& where) {
    glm::vec4 x(0);
    read(v, where, x);
    m->SetVector(name, x);
  });
  // Only offset and scale are read; the texture itself has to be assigned with SetTexture, which
  // keeps both.
  each("textures", [&](const std::string& name, JsonIn v, const std::string& where) {
    if (!v.IsObject()) {
      ctx.Error(where + ": expected {\"offset\": [x, y], \"scale\": [x, y]}, got " + v.Dump());
      return;
    }
    // Values used when a member is left out: {"scale": [2, 2]} alone gives offset (0, 0) and scale
    // (2, 2).
    glm::vec2 offset(0), scale(1);
    for (const auto& k : v.Keys()) {
      if (k != "offset" && k != "scale") ctx.Error(where + ": unknown member \"" + k + "\"");
    }
    if (v.Has("offset")) read(v.Get("offset"), where + ": offset", offset);
    if (v.Has("scale")) read(v.Get("scale"), where + ": scale", scale);
    m->SetTextureOffset(name, offset);
    m->SetTextureScale(name, scale);
  });
  // Checked once at the end, so one run reports the errors of all members; the partly filled
  // material is freed on return.
  if (ctx.Failed()) {
    error = ctx.ErrorText();
    return nullptr;
  }
  return m;
}

namespace {
// Adapts Parse to the loader's signature, handing the material over as an owned Object.
std::unique_ptr<Object> LoadMaterial(const AssetFile& file, std::string& error) {
  return Material::Parse(file.bytes, error);
}
}  // namespace

}  // namespace engine

BOLTMERE_REGISTER_ASSET_LOADER(engine::Material, "Material", ".material.json", &engine::LoadMaterial)
