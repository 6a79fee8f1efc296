#pragma once
// The font new text widgets start with: "Default" until a font switch sets another; one value
// per run (a new run starts from "Default" again).
#include <string>

namespace engine {

const std::string& GetDefaultFont();
void SetDefaultFont(std::string font);

}  // namespace engine
