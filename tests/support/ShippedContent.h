#pragma once
// Points template, resource and scene loads at the built content pack (the shipped content)
// for the life of the guard; the test world keeps its own settings and data folder.
// InstallShippedPackage unpacks the shipped packaged data into a data folder as the first
// start's install does: the tables under "ReadWritePath/" and the asset bundles under their
// folders ("BG/Bake_Dust2@DemoField.ab"), where the game opens them.
#include <filesystem>
#include <string>

#include "engine/Resources/Resources.h"
#include "engine/Util/Zip.h"

namespace testsupport {

struct ShippedContent {
  ShippedContent() { engine::Resources::SetContentRootOverride(BOLTMERE_CONTENT_DIR); }
  ~ShippedContent() { engine::Resources::SetContentRootOverride({}); }
  ShippedContent(const ShippedContent&) = delete;
  ShippedContent& operator=(const ShippedContent&) = delete;
};

// False (with the reason in `error`) when the shipped package does not unpack.
inline bool InstallShippedPackage(const std::filesystem::path& data, std::string* error = nullptr) {
  const std::filesystem::path package = std::filesystem::path(BOLTMERE_CONTENT_DIR) / "ReadWritePath.zip";
  return engine::util::Zip::ExtractTo(package.string(), data.string(), error);
}

}  // namespace testsupport
