#pragma once
// A target's effect pool: templates per status (the base table) and, index for index, hidden
// copies made from them; Hit copies are also keyed by hit-zone score index. Copies are this
// pool's own and are destroyed by clearAll.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "game/targets/TargetEffectObject.h"

class TargetFx : public TargetEffectObject<engine::GameObject> {
 public:
  // Hit goes through onlyLoadHit, every other status through generallyLoad.
  void load(TargetManager* manager, TargetEffStatus status, const std::string& listText) override;
  // Text "<index>,<index>...&<name>,<name>...": index k belongs to name k. Without "&" or
  // names nothing is loaded; an index that does not read counts as 0.
  void onlyLoadHit(TargetManager* manager, const std::string& listText);
  void generallyLoad(TargetManager* manager, TargetEffStatus status, const std::string& listText);
  // Destroys the copies and forgets the Hit map.
  void clearAll() override;

  // The status's copies, or null.
  const std::vector<engine::Ref<engine::GameObject>>* getFxList(TargetEffStatus status) const;
  // For Hit: the copy of the score index, else the one of index 0, else null; null for any
  // other status.
  engine::GameObject* getFxList(TargetEffStatus status, std::int32_t scoreIndex) const;

  engine::Transform* GetParent() const { return parent_.Get(); }
  void SetParent(engine::Transform* parent) { parent_ = parent; }

  // The keys of the hit map, each followed by ";" (a diagnostic text).
  std::string dump() const;

 private:
  std::map<TargetEffStatus, std::vector<engine::Ref<engine::GameObject>>> m_FxGameObj;
  std::map<std::int32_t, engine::Ref<engine::GameObject>> mHitFx;
  engine::Ref<engine::Transform> parent_;
};
