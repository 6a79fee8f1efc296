#pragma once
// Per-status table of a target's loaded assets of type T, filled from comma-separated list texts
// of names under "Prefabs/Effect/effects/". Owned by one target node. The assets are shared
// (templates and clips of the content), so clearing only lets go of them.
#include <map>
#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/Ref.h"
#include "game/data/CommonDefines.h"
#include "game/targets/TargetAssets.h"
#include "game/targets/TargetAttribs.h"
#include "game/targets/TargetText.h"

class TargetManager;

template <class T>
class TargetEffectObject {
 public:
  using Slots = std::vector<engine::Ref<T>>;

  virtual ~TargetEffectObject() = default;

  // One slot per name of the list text, in order; a slot stays empty for an empty name or a
  // missing asset ("fullpath : <path>" logged). "none" or an empty list text loads nothing and
  // keeps what the status had.
  virtual void load(TargetManager* manager, TargetEffStatus status, const std::string& listText) {
    (void)manager;
    if (KT::Data::CommonDefines::IsEmptyString(listText)) return;
    const std::vector<std::string> names = targettext::Split(listText, ',');
    Slots& slots = m_FxSampe[status];
    slots.assign(names.size(), nullptr);
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i].empty()) continue;
      const std::string path = "Prefabs/Effect/effects/" + names[i];
      T* asset = targetassets::Load<T>(path);
      if (!asset) {
        engine::Log::Error("fullpath : " + path);
        continue;
      }
      slots[i] = asset;
    }
  }
  // The status's slots, or null when it was never loaded.
  virtual const Slots* getTargetEffect(TargetEffStatus status) const {
    auto it = m_FxSampe.find(status);
    return it == m_FxSampe.end() ? nullptr : &it->second;
  }
  virtual void clearAll() { m_FxSampe.clear(); }

 protected:
  std::map<TargetEffStatus, Slots> m_FxSampe;
};
