// Content form of a texture (".texture.json"): {"width", "height", "filterMode", "wrapMode"},
// sizes in pixels, the two modes as numbers of FilterMode and TextureWrapMode; no pixels.
// A picture (".png", rasterised by the content build) is a texture with its decoded pixels,
// bilinear and clamped. Nothing headless loads pictures: the window's drawing asks for them.
#include "engine/Render/Texture.h"

#include <memory>
#include <string>

#include "engine/Reflect/FieldContext.h"
#include "engine/Reflect/FieldKinds.h"
#include "engine/Reflect/JsonDocument.h"
#include "engine/Resources/ImageFile.h"
#include "engine/Resources/AssetLoader.h"
#include "engine/Resources/Resources.h"

namespace engine {
namespace {

std::unique_ptr<Object> LoadTexture(const AssetFile& file, std::string& error) {
  auto doc = JsonDocument::Parse(file.bytes, &error);
  if (!doc) return nullptr;
  JsonIn root = doc->Root();
  if (!root.IsObject()) {
    error = "expected a texture (an object), got " + root.Dump();
    return nullptr;
  }
  FieldContext ctx;
  auto tex = std::make_unique<Texture>();
  int filter = static_cast<int>(tex->filterMode), wrap = static_cast<int>(tex->wrapMode);
  for (const auto& k : root.Keys()) {
    FieldScope scope(ctx, k);
    if (k == "width") FieldTraits<int>::Read(tex->width, root.Get(k), ctx);
    else if (k == "height") FieldTraits<int>::Read(tex->height, root.Get(k), ctx);
    else if (k == "filterMode") FieldTraits<int>::Read(filter, root.Get(k), ctx);
    else if (k == "wrapMode") FieldTraits<int>::Read(wrap, root.Get(k), ctx);
    else ctx.Error("unknown member \"" + k + "\" in a texture");
  }
  if (tex->width < 0 || tex->height < 0) ctx.Error("a texture's size cannot be negative");
  if (filter < 0 || filter > 2) ctx.Error("filterMode: 0 to 2");
  if (wrap < 0 || wrap > 3) ctx.Error("wrapMode: 0 to 3");
  if (ctx.Failed()) {
    error = ctx.ErrorText();
    return nullptr;
  }
  tex->filterMode = static_cast<FilterMode>(filter);
  tex->wrapMode = static_cast<TextureWrapMode>(wrap);
  std::string name = file.resourcePath;
  if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
  tex->SetName(name);
  return tex;
}

std::unique_ptr<Object> LoadPicture(const AssetFile& file, std::string& error) {
  image::Pixels px;
  if (!image::Decode(file.bytes, px, error)) return nullptr;
  auto tex = std::make_unique<Texture>(px.width, px.height);
  tex->wrapMode = TextureWrapMode::Clamp;
  tex->pixels = std::move(px.rgba);
  return tex;
}

}  // namespace
}  // namespace engine

BOLTMERE_REGISTER_ASSET_LOADER(engine::Texture, "Texture", ".texture.json", &engine::LoadTexture)
BOLTMERE_REGISTER_ASSET_LOADER(engine::Texture, "Texture", ".png", &engine::LoadPicture)
