#pragma once
// A component that writes every callback it receives, as "<object>.<Callback>", into a
// shared journal, so tests can compare the order of calls across objects.
#include <functional>
#include <string>
#include <vector>

#include "engine/Core/Component.h"

namespace testsupport {

class Journal {
 public:
  static std::vector<std::string>& Lines();
  static void Add(std::string line) { Lines().push_back(std::move(line)); }
  static void Clear() { Lines().clear(); }
  // Lines joined by ", ", for readable failures.
  static std::string Text();
};

class CallbackRecorder : public engine::Component {
 public:
  // Optional actions run inside a callback after it is journaled (name = "Update", ...).
  std::function<void(CallbackRecorder&)> onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable,
      onDestroy;
  bool recordPerFrame = true;     // FixedUpdate/Update/LateUpdate/OnGUI
  bool* destroyedFlag = nullptr;  // set when the component's memory is freed

  ~CallbackRecorder() override {
    if (destroyedFlag) *destroyedFlag = true;
  }
  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", onEnable); }
  void Start() override { Note("Start", onStart); }
  void FixedUpdate() override {
    if (recordPerFrame) Note("FixedUpdate", nullptr);
  }
  void Update() override {
    if (recordPerFrame)
      Note("Update", onUpdate);
    else if (onUpdate)
      onUpdate(*this);
  }
  void LateUpdate() override {
    if (recordPerFrame) Note("LateUpdate", onLateUpdate);
  }
  void OnGUI() override {
    if (recordPerFrame) Note("OnGUI", nullptr);
  }
  void OnDisable() override { Note("OnDisable", onDisable); }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }
  void OnApplicationQuit() override { Note("OnApplicationQuit", nullptr); }
  void OnApplicationPause(bool p) override {
    Note(p ? "OnApplicationPause(true)" : "OnApplicationPause(false)", nullptr);
  }

  void Note(const std::string& what, const std::function<void(CallbackRecorder&)>& then) {
    Journal::Add(GetName() + "." + what);
    if (then) then(*this);
  }
};

}  // namespace testsupport
