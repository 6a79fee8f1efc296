// Compiles the table sources (one JSON file per table) into the binary table file the game
// reads. Every row is checked against its record; any fault names the file, row and field,
// and no output is written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "game/data/DataReader.h"
#include "game/data/TableData.h"
#include "game/data/TableSource.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::string src, out;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--src")
      src = argv[i + 1];
    else if (a == "--out")
      out = argv[i + 1];
  }
  if (src.empty() || out.empty()) {
    std::cerr << "usage: boltmere_tablewriter --src TABLE_DIR --out TableData.bin\n";
    return 2;
  }
  kelvo::TableData tables;
  std::vector<std::string> errors;
  if (!kelvo::TableSource::ReadFolder(src, tables, errors)) {
    for (const auto& e : errors) std::cerr << "tablewriter: " << e << "\n";
    return 1;
  }
  const std::vector<std::uint8_t> bytes = tables.WriteFile();

  // Read the result back before publishing it, so a writer fault never ships.
  {
    tabtoy::DataReader reader(bytes);
    kelvo::TableData check;
    std::string error;
    if (reader.ReadHeader(kelvo::TableData::GetBuildID()) != tabtoy::FileState::OK ||
        !kelvo::TableData::Deserialize(check, reader, error)) {
      std::cerr << "tablewriter: the written file does not read back: " << error << "\n";
      return 1;
    }
  }

  std::error_code ec;
  fs::create_directories(fs::path(out).parent_path(), ec);
  const std::string temp = out + ".tmp";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
      std::cerr << "tablewriter: cannot write " << temp << "\n";
      return 1;
    }
  }
  fs::rename(temp, out, ec);
  if (ec) {
    std::cerr << "tablewriter: cannot move " << temp << " to " << out << ": " << ec.message() << "\n";
    return 1;
  }
  return 0;
}
