/*
 * Takes the persistent data path from BOLTMERE_DATA_DIR when it is set; the other facts keep their
 * defaults.
 */
#include "game/data/PlatformFacts.h"

#include <cstdlib>

namespace kelvo {

PlatformFacts CurrentPlatformFacts() {
  PlatformFacts facts;
  if (const char* data = std::getenv("BOLTMERE_DATA_DIR")) facts.persistentDataPath = data;
  return facts;
}

}  // namespace kelvo
