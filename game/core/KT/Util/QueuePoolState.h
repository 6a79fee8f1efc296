#pragma once

namespace KT::Util {

// Working while the worker handles an item, Eagering while it is idle.
enum class QueuePoolState { Working = 1, Eagering = 2 };

}  // namespace KT::Util
