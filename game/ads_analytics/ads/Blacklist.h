#pragma once
// Asks the device blacklist of the application's Java helper class; a blacklisted device
// shows no ads for the whole run.
namespace kelvo {

class Blacklist {
 public:
  static constexpr const char* UTILS_CLASS = "com.morvexa.UniUtils";
  // The helper's static inBlacklist(); false when the bridge cannot answer.
  static bool Has();
};

}  // namespace kelvo
