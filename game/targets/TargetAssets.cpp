/*
 * Checks an asset path before loading and keeps two failures apart: a refused path is always
 * logged as an error, a missing asset only on request and as a warning.
 */
#include "game/targets/TargetAssets.h"

#include "engine/Core/Log.h"
#include "engine/Resources/ContentPath.h"
#include "engine/Resources/Resources.h"

namespace targetassets {

engine::Object* Load(const std::string& path, std::type_index type, bool logMissing) {
  std::string why;
  if (!engine::ContentPath::IsConfined(path, &why)) {
    engine::Log::Error("refused asset path \"" + path + "\": " + why);
    return nullptr;
  }
  std::string error;
  engine::Object* asset = engine::Resources::LoadQuiet(path, type, error);
  if (!asset && logMissing) engine::Log::Warning(error.empty() ? "no asset \"" + path + "\"" : error);
  return asset;
}

}  // namespace targetassets
