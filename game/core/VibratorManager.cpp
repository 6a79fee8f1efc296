/*
 * Fetches the vibrator service from the current activity on awake and forwards durations to it
 * while isVibration is on; without an activity the held object stays null.
 */
#include "game/core/VibratorManager.h"

#include "engine/Platform/AndroidJavaClass.h"
#include "engine/Platform/JavaBridge.h"
#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(VibratorAndroid, "VibratorAndroid")

void VibratorAndroid::OnAwake() {
  engine::AndroidJavaClass player(engine::JavaBridge::PLAYER_CLASS);
  auto activity = player.GetStatic<engine::AndroidJavaObject>("currentActivity");
  if (!activity.IsNull())
    m_objVibrator = activity.Call<engine::AndroidJavaObject>("getSystemService", std::string("vibrator"));
}

// The 64-bit argument matches the Java long that Android's vibrate takes.
void VibratorAndroid::OnVibrate(std::int64_t milliseconds) {
  if (isVibration && !m_objVibrator.IsNull()) m_objVibrator.Call("vibrate", milliseconds);
}
