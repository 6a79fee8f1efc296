#pragma once
// Components for the resource and scene tests: they record their callbacks into one shared
// journal, and carry fields of the kinds the loaders fill.
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

namespace testing_content {

std::vector<std::string>& Journal();

class Probe : public engine::Component {
 public:
  int speed = 1;
  std::string label;
  engine::Ref<engine::GameObject> target;
  engine::Ref<Probe> peer;
  std::vector<engine::Ref<engine::GameObject>> targets;
  engine::Ref<engine::GameObject> prefab;
  int fired = 0;
  std::string said;

  template <class V>
  void Visit(V& v) {
    v("speed", speed);
    v("label", label);
    v("target", target);
    v("peer", peer);
    v("targets", targets);
    v("prefab", prefab);
    v.Method("Fire", &Probe::Fire);
    v.Method("Say", &Probe::Say);
    v.Method("Ping", &Probe::Ping);
  }
  void Fire(int n) { fired += n; }
  void Say(const std::string& s) { said = s; }
  void Ping() { ++fired; }

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { Journal().push_back(std::string(what) + ":" + GetGameObject()->GetName()); }
};

// A second registered type, for references that name their component.
class Marker : public engine::Component {
 public:
  float weight = 0;
  template <class V>
  void Visit(V& v) {
    v("weight", weight);
  }
};

}  // namespace testing_content
