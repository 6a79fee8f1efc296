/*
 * Looks up states and parameters by name in the shared controller data, where the first match in
 * list order wins and -1 means not found.
 */
#include "engine/Animation/AnimatorController.h"

namespace engine {

int AnimatorControllerLayer::FindState(const std::string& stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName) return static_cast<int>(i);
  }
  // "Layer.State" names the state with its layer.
  if (stateName.size() > name.size() + 1 && stateName.compare(0, name.size(), name) == 0 &&
      stateName[name.size()] == '.') {
    // In layer "Base", "Base.Run" is searched again as "Run". Each call shortens the name, so the
    // recursion ends.
    return FindState(stateName.substr(name.size() + 1));
  }
  return -1;
}

int AnimatorControllerLayer::DefaultStateIndex() const {
  if (states.empty()) return -1;
  if (defaultState.empty()) return 0;
  int i = FindState(defaultState);
  return i < 0 ? 0 : i;
}

int AnimatorController::FindParameter(const std::string& paramName) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == paramName) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace engine
