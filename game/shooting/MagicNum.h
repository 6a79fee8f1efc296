#pragma once
// Constants of the shot cycle: follow-camera timings and distances (seconds, world units),
// draw field of view (degrees), wind factor, crosshair radius. The two initial aim angles
// (Euler degrees) are the only writable values; the run resets them.
#include <cstdint>

#include <glm/vec3.hpp>
#include "game/core/RunState.h"

struct MagicNum {
  static constexpr float TRACTOR_FACTOR = 0.1f;
  static constexpr float WIND_FACTOR_IN_REALITY = 0.526f;
  static constexpr float ARROW_FLY_MAXIMUM_SOUND = 50.0f;
  static constexpr float MISS_TARGET_OFSSET = 130.0f;
  static constexpr float TRACT_CAMERA_OFFSET_HEIGHT = 2.0f;
  static constexpr float TRACT_CAMERA_OFFSET_Z = -10.0f;
  static constexpr float TRACK_DISTANCE = 30.0f;
  static constexpr float TRACK_CAMERA_START_DELAY = 0.2f;
  static constexpr float TRACK_CAMERA_TRACK_DURATION = 1.5f;
  static constexpr float TRACK_CAMERA_MISS_TARGET_DURATION = 0.6f;
  static constexpr float DRAW_CAMERA_FOV = 34.0f;
  static constexpr float ARROW_FLIGHT_ROTATE_SPEED = 3.0f;
  static constexpr std::int32_t BOW_LOOSE_FRAME = 3;
  // What the class keeps for the run (reached through the accessors below).
  struct RunValues {
    glm::vec3 ShooterInitAngle{0.0f, 0.0f, 0.0f};
    glm::vec3 ShooterInitAngleSpecial{6.0f, 0.0f, 0.0f};
  };
  static glm::vec3& ShooterInitAngle() { return RunState::Get<RunValues>().ShooterInitAngle; }
  static glm::vec3& ShooterInitAngleSpecial() { return RunState::Get<RunValues>().ShooterInitAngleSpecial; }
  static constexpr float Render_Disappear_Radio_In = 1.5f;
  static constexpr float Render_Disappear_Radio_Out = 3.5f;
  static constexpr float Finger_AimCenter_Distance = 6.0f;
  static constexpr float AIM_MAX_ROTATE_SPEED = 0.5f;
  static constexpr float ShootReadySpark = 3.5f;
  static constexpr float CrossHair_Radius = 0.1f;
  static constexpr std::int32_t UI_ASSISTANT_MOVEX = 20;
  static constexpr float Camera_Height = 5.0f;
  static constexpr float Min_AUDIO_INVERVAL = 0.12f;
};
