/*
 * Keeps the default font in an object belonging to the current run, created by the first set;
 * before that, reads return a static fallback.
 */
#include "engine/UI/TextDefaults.h"

#include "engine/Platform/Run.h"

namespace engine {

namespace {
struct TextDefaults {
  std::string font = "Default";
};
}  // namespace

const std::string& GetDefaultFont() {
  static const std::string fallback = "Default";
  const TextDefaults* d = Run::Find<TextDefaults>();
  return d ? d->font : fallback;
}

void SetDefaultFont(std::string font) {
  Run::FindOrMake<TextDefaults>([] { return new TextDefaults(); }).font = std::move(font);
}

}  // namespace engine
