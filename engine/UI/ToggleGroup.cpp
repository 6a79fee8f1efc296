/*
 * Lists the registered toggles by Ref and turns the others off when one comes on. Each change goes
 * back through the toggle's own setter, which in turn asks AnyTogglesOn and allowSwitchOff whether
 * it may stay off.
 */
#include "engine/UI/ToggleGroup.h"

#include <algorithm>

#include "engine/UI/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* t) {
  Ref<Toggle> r(t);
  if (std::find(toggles_.begin(), toggles_.end(), r) == toggles_.end()) toggles_.push_back(r);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
  Ref<Toggle> r(t);
  // Entries whose toggle is gone are dropped along with `t`, so dead refs leave the list here.
  toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& x) { return !x || x == r; }),
                 toggles_.end());
}

std::vector<Toggle*> ToggleGroup::GetToggles() const {
  std::vector<Toggle*> out;
  for (const auto& r : toggles_) {
    if (Toggle* t = r.Get()) out.push_back(t);
  }
  return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  for (Toggle* t : GetToggles()) {
    if (t == toggle) continue;
    if (sendCallback) {
      t->SetIsOn(false);
    } else {
      t->SetIsOnWithoutNotify(false);
    }
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : GetToggles()) {
    if (t->GetIsOn()) return true;
  }
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : GetToggles()) {
    if (t->GetIsOn()) out.push_back(t);
  }
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool old = allowSwitchOff;
  // Lifted for the loop, or the last toggle to go off would find none on and turn itself back on.
  allowSwitchOff = true;
  for (Toggle* t : GetToggles()) {
    if (sendCallback) {
      t->SetIsOn(false);
    } else {
      t->SetIsOnWithoutNotify(false);
    }
  }
  allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
  std::vector<Toggle*> all = GetToggles();
  if (!allowSwitchOff && !AnyTogglesOn() && !all.empty()) {
    all.front()->SetIsOn(true);
    NotifyToggleOn(all.front());
  }
  // With several on, the first in registration order stays on.
  std::vector<Toggle*> on = ActiveToggles();
  if (on.size() > 1) NotifyToggleOn(on.front());
}

}  // namespace engine
