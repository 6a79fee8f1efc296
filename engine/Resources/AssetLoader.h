#pragma once
// How an asset type is read from the content root: a file suffix and a function that turns
// the file into the asset. Areas register their types from static initialisers, e.g.
//   BOLTMERE_REGISTER_ASSET_LOADER(AnimationClip, "AnimationClip", ".clip.json", &LoadClip)
// Resources picks the loader by the requested type; a file belongs to the loader with the
// longest matching suffix.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

class Object;

struct AssetFile {
  std::string resourcePath;    // "Prefabs/Arrow/Arrow"
  std::filesystem::path file;  // the file on disk
  std::string displayName;     // "resources/Prefabs/Arrow/Arrow.json", for messages
  std::string bytes;           // the whole file, or its start when `partial`
  // At most this many bytes are read into `bytes` by a source that reads from disk (0: all);
  // copied from the loader's `headBytes`.
  std::size_t readLimit = 0;
  // True when `bytes` holds only the first `readLimit` bytes; the loader reads on from `file`.
  bool partial = false;
};

// Returns the asset, or null with `error` saying what is wrong (the caller names the file).
using AssetLoadFn = std::unique_ptr<Object> (*)(const AssetFile& file, std::string& error);

struct AssetLoader {
  std::type_index type = std::type_index(typeid(void));
  std::string typeName;  // for messages: "template", "TextAsset", "AnimationClip"
  std::string suffix;    // ".json", ".clip.json", ".txt"
  AssetLoadFn load = nullptr;
  // Above 0: the loader reads only this much at load and the rest itself later (large media
  // files whose bulk a run may never need).
  std::size_t headBytes = 0;
};

}  // namespace engine

#define BOLTMERE_ASSET_CAT2(a, b) a##b
#define BOLTMERE_ASSET_CAT(a, b) BOLTMERE_ASSET_CAT2(a, b)
#define BOLTMERE_REGISTER_ASSET_LOADER(Type, TypeName, Suffix, Fn)                                       \
  namespace {                                                                                            \
  [[maybe_unused]] const bool BOLTMERE_ASSET_CAT(boltmereLoader_, __LINE__) =                            \
      ::engine::Resources::RegisterLoader(::engine::AssetLoader{std::type_index(typeid(Type)), TypeName, \
                                                                Suffix, Fn});                            \
  }
