#pragma once
// A set of sprites packed on one texture, loaded from "<path>.atlas.json":
//   {"texture": "name", "sprites": [{"name", "rect": [x, y, w, h], "pivot": [x, y],
//    "border": [l, b, r, t], "pixelsPerUnit": 100}]}
// The atlas owns its sprites; a sprite lives as long as its atlas.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Object.h"
#include "engine/UI/Sprite.h"

namespace engine {

class SpriteAtlas : public Object {
 public:
  std::string texture;

  int GetSpriteCount() const { return static_cast<int>(sprites_.size()); }
  // Null (no log) when the atlas has no sprite of that name.
  Sprite* GetSprite(std::string_view name) const;
  std::vector<Sprite*> GetSprites() const;
  Sprite* AddSprite(std::unique_ptr<Sprite> sprite);

  // Parses the atlas file format above; null with `error` set on bad input.
  static std::unique_ptr<SpriteAtlas> Parse(std::string_view json, std::string& error);

 private:
  std::vector<std::unique_ptr<Sprite>> sprites_;
};

}  // namespace engine
