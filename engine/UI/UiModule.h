#pragma once
// The UI area's place in the frame: at step 4, after the input poll, a layout pass over every
// root canvas and then the current event system's processing; at step 10 another layout
// pass, so rects read in the next frame reflect this frame's changes. Registered once at
// start-up; also installs the scripted input source's resolver of UI paths.
#include <glm/vec2.hpp>
#include <optional>
#include <string_view>

namespace engine {

class UiModule {
 public:
  // Step 4 (pointer events): layout, then events. Creates an event system object when
  // pointer input arrives and a canvas exists but the scenes hold none.
  static void PointerEvents();
  // Step 10: layout of every root canvas.
  static void LayoutPass();
  // The screen point at the centre of the active UI object at `path` ("Canvas/Panel/Button"),
  // or nothing when there is no such object with a rect.
  static std::optional<glm::vec2> ScreenPointOf(std::string_view path);
};

}  // namespace engine
