#pragma once
// What became of a load of the table file, for the start-up to act on.
#include <string>

#include "game/data/TableTypes.h"

namespace kelvo {

enum class TableLoadStatus {
  Pending,         // not finished (or never started)
  Loaded,          // tables in csvData
  HeaderRejected,  // magic, version, build id or digest wrong: csvData null
  Unreadable,      // missing or unreadable file: csvData unchanged
  Malformed,       // a bound, the end of the data (also inside the header) or a duplicate id stopped
                   // the parse: csvData unchanged
};

struct TableLoadResult {
  TableLoadStatus status = TableLoadStatus::Pending;
  std::string path;                                  // the file that was read
  std::string message;                               // what failed, empty on success
  tabtoy::FileState header = tabtoy::FileState::OK;  // the header outcome when it was read

  bool Ok() const { return status == TableLoadStatus::Loaded; }
};

}  // namespace kelvo
