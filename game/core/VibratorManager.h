#pragma once
// The vibrator: the Android vibrator service through the Java bridge (found once, when the
// component is created), or a vibrator that does nothing.
#include <cstdint>

#include "engine/Platform/AndroidJavaObject.h"
#include "game/core/MonoSingleton.h"

class IVibrator {
 public:
  virtual ~IVibrator() = default;
  virtual void OnVibrate(std::int64_t milliseconds) = 0;
};

class VibratorDefault : public IVibrator {
 public:
  void OnVibrate(std::int64_t) override {}
};

class VibratorAndroid : public MonoSingleton<VibratorAndroid>, public IVibrator {
 public:
  static constexpr const char* VIBRATION = "VIBRATION";

  template <class V>
  void Visit(V& v) {
    v("isVibration", isVibration);
  }

  // Without a vibrator service nothing happens.
  void OnVibrate(std::int64_t milliseconds) override;
  bool HasService() const { return !m_objVibrator.IsNull(); }

  bool isVibration = true;

 protected:
  void OnAwake() override;

 private:
  engine::AndroidJavaObject m_objVibrator;
};

class VibratorManager {
 public:
  static IVibrator* obtain() { return VibratorAndroid::Instance(); }
};
