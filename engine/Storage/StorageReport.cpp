#include "engine/Storage/StorageReport.h"

#include <cstdio>

namespace engine::storage {

// Until the engine log is linked in, reports go to stderr.
void StorageReport::Error(const std::string& message) { std::fprintf(stderr, "[error] %s\n", message.c_str()); }
void StorageReport::Warning(const std::string& message) { std::fprintf(stderr, "[warning] %s\n", message.c_str()); }

}  // namespace engine::storage
