/*
 * Registers the probe and marker under the type names used in JSON, and holds the shared journal.
 */
#include "TestComponents.h"

#include "engine/Reflect/ComponentFactory.h"

namespace testing_content {
std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}
}  // namespace testing_content

BOLTMERE_REGISTER_COMPONENT(testing_content::Probe, "Test::Probe")
BOLTMERE_REGISTER_COMPONENT(testing_content::Marker, "Test::Marker")
