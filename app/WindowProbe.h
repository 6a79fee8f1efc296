#pragma once
// Where a screenshot's telling pixels are, from the held state: the screen point of the rig's
// crosshair and its material colour, of the nearest live target of the round and its material
// colour, and the screen rect of the battle HUD's score text; all through the camera the
// player sees through (the rig's eye camera, else the main camera), in screen pixels with the
// origin bottom left. A test checks the screenshot's pixels there.
#include <iosfwd>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace boltmere {

// Prints "window: probe crosshair X Y colour R G B", "window: probe target ID X Y colour R G B"
// and "window: probe score text X Y W H \"TEXT\"" (colours 0..1), or "window: probe NAME none"
// for what is not on screen.
void PrintWindowProbes(std::ostream& out);
// The screen point of the nearest live target and its material colour (0..1), as the probe
// line gives them; false when none.
bool WindowTargetPoint(glm::vec2& at, glm::vec3& colour);

}  // namespace boltmere
