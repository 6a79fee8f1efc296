#pragma once
// What the app's drivers read of the panels on screen and how they name a thing to tap: the
// path the scripted input source resolves, a panel's child by path or by name, and the button
// a player would tap on an element. Reads only; taps go through the scripted source.
#include <string>

#include "game/core/Vanto/GlobalConstans.h"

namespace engine {
class GameObject;
class Text;
}

namespace boltmere {

// "Root/Child/Button".
std::string PathOf(const engine::GameObject* go);
// The child at `path` under the root of the open panel `tag`; null when the panel is closed.
engine::GameObject* PanelChild(Vanto::GlobalConstans::UITag tag, const char* path);
// The first object named `name` anywhere under the root of the open panel `tag`.
engine::GameObject* PanelNamed(Vanto::GlobalConstans::UITag tag, const char* name);
// The interactable button on `element` or in its children, shown on screen; else null.
engine::GameObject* ButtonOf(engine::GameObject* element);
bool PanelOpen(Vanto::GlobalConstans::UITag tag);
// The score text of the open score HUD (the battle's normal panel); null when it is closed.
engine::Text* HudScoreText();

}  // namespace boltmere
