#pragma once
// The tags a GameObject may carry. Core only asks; the application's settings answer (defined
// next to Settings), so that Core includes nothing from engine/Platform.
#include <string_view>

namespace engine {

// True for a built-in tag or one of the settings' "tags" list.
bool IsTagDefined(std::string_view tag);

}  // namespace engine
