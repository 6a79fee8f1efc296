#pragma once
// A text or binary file of the content root ("<path>.txt" or "<path>.bytes"), loaded whole.
// Owned by the resource cache like every asset.
#include <string>
#include <string_view>

#include "engine/Core/Object.h"

namespace engine {

class TextAsset : public Object {
 public:
  TextAsset() = default;
  explicit TextAsset(std::string bytes) : bytes_(std::move(bytes)) {}

  const std::string& GetText() const { return bytes_; }
  std::string_view GetBytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace engine
