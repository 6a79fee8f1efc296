#pragma once
// Where the storage area reports what failed and what it did instead: the engine log's
// error level. Kept in one place so the area has a single report channel.
#include <string>

namespace engine::storage {

class StorageReport {
 public:
  static void Error(const std::string& message);
  static void Warning(const std::string& message);
};

}  // namespace engine::storage
