#pragma once
// What every UI event carries: the event system that sent it, and a used flag a handler can
// set to tell later handlers the event was taken.
namespace engine {

class EventSystem;
class GameObject;

class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* eventSystem = nullptr) : eventSystem_(eventSystem) {}
  virtual ~BaseEventData() = default;

  EventSystem* GetEventSystem() const { return eventSystem_; }
  GameObject* GetSelectedObject() const;
  void SetSelectedObject(GameObject* go);
  bool used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }

 private:
  EventSystem* eventSystem_;
  bool used_ = false;
};

}  // namespace engine
