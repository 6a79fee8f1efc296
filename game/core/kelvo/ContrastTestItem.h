#pragma once
#include <string>
#include <vector>

namespace kelvo {

// One A/B-test group: its feature codes and its share of 100.
struct ContrastTestItem {
  int id = 0;
  std::string name;
  std::vector<int> metas;
  int percent = 0;
};

}  // namespace kelvo
