// Packs a folder of the built content into a zip whose entry names start with the folder's
// name ("ReadWritePath/Config/TableData.bin"), with an entry per subfolder, in name order.
// With --bundles, the files under that folder of the content follow, named from inside it
// ("bundles/BG/Bake_Dust2@DemoField.ab" is packed as "BG/Bake_Dust2@DemoField.ab"), so the
// install unpacks them where the game opens bundles.
//   boltmere_zippack --root <content out> --folder ReadWritePath [--bundles bundles]
//                    --out <content out>/ReadWritePath.zip
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Util/Zip.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::string root, folder, bundles, out;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    if (key == "--root")
      root = argv[i + 1];
    else if (key == "--folder")
      folder = argv[i + 1];
    else if (key == "--bundles")
      bundles = argv[i + 1];
    else if (key == "--out")
      out = argv[i + 1];
  }
  if (root.empty() || folder.empty() || out.empty()) {
    std::cerr << "usage: boltmere_zippack --root DIR --folder NAME [--bundles NAME] --out FILE\n";
    return 2;
  }
  const fs::path base = fs::path(root) / folder;
  if (!fs::is_directory(base)) {
    std::cerr << "zippack: " << base.string() << " is not a folder\n";
    return 1;
  }
  std::vector<engine::util::Zip::Entry> entries;
  // Every folder and file under `dir`, in name order, named relative to `nameBase`.
  auto pack = [&entries](const fs::path& dir, const fs::path& nameBase) {
    std::vector<fs::path> paths;
    for (const auto& e : fs::recursive_directory_iterator(dir)) paths.push_back(e.path());
    std::sort(paths.begin(), paths.end());
    for (const auto& p : paths) {
      const std::string name = fs::relative(p, nameBase).generic_string();
      if (fs::is_directory(p)) {
        entries.push_back({name + "/", {}});
        continue;
      }
      std::ifstream in(p, std::ios::binary);
      std::ostringstream ss;
      ss << in.rdbuf();
      const std::string bytes = ss.str();
      entries.push_back({name, engine::util::Bytes(bytes.begin(), bytes.end())});
    }
  };
  entries.push_back({folder + "/", {}});
  pack(base, root);
  if (!bundles.empty()) {
    const fs::path dir = fs::path(root) / bundles;
    if (!fs::is_directory(dir)) {
      std::cerr << "zippack: " << dir.string() << " is not a folder\n";
      return 1;
    }
    pack(dir, dir);
  }
  std::string error;
  if (!engine::util::Zip::Write(out, entries, &error)) {
    std::cerr << "zippack: " << error << "\n";
    return 1;
  }
  return 0;
}
