#pragma once
// The automatic-layout controls of the developer GUI, recorded like GUI's (layout controls
// carry no rect).
#include <glm/vec2.hpp>
#include <string>

namespace engine {

class GUILayout {
 public:
  static void Label(const std::string& text);
  static bool Button(const std::string& text);
  static void Box(const std::string& text);
  static std::string TextField(const std::string& text);
  static void Space(float pixels);
  static void BeginHorizontal();
  static void EndHorizontal();
  static void BeginVertical();
  static void EndVertical();
  static glm::vec2 BeginScrollView(glm::vec2 scrollPosition);
  static void EndScrollView();
};

}  // namespace engine
