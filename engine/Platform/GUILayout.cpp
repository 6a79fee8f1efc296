/*
 * Passes each control to GUI's recorder with the default rect and takes clicks and edits from the
 * same queues as GUI, so a queued click goes to whichever matching button asks first. Begin and
 * End calls are recorded as plain markers, without checking that they pair up.
 */
#include "engine/Platform/GUILayout.h"

#include "engine/Platform/GUI.h"

namespace engine {

void GUILayout::Label(const std::string& text) { GUI::Record("Label", text); }
bool GUILayout::Button(const std::string& text) {
  GUI::Record("Button", text);
  return GUI::TakeClick(text);
}
void GUILayout::Box(const std::string& text) { GUI::Record("Box", text); }
std::string GUILayout::TextField(const std::string& text) {
  GUI::Record("TextField", text);
  return GUI::TakeEdit(text);
}
void GUILayout::Space(float pixels) { GUI::Record("Space", std::to_string(pixels)); }
void GUILayout::BeginHorizontal() { GUI::Record("BeginHorizontal", {}); }
void GUILayout::EndHorizontal() { GUI::Record("EndHorizontal", {}); }
void GUILayout::BeginVertical() { GUI::Record("BeginVertical", {}); }
void GUILayout::EndVertical() { GUI::Record("EndVertical", {}); }
glm::vec2 GUILayout::BeginScrollView(glm::vec2 scrollPosition) {
  // No scroll input is applied; the caller's position goes back unchanged.
  GUI::Record("BeginScrollView", {});
  return scrollPosition;
}
void GUILayout::EndScrollView() { GUI::Record("EndScrollView", {}); }

}  // namespace engine
