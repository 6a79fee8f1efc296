#pragma once
// The panel layers (drawn in this order) and a panel's view state.
#include <cstdint>

namespace Vanto {

enum class UILayer : std::uint8_t { Noraml = 0, Overlay = 1, Popup = 2, Tip = 3 };
constexpr int UILayerCount = 4;

enum class ViewState : std::int32_t { Noraml = 0, Play = 1, Pause = 2 };

}  // namespace Vanto
