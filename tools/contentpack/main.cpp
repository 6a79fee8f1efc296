// Validates the content sources and copies them into the build's content root.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  fs::path src, out;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--src") src = argv[i + 1];
    else if (a == "--out") out = argv[i + 1];
  }
  if (src.empty() || out.empty()) {
    std::cerr << "usage: boltmere_contentpack --src DIR --out DIR\n";
    return 2;
  }
  int errors = 0;
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    if (!e.is_regular_file()) continue;
    fs::path rel = fs::relative(e.path(), src);
    if (rel == "CMakeLists.txt") continue;
    if (e.path().extension() == ".json") {
      std::ifstream in(e.path());
      try {
        auto parsed = nlohmann::json::parse(in, nullptr, true, true);
        (void)parsed;
      } catch (const std::exception& ex) {
        std::cerr << rel.string() << ": not valid JSON: " << ex.what() << "\n";
        ++errors;
        continue;
      }
    }
    fs::create_directories((out / rel).parent_path());
    fs::copy_file(e.path(), out / rel, fs::copy_options::overwrite_existing);
  }
  return errors == 0 ? 0 : 1;
}
