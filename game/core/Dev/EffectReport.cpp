/*
 * Totals the textures behind an effect's materials, writes the measurements as one line of text
 * and destroys the effect's instances. The texture pass fills two fields that the text prints, so
 * it has to run before ToString for them to be current.
 */
#include "game/core/Dev/EffectReport.h"

#include <charconv>
#include <set>

#include "engine/Core/GameObject.h"
#include "engine/Render/Material.h"

namespace {
// Gives the shortest text that reads back as the same float, whatever the locale: 0.5 becomes
// "0.5".
std::string Number(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), v);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

void Field(std::string& out, const char* name, const std::string& value, const char* after = " ") {
  out += name;
  out += value;
  out += after;
}
}  // namespace

std::vector<TexInfo> EffectReport::GetTextureMemAndCount(const std::vector<engine::Material*>& materials) {
  std::vector<TexInfo> textures;
  std::set<std::string> seen;
  std::int64_t total = 0;
  for (engine::Material* material : materials) {
    engine::Texture* texture = material ? material->GetMainTexture() : nullptr;
    // The insert fails for a name already seen, so a texture shared by two materials counts once,
    // as do different textures with equal names.
    if (!texture || !seen.insert(texture->GetName()).second) continue;
    TexInfo info{texture->GetName(), texture->width, texture->height, texture->GetMemorySize()};
    total += info.bytes;
    textures.push_back(std::move(info));
  }
  texMemCount = static_cast<int>(textures.size());
  // Bytes are summed before the division, which rounds down: 1500 and 1000 bytes give "2kb".
  texMemBytes = std::to_string(total / 1024);
  texMemBytes += "kb";
  return textures;
}

void EffectReport::Clear() {
  for (auto& fx : mFxList) {
    // An instance may have been destroyed already; its reference then tests false.
    if (fx) engine::Object::DestroyImmediate(fx.Get());
  }
  mFxList.clear();
  analyzeDone = true;
}

std::string EffectReport::ToString() const {
  std::string out;
  Field(out, "effectName:", effectName);
  Field(out, "fpsNum:", std::to_string(fpsNum));
  Field(out, "loadTime:", Number(loadTime));
  Field(out, "createTime:", Number(createTime));
  Field(out, "minRenderTime:", Number(minRenderTime));
  Field(out, "maxRenderTime:", Number(maxRenderTime));
  Field(out, "topFramesAvgRenderTime:", Number(topFramesAvgRenderTime));
  Field(out, "maxRenderOccurTime:", Number(maxRenderOccurTime));
  Field(out, "activeRenderCount:", std::to_string(activeRenderCount));
  Field(out, "totalPsCount:", std::to_string(totalPsCount));
  Field(out, "materialCount:", std::to_string(materialCount));
  Field(out, "maxParticleCount:", std::to_string(maxParticleCount));
  Field(out, "texMemBytes:", texMemBytes);
  // The newline takes the place of the usual space and ends the record.
  Field(out, "texMemCount:", std::to_string(texMemCount), "\n");
  return out;
}
