/*
 * Keeps a hidden instance for each usable effect template and answers lookups by status or, for
 * hits, by score index. load picks the route: the hit route reduces its text to distinct names,
 * passes them to generallyLoad and only then maps indexes onto the finished copies. Both
 * containers refer to the same objects, but destruction goes through m_FxGameObj alone.
 */
#include "game/targets/TargetFx.h"

#include <algorithm>

#include "engine/Resources/Instantiate.h"
#include "game/core/OrrinUtils.h"

void TargetFx::load(TargetManager* manager, TargetEffStatus status, const std::string& listText) {
  if (status == TargetEffStatus::Hit)
    onlyLoadHit(manager, listText);
  else
    generallyLoad(manager, status, listText);
}

// The base load runs first because the copies are made from the templates it leaves in the table.
// If the status has no entry there, the copies from an earlier load stay untouched.
void TargetFx::generallyLoad(TargetManager* manager, TargetEffStatus status, const std::string& listText) {
  TargetEffectObject::load(manager, status, listText);
  const Slots* templates = getTargetEffect(status);
  if (!templates) return;
  std::vector<engine::Ref<engine::GameObject>>& copies = m_FxGameObj[status];
  for (auto& old : copies)
    if (engine::GameObject* go = old.Get()) engine::Object::Destroy(go);
  // Filling with nulls up front keeps copy i beside template i even when a template is empty or
  // cannot be instantiated, so readers must expect null slots.
  copies.assign(templates->size(), nullptr);
  for (std::size_t i = 0; i < templates->size(); ++i) {
    engine::GameObject* original = (*templates)[i].Get();
    if (!original) continue;  // an empty slot gets no copy
    engine::GameObject* copy = engine::Instantiate(original);
    if (!copy) continue;
    copy->SetActive(false);
    if (engine::Transform* p = parent_.Get()) OrrinUtils::AddChild(copy->GetTransform(), p);
    copies[i] = copy;
  }
}

void TargetFx::onlyLoadHit(TargetManager* manager, const std::string& listText) {
  if (KT::Data::CommonDefines::IsEmptyString(listText)) return;
  const std::vector<std::string> halves = targettext::Split(listText, '&');
  if (halves.size() < 2 || KT::Data::CommonDefines::IsEmptyString(halves[1])) return;
  const std::vector<std::string> indexes = targettext::Split(halves[0], ',');
  const std::vector<std::string> names = targettext::Split(halves[1], ',');
  // With "0,1,2&A,B,A" distinct becomes A,B and byIndex becomes 0 to A, 1 to B, 2 to A. Two copies
  // are made, and indexes 0 and 2 share the first.
  std::vector<std::string> distinct;
  std::vector<std::pair<std::int32_t, std::string>> byIndex;  // in first-recorded order
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (std::find(distinct.begin(), distinct.end(), names[k]) == distinct.end()) distinct.push_back(names[k]);
    const std::int32_t index = k < indexes.size() ? targettext::ParseInt(indexes[k]).value_or(0) : 0;
    auto it = std::find_if(byIndex.begin(), byIndex.end(), [index](const auto& e) { return e.first == index; });
    // A repeated index keeps its last name: "1,1&A,B" maps 1 to B, though A is still loaded and
    // copied.
    if (it != byIndex.end())
      it->second = names[k];
    else
      byIndex.emplace_back(index, names[k]);
  }
  std::string joined;
  for (std::size_t i = 0; i < distinct.size(); ++i) {
    if (i) joined += ',';
    joined += distinct[i];
  }
  generallyLoad(manager, TargetEffStatus::Hit, joined);
  const auto* copies = getFxList(TargetEffStatus::Hit);
  if (!copies) return;
  for (const auto& [index, name] : byIndex) {
    for (const auto& copy : *copies) {
      // Matching by prefix accepts an object name that has something after the listed name. The
      // first match in slot order wins, and an index without a match gets no entry here.
      if (copy && targettext::StartsWith(copy->GetName(), name)) {
        mHitFx[index] = copy;
        break;
      }
    }
  }
}

void TargetFx::clearAll() {
  TargetEffectObject::clearAll();
  for (auto& [status, copies] : m_FxGameObj)
    for (auto& copy : copies)
      if (engine::GameObject* go = copy.Get()) engine::Object::Destroy(go);
  m_FxGameObj.clear();
  mHitFx.clear();
}

const std::vector<engine::Ref<engine::GameObject>>* TargetFx::getFxList(TargetEffStatus status) const {
  auto it = m_FxGameObj.find(status);
  return it == m_FxGameObj.end() ? nullptr : &it->second;
}

engine::GameObject* TargetFx::getFxList(TargetEffStatus status, std::int32_t scoreIndex) const {
  if (status != TargetEffStatus::Hit) return nullptr;
  // The exact index is tried first, then 0. A null reference counts as a miss, so the fallback
  // also covers an index whose copy is gone.
  for (std::int32_t key : {scoreIndex, 0}) {
    auto it = mHitFx.find(key);
    if (it != mHitFx.end() && it->second) return it->second.Get();
  }
  return nullptr;
}

std::string TargetFx::dump() const {
  std::string text;
  for (const auto& entry : mHitFx) {
    text += std::to_string(entry.first);
    text += ';';
  }
  return text;
}
