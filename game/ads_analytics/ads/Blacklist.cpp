#include "game/ads_analytics/ads/Blacklist.h"

#include "engine/Platform/AndroidJavaClass.h"

namespace kelvo {

// The class handle is a name for the bridge, cheap to make, so none is kept between calls.
bool Blacklist::Has() { return engine::AndroidJavaClass(UTILS_CLASS).CallStatic<bool>("inBlacklist"); }

}  // namespace kelvo
