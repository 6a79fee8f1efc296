/*
 * Builds an atlas from JSON text and finds its sprites by name. Parse validates each field before
 * using it and returns null with a message at the first problem, so a caller gets a complete atlas
 * or none. Sprites enter through AddSprite, which links them to the atlas and fills in a missing
 * texture.
 */
#include "engine/UI/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include "engine/Util/JsonNesting.h"

namespace engine {

Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
  // Linear scan. AddSprite does not reject duplicate names, and the first one added wins.
  for (const auto& s : sprites_) {
    if (s->GetName() == name) return s.get();
  }
  return nullptr;
}

std::vector<Sprite*> SpriteAtlas::GetSprites() const {
  std::vector<Sprite*> out;
  for (const auto& s : sprites_) out.push_back(s.get());
  return out;
}

Sprite* SpriteAtlas::AddSprite(std::unique_ptr<Sprite> sprite) {
  sprite->atlas = this;
  // Copied at this moment, so the atlas texture has to be set before sprites are added, as Parse
  // does.
  if (sprite->texture.empty()) sprite->texture = texture;
  sprites_.push_back(std::move(sprite));
  // Stays valid when the vector grows, since only the owning pointers move.
  return sprites_.back().get();
}

namespace {
// Needs exactly n numbers. A failure midway leaves the earlier elements of out overwritten, so
// callers must not use them.
bool ReadFloats(const nlohmann::json& j, float* out, std::size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}
}  // namespace

std::unique_ptr<SpriteAtlas> SpriteAtlas::Parse(std::string_view text, std::string& error) {
  // Runs before the parser sees the text; a result here is the error message.
  if (auto deep = util::JsonNesting::Check(text)) {
    error = *deep;
    return nullptr;
  }
  // No callback, no exceptions, comments ignored: a syntax error comes back as a discarded value.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false, true);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return nullptr;
  }
  auto atlas = std::make_unique<SpriteAtlas>();
  if (j.contains("texture")) {
    if (!j["texture"].is_string()) {
      error = "\"texture\" must be a string";
      return nullptr;
    }
    atlas->texture = j["texture"].get<std::string>();
  }
  // A missing list counts as empty and gives a valid atlas without sprites.
  const auto sprites = j.value("sprites", nlohmann::json::array());
  if (!sprites.is_array()) {
    error = "\"sprites\" must be a list";
    return nullptr;
  }
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const auto& s = sprites[i];
    std::string where = "sprites[" + std::to_string(i) + "]";
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
      error = where + ": needs a \"name\"";
      return nullptr;
    }
    auto sprite = std::make_unique<Sprite>();
    sprite->SetName(s["name"].get<std::string>());
    if (atlas->GetSprite(sprite->GetName())) {
      error = where + ": duplicate sprite \"" + sprite->GetName() + "\"";
      return nullptr;
    }
    // The rect is required. Pivot, border and pixelsPerUnit may be absent and then keep their
    // defaults, but a malformed one fails the whole parse.
    float r[4] = {0, 0, 0, 0};
    if (!s.contains("rect") || !ReadFloats(s["rect"], r, 4) || r[2] < 0 || r[3] < 0) {
      error = where + ": \"rect\" must be [x, y, width, height] with a size of zero or more";
      return nullptr;
    }
    sprite->rect = Rect(r[0], r[1], r[2], r[3]);
    float p[2] = {0.5f, 0.5f};
    if (s.contains("pivot") && !ReadFloats(s["pivot"], p, 2)) {
      error = where + ": \"pivot\" must be [x, y]";
      return nullptr;
    }
    sprite->pivot = glm::vec2(p[0], p[1]);
    float b[4] = {0, 0, 0, 0};
    if (s.contains("border") && !ReadFloats(s["border"], b, 4)) {
      error = where + ": \"border\" must be [left, bottom, right, top]";
      return nullptr;
    }
    sprite->border = glm::vec4(b[0], b[1], b[2], b[3]);
    if (s.contains("pixelsPerUnit")) {
      if (!s["pixelsPerUnit"].is_number() || s["pixelsPerUnit"].get<float>() <= 0) {
        error = where + ": \"pixelsPerUnit\" must be a positive number";
        return nullptr;
      }
      sprite->pixelsPerUnit = s["pixelsPerUnit"].get<float>();
    }
    atlas->AddSprite(std::move(sprite));
  }
  return atlas;
}

}  // namespace engine
