#pragma once
// Scene names the game tells apart: the battlefield scenes. Static; no state beyond the list.
#include <string>
#include <vector>

class SceneName {
 public:
  // The battlefield scenes, in a fixed order.
  static const std::vector<std::string> ShootFields;

  // Exact, case-sensitive match against ShootFields.
  static bool isShootingScene(const std::string& name);
};
