#pragma once
// How a clip or a curve maps time outside its span. Values are the ones content files may
// give by number; names are accepted too ("Once", "Loop", "PingPong", "ClampForever").
namespace engine {

enum class WrapMode {
  Default = 0,       // use the clip's own mode (on a state or component)
  Once = 1,          // play to the end, then stop and rewind
  Clamp = 1,         // curves: hold the end values
  Loop = 2,          // start again from the beginning
  PingPong = 4,      // forwards, then backwards
  ClampForever = 8,  // play to the end and hold the last frame, still playing
};

}  // namespace engine
