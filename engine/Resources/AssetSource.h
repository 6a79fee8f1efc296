#pragma once
// Where assets are read from: the content root's "resources" folder, or the "resources/"
// entries of an open asset bundle. Resources loads from a source through the one loader
// registry; the source owns what was loaded from it until it is unloaded.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/Resources/AssetLoader.h"

namespace engine {

class Object;

class AssetSource {
 public:
  virtual ~AssetSource() = default;

  // The file that holds `path` for `loader`, when the source has one that really belongs to
  // that loader (by the longest-suffix rule); its bytes are not read yet.
  virtual std::optional<AssetFile> Locate(const AssetLoader& loader, const std::string& path) const = 0;
  // Reads the file into `file.bytes` (a source reading from disk may stop at `file.readLimit`
  // bytes and set `file.partial`); false with `error` when it cannot be read.
  virtual bool Read(AssetFile& file, std::string& error) const = 0;

  using Key = std::pair<std::type_index, std::string>;  // (loader type, resource path)
  // Assets loaded from this source.
  std::map<Key, std::unique_ptr<Object>> loaded;
  // Loads in progress; guards against a template that includes itself.
  std::set<Key> loading;
};

}  // namespace engine
