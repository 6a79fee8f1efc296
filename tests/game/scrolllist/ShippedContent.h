#pragma once
// The text of a file of the shipped content pack, for tests that load shipped scenes into a
// test world's content root.
#include <fstream>
#include <sstream>
#include <string>

namespace scrolltest {

inline std::string Shipped(const std::string& relative) {
  std::ifstream in(std::string(BOLTMERE_SOURCE_DIR) + "/content/" + relative);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace scrolltest
