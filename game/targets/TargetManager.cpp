/*
 * Builds the targets of a level from its data rows and keeps them for the rounds to work on.
 * Loading turns group rows into trees, AddTarget() files each node by round, and a pass over the
 * finished set dresses the nodes and links successors before the random groups are shuffled. The
 * round methods and lookups then go through GetRoundTargets(), which hands out copies of the round
 * lists. Those lists hold plain pointers into owned_, so a node taken off a list stays valid until
 * DestroyTargetObjects() empties owned_ or the manager goes. The depth bounds grow while trees are
 * built, which is why the miss catcher is placed last.
 */
#include "game/targets/TargetManager.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Renderer.h"
#include "game/core/DetectHardware.h"
#include "game/core/OrrinUtils.h"
#include "game/core/RandomGenerator.h"
#include "game/core/Startup/Core.h"
#include "game/data/CommonDefines.h"
#include "game/data/DataManager.h"
#include "game/data/PlayerInfo.h"
#include "game/targets/AnimationPlayer.h"
#include "game/targets/RoundTarget.h"
#include "game/targets/TargetAssets.h"
#include "game/targets/TargetData.h"
#include "game/targets/TargetRendererGather.h"
#include "game/targets/TargetText.h"
#include "game/targets/TargetMediator.h"

namespace {

using KT::Data::CommonDefines;
using ObstacleType = kelvo::TargetController::ObstacleType;

constexpr std::int32_t TIMED_LEVEL = 1;
constexpr float TIMED_MAX_Z = 200.0f;
constexpr float ROUNDS_MAX_Z = 220.0f;
// Negative so that the marks stay apart from the playing rounds: ResetRoundTargets() walks the
// earlier rounds from 0 up and so leaves the marks where they are.
constexpr std::int32_t MARK_ROUND = -1;
// Where a successor built at load time waits until its predecessor hands over.
const glm::vec3 PARKED{0.0f, -50.0f, -50.0f};

kelvo::TableData* Tables() { return DataManager::Instance().csvData.get(); }

// Row lookups that answer null without the table's own error line: the callers say what a
// missing row means for them.
template <class Row>
const Row* QuietRow(Row* (kelvo::TableData::*lookup)(std::int32_t, Row*), std::int32_t id) {
  // The lookup gets the address of a local fallback row and hands it back when the id has no row,
  // so comparing addresses tells a miss from a real row. The fallback dies with this call and must
  // not be returned, hence the null.
  kelvo::TableData* tables = Tables();
  if (!tables) return nullptr;
  Row none;
  const Row* row = (tables->*lookup)(id, &none);
  return row == &none ? nullptr : row;
}
const kelvo::TargetDataDefine* TargetRow(std::int32_t id) {
  return QuietRow(&kelvo::TableData::GetTargetDataByID, id);
}
const kelvo::LevelDefine* LevelRow(std::int32_t id) { return QuietRow(&kelvo::TableData::GetLevelByID, id); }

void DataError(const std::string& what) { engine::Log::Error("TargetManager: " + what); }

// A target without a controller counts as plain, just like one whose controller has type None.
// checkRoundTarget() relies on this to decide which targets hold a round open.
bool IsPlain(const TargetObject* t) {
  const kelvo::TargetController* c = t->targetCtrl.Get();
  return !c || c->TcType == ObstacleType::None;
}

// Without a controller the answer is false for whichever type is asked, None included, so this is
// not the opposite of IsPlain().
bool IsType(const TargetObject* t, ObstacleType type) {
  const kelvo::TargetController* c = t->targetCtrl.Get();
  return c && c->TcType == type;
}

// The template's behaviour component, as the template set it.
AnimationPlayer* TemplateBehaviour(const TargetObject* t) {
  const TargetData* shape = t->m_shape.Get();
  return shape ? shape->shape.aniPlayer.Get() : nullptr;
}

// Planar shadows for the device, and grey for a distance mark the level does not name.
void Dress(TargetObject* node, const std::string& markText, IBaseField* field, float groundHeight) {
  // Runs for every node after loading and again for a node built later through
  // PostProcessTargetReborn(). A node without a renderer gather is left as it is. When no hardware
  // information exists, feature level 0 is used.
  TargetRendererGather* gather = node->customerRenderer();
  if (!gather) return;
  const int feature = KTCore::Core::hardware() ? KTCore::Core::hardware()->s_feature() : 0;
  gather->ApplyShadow(feature, field, node->getWorldPos().y, groundHeight);
  if (!node->isDistanceMark || node->theSpecDistance(markText)) return;
  for (const auto& ref : gather->Renderers) {
    engine::Renderer* r = ref.Get();
    engine::Material* own = r ? r->GetMaterial() : nullptr;
    if (!own) continue;
    // The two keywords are a pair, so one is switched off as the other goes on. With mark text
    // "50|90" the marks at 30 and 70 are built as well, and this is what greys them.
    own->DisableKeyword("GRAY_OFF");
    own->EnableKeyword("GRAY_ON");
  }
}

}  // namespace

TargetManager::TargetManager(TargetMediator* battleMediator) : mediator(battleMediator) { ResetDepthBounds(); }

// The farthest depth starts at the level's floor: 200 on a timed level, 220 on a level with a
// round table, else nothing.
void TargetManager::ResetDepthBounds() {
  // LoadTree() raises the maximum but does not lower it, so the value set here is a floor: on a
  // timed level a target at 150 leaves it at 200, one at 250 moves it to 250. The timed test comes
  // first and wins over a round table. A minimum of 0 stands for "no real target seen yet".
  maxTargetZ_ = 0.0f;
  minTargetZ_ = 0.0f;
  if (!mediator) return;
  const kelvo::ChallengeDataDefine& challenge = mediator->challenge();
  if (challenge.ConstraintType == TIMED_LEVEL) {
    maxTargetZ_ = TIMED_MAX_Z;
  } else if (const kelvo::LevelDefine* level = LevelRow(challenge.ID);
             level && !level->roundTargetIds.empty()) {
    maxTargetZ_ = ROUNDS_MAX_Z;
  }
}

TargetManager::~TargetManager() = default;

std::shared_ptr<TargetManager> TargetManager::Instance(TargetMediator* mediator) {
  // A null mediator makes this a plain getter that leaves the current manager alone.
  if (!mediator) return current_();
  // The previous battle's targets go with their manager: nothing of theirs may answer a shot
  // of the new battle.
  if (current_()) current_()->DestroyTargetObjects();
  current_() = std::make_shared<TargetManager>(mediator);
  return current_();
}

void TargetManager::DestroyTargetObjects() {
  // The engine objects are reached through the nodes, so they are destroyed before owned_ is
  // emptied. The lists are cleared ahead of owned_ because they point into it.
  for (const auto& node : owned_)
    if (engine::GameObject* obj = node->m_objShape.Get()) engine::Object::Destroy(obj);
  targets.clear();
  roundTargets.clear();
  roundRandomTargets.clear();
  owned_.clear();
}

engine::Transform* TargetManager::TargetRoot() const {
  return mediator ? mediator->TargetRoot() : nullptr;
}

// --- loading -------------------------------------------------------------------------------

void TargetManager::load(std::int32_t groupId, const std::string& markText, IBaseField* field) {
  // Loading again rebuilds the level: what an earlier load built goes first, so no target is
  // built twice and the depth bounds are this load's own.
  DestroyTargetObjects();
  ResetDepthBounds();
  // Kept beyond the load because PostProcessTargetReborn() needs the field to dress nodes built
  // during play, and does nothing while it is null.
  mFieldEnv = field;
  RandomGenerator generator;
  generator.Init(5);
  missColl = MissCollider::ctorOne();
  LoadMarkTargets(markText);

  std::map<std::int32_t, std::int32_t> rounds;
  if (const kelvo::LevelDefine* level = LevelRow(groupId)) {
    // A round table that does not read has been logged; every tree then plays in round 0.
    rounds = RoundTarget::GetRoundTargetDict(level->roundTargetIds).value_or(rounds);
  } else {
    DataError(std::string("no Level row ") + std::to_string(groupId) + "; every target is put in round 0");
  }
  for (const kelvo::TargetGroupDefine* group : GetTargetIDs(std::to_string(groupId), generator, 0)) {
    const kelvo::TargetDataDefine* row = TargetRow(group->TargetID);
    if (!row) {
      DataError(std::string("TargetGroup row ") + std::to_string(group->ID) + " names TargetData row " +
                std::to_string(group->TargetID) + ", which does not exist; the row is skipped");
      continue;
    }
    // Rounds are looked up by the TargetData row's ID, not by the group row's, so two group rows
    // naming the same target land in the same round. A target the level does not list goes to
    // round 0.
    const auto it = rounds.find(row->ID);
    smartLoadTree(nullptr, row, nullptr, it != rounds.end() ? it->second : 0, markText);
  }
  // Linking searches all the nodes for a successor, so every tree must be built by now. The
  // shuffle also needs complete random groups, since AddTarget() appends to them.
  postProcessIfLoadFinished(markText, field);
  sortRandomTargets();
  clearAll();
  if (MissCollider* catcher = missColl.Get()) catcher->SetEnvs(maxTargetZ_, MISS_DISTANCE, TargetRoot());
}

void TargetManager::LoadMarkTargets(const std::string& markText) {
  if (OrrinUtils::isNullOrEmprty(markText)) return;
  // "50|90@12@3": distances, then the side offset and height the marks use.
  const std::string distances = targettext::Split(markText, '@').front();
  // Starts at 0, so negative distances add nothing, and a farthest distance under 30 builds no
  // marks. The 64-bit type keeps the step of 20 in the loop below from overflowing when the text
  // gives a distance near the 32-bit limit.
  std::int64_t farthest = 0;
  for (const std::string& piece : targettext::Split(distances, '|')) {
    const std::optional<std::int32_t> d = targettext::ParseInt(piece);
    if (!d) {
      DataError("mark text \"" + markText + "\": \"" + piece +
                "\" is not a distance; no distance marks are built");
      return;
    }
    farthest = std::max<std::int64_t>(farthest, *d);
  }
  // Every mark up to the farthest listed distance, listed or not (unlisted ones are greyed).
  for (std::int64_t d = 30; d <= farthest; d += 20) {
    for (const std::int64_t id : {d, -d})
      if (const kelvo::TargetDataDefine* row = TargetRow(static_cast<std::int32_t>(id)))
        LoadTree(nullptr, row, nullptr, MARK_ROUND, markText);
  }
}

TargetObject* TargetManager::LoadTree(TargetObject* father, const kelvo::TargetDataDefine* row,
                                      engine::Transform* parent, std::int32_t round,
                                      const std::string& markText) {
  if (!row) return nullptr;
  // Noted before the fallback to the target root, because the depth rule below must tell a given
  // parent from the default one.
  const bool explicitParent = parent != nullptr;
  if (!parent) parent = TargetRoot();
  // The node is filed before its children are built, so a parent stands ahead of its children in
  // `targets` and in the round's list. AddTarget() passes a failed build on as null.
  TargetObject* node =
      AddTarget(round, TargetObject::GetTarget(father, round, mediator, row, parent, markText, this));
  if (!node) return nullptr;

  // Depth: a tree root records its parent's depth; a child hung under a given node adds the
  // row's own (unscaled) z.
  float z = parent ? parent->GetPosition().z : 0.0f;
  if (explicitParent) z += row->TargetPos[2];
  maxTargetZ_ = std::max(maxTargetZ_, z);
  // A minimum of 0 is read as unset, so the first real target sets it whatever its depth: depths
  // 90, 50 and 70 give 90, then 50, then stay at 50. Nodes that are not real targets do not count
  // here, though they do count for the maximum.
  if (node->isRealTarget && (z < minTargetZ_ || minTargetZ_ == 0.0f)) minTargetZ_ = z;

  if (CommonDefines::IsEmptyString(row->Child)) return node;
  // Marks the row as under construction, so that smartLoadTree() refuses it further down: if row 5
  // has child 7 and row 7 has child 5, the second 5 is cut off. If the row was already marked by
  // an outer call, `guarded` is false and the mark is left for that call to remove.
  const bool guarded = building_.insert(row->ID).second;
  const std::vector<std::string> pieces = targettext::Split(row->Child, '#');
  // The index pairs each child with the node name at the same position in cNode. With Child
  // "none#12" and cNode "a#b", row 12 hangs under "b", which is why a placeholder still uses up
  // its position.
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    engine::Transform* childParent = parentTransNode(*row, node, i);
    const std::optional<std::int32_t> id = targettext::ParseInt(pieces[i]);
    if (!id) continue;  // "none" and other placeholders keep the position free
    const kelvo::TargetDataDefine* child = TargetRow(*id);
    if (!child) {
      DataError(std::string("row ") + std::to_string(row->ID) + " names child row " + pieces[i] +
                ", which does not exist; the child is skipped");
      continue;
    }
    smartLoadTree(node, child, childParent, round, markText);
  }
  if (guarded) building_.erase(row->ID);
  return node;
}

void TargetManager::smartLoadTree(TargetObject* father, const kelvo::TargetDataDefine* row,
                                  engine::Transform* parent, std::int32_t round,
                                  const std::string& markText) {
  // Two guards work together: building_ catches a row whose children are still being built further
  // up the call stack, while `chain` catches a successor ring such as 3, 4, 3, whose rows have
  // already left building_.
  std::set<std::int32_t> chain;
  for (const kelvo::TargetDataDefine* r = row; r;) {
    if (building_.count(r->ID) != 0 || !chain.insert(r->ID).second) {
      DataError(std::string("row ") + std::to_string(r->ID) +
                " is named again as a child or successor while its own tree is being built; the cycle is cut "
                "there");
      return;
    }
    // The successor is built right away, beside its predecessor and with the same father and
    // parent. postProcessIfLoadFinished() links and parks it later. A row that does not build ends
    // the chain, since nothing could hand over to what follows.
    if (!LoadTree(father, r, parent, round, markText)) return;
    // Rules 1 and 2 go on to the row named by ReID. Rules 0 and 4 stop here; for rule 4 the
    // replacement is left to the activation in showRoundTarget().
    switch (r->DieRule) {
      case 0:
      case 4:
        return;
      case 1:
      case 2:
        break;
      default:
        DataError(std::string("row ") + std::to_string(r->ID) + std::string(" has DieRule ") +
                  std::to_string(r->DieRule) +
                  ", which is none of 0, 1, 2 and 4; it is read as 0 (nothing follows its death)");
        return;
    }
    if (r->ReID <= 0) return;
    const kelvo::TargetDataDefine* next = TargetRow(r->ReID);
    if (!next)
      DataError(std::string("row ") + std::to_string(r->ID) + std::string(" names successor row ") +
                std::to_string(r->ReID) + ", which does not exist; the chain ends there");
    r = next;
  }
}

std::vector<const kelvo::TargetGroupDefine*> TargetManager::GetTargetIDs(const std::string& groupIds,
                                                                         RandomGenerator& generator,
                                                                         std::int32_t drawIndex) {
  std::vector<const kelvo::TargetGroupDefine*> out;
  kelvo::TableData* tables = Tables();
  if (groupIds.empty() || !tables) return out;
  const std::vector<std::string> pieces = targettext::Split(groupIds, ',');
  // With one piece the generator is not asked. load() passes a single number, so its choice does
  // not depend on the draw.
  const std::size_t pick =
      pieces.size() == 1
          ? 0
          : static_cast<std::size_t>(generator.GetRange(drawIndex, 0, static_cast<int>(pieces.size())));
  const std::optional<std::int32_t> group =
      pick < pieces.size() ? targettext::ParseInt(pieces[pick]) : std::nullopt;
  // A piece that is not a number gives an empty result without an error. The pointers returned
  // below refer to rows inside the table, so they are good only as long as the table stays loaded
  // and unchanged.
  if (!group) return out;
  for (const kelvo::TargetGroupDefine& row : tables->TargetGroup)
    if (row.GroupID == *group) out.push_back(&row);
  return out;
}

engine::Transform* TargetManager::parentTransNode(const kelvo::TargetDataDefine& row, TargetObject* node,
                                                  std::size_t i) const {
  // Too few names, or a name not found under the node, falls back to the target root, so the child
  // is still built.
  if (node && !CommonDefines::IsEmptyString(row.cNode)) {
    const std::vector<std::string> names = targettext::Split(row.cNode, '#');
    if (names.size() > i)
      if (engine::Transform* found = node->FindNode(names[i])) return found;
  }
  return TargetRoot();
}

void TargetManager::postProcessIfLoadFinished(const std::string& markText, IBaseField* field) {
  const float groundHeight = GetGroundHeight();
  for (std::size_t i = 0; i < targets.size(); ++i) {
    TargetObject* node = targets[i];
    Dress(node, markText, field, groundHeight);
    // A node that does not ask for an immediate successor is still dressed, but gets no link.
    if (!node->hasNextObjCreateImmediately()) continue;
    // The first node of the successor's row that nobody precedes yet, in build order.
    for (TargetObject* candidate : targets) {
      // The prevTarObj test gives each successor a single predecessor. If two nodes of row 10 with
      // ReID 20 are followed by two nodes of row 20, the first takes the first 20, and the second
      // finds it taken and gets the other.
      if (candidate == node || candidate->m_targetData.ID != node->m_targetData.ReID ||
          candidate->prevTarObj || LinksBack(node, candidate))
        continue;
      node->nextTarObj = candidate;
      candidate->prevTarObj = node;
      candidate->SetPos(PARKED, true);
      break;
    }
  }
}

// True when `candidate` already precedes `node` (linking them would close a ring).
bool TargetManager::LinksBack(TargetObject* node, TargetObject* candidate) const {
  // Walks back along the predecessors. If B already follows A and B's ReID names A's row, the walk
  // from B meets A and the link is refused. The step count ends the walk even if the links should
  // already form a ring.
  std::size_t steps = 0;
  for (TargetObject* p = node->prevTarObj.Get(); p && steps <= owned_.size();
       p = p->prevTarObj.Get(), ++steps)
    if (p == candidate) return true;
  return false;
}

void TargetManager::PostProcessTargetReborn(TargetObject* node, const std::string& markText) {
  if (!node || !node->customerRenderer() || !mFieldEnv) return;
  Dress(node, markText, mFieldEnv, GetGroundHeight());
}

void TargetManager::sortRandomTargets() {
  // showRoundTarget() moves the index on before using it, so after this reset the first group of
  // two or more shows its member 1, not 0.
  mCurRandomIdx = 0;
  for (auto& [round, list] : roundRandomTargets) {
    // A moved-from vector has no promised content, so the list is cleared before it is refilled.
    // Each draw takes its member out of `scratch`, so every member comes back exactly once.
    std::vector<TargetObject*> scratch = std::move(list);
    list.clear();
    while (!scratch.empty()) {
      const int at = engine::Random::Range(0, static_cast<int>(scratch.size()));
      list.push_back(scratch[static_cast<std::size_t>(at)]);
      scratch.erase(scratch.begin() + at);
    }
  }
}

void TargetManager::RemoveTree(std::int32_t round, TargetObject* node) {
  // Membership in `targets` decides whether anything happens, so removing the same node twice, or
  // passing null, is harmless. The node is not freed: owned_ keeps it for callers still holding
  // its pointer.
  const auto held = std::find(targets.begin(), targets.end(), node);
  if (!node || held == targets.end()) return;
  targets.erase(held);
  for (auto* lists : {&roundTargets, &roundRandomTargets})
    if (auto it = lists->find(round); it != lists->end()) std::erase(it->second, node);
}

float TargetManager::GetGroundHeight() const {
  const PlayerInfo* player = mediator ? mediator->CurPlayer() : nullptr;
  // The height comes from the field the player chose, not from the group being loaded. Without a
  // mediator, a player or a row it is 0.
  const kelvo::LevelDefine* level = player ? LevelRow(player->choosenFieldID) : nullptr;
  return level ? level->shadowPlane : 0.0f;
}

bool TargetManager::IsKeyTarget(const std::string& templateName) {
  // Matches anywhere in the name and is case-sensitive.
  return templateName.find("RollDroid") != std::string::npos;
}

engine::GameObject* TargetManager::DistanceShadow() {
  // Loaded on first use and kept. If the load gives null, the next call tries again.
  if (!_distanceShadow)
    _distanceShadow = targetassets::Load<engine::GameObject>("Unpack/DistanceShadow", true);
  return _distanceShadow.Get();
}

TargetObject* TargetManager::AddTarget(std::int32_t round, std::unique_ptr<TargetObject> target) {
  if (!target) return nullptr;
  // owned_ stores pointers to the nodes, not the nodes themselves, so this address stays good when
  // the vector grows.
  TargetObject* node = owned_.emplace_back(std::move(target)).get();
  node->mTargetMgr = this;
  node->mShootRound = round;
  targets.push_back(node);
  roundTargets[round].push_back(node);
  // Asking for the entry creates it even if the node is not random, so a round can have an empty
  // random group. showRoundTarget() therefore tests for empty as well as for absent.
  std::vector<TargetObject*>& random = roundRandomTargets[round];
  if (TargetAttriExt::check(node->m_targetData.Attrib, TargetAttribs::ShowRandomOne)) random.push_back(node);
  return node;
}

// --- rounds --------------------------------------------------------------------------------

void TargetManager::showRoundTarget(std::int32_t round) {
  // Activation may build replacements into this round's list: only the members present now
  // are activated, over a copy.
  const std::vector<TargetObject*> members = GetRoundTargets(round);
  std::vector<TargetObject*> wereDead;
  for (TargetObject* t : members) {
    // Noted before Activate(), because only the nodes that were dead when the round began are to
    // be dropped afterwards.
    if (t->IsDead()) wereDead.push_back(t);
    t->Activate();
  }
  // A dead node with DieRule 4 and a ReID above 0 makes checkRoundTarget() answer "not cleared".
  // Once its replacement has come with the activation it must leave the lists, or the round could
  // not be cleared.
  for (auto it = wereDead.rbegin(); it != wereDead.rend(); ++it)
    if ((*it)->m_targetData.DieRule == 4) RemoveTree(round, *it);

  const auto random = roundRandomTargets.find(round);
  if (random == roundRandomTargets.end() || random->second.empty()) return;
  const std::vector<TargetObject*> group = random->second;
  // One position for the whole level, moved on at every round start that has a group.
  mCurRandomIdx = (mCurRandomIdx + 1) % static_cast<std::int32_t>(group.size());
  // The chosen member gets no call of its own: it stays as Activate() left it above. In a group of
  // three, successive starts choose 1, 2 and 0. Since the index is shared by all rounds, the
  // modulo brings it back into range when the next group is smaller.
  for (std::size_t i = 0; i < group.size(); ++i)
    if (static_cast<std::int32_t>(i) != mCurRandomIdx) group[i]->Wait();
}

void TargetManager::ActiveCoadjutress(std::int32_t round) {
  // Works for round 0 alone, and activates just the first match in list order.
  if (round != 0) return;
  for (TargetObject* t : GetRoundTargets(0))
    if (IsType(t, ObstacleType::Woman)) {
      t->Activate();
      return;
    }
}

bool TargetManager::checkRoundTarget(std::int32_t round) const {
  for (const TargetObject* t : GetRoundTargets(round)) {
    if (!t->isRealTarget || !IsPlain(t)) continue;
    // A dead target of this kind does not end the round: with DieRule 4 and ReID 31 the round
    // stays open, with ReID 0 the target counts as finished.
    const bool replacementToCome = t->m_targetData.DieRule == 4 && t->m_targetData.ReID > 0;
    if (!t->IsDead() || replacementToCome) return false;
  }
  return true;
}

void TargetManager::roundCollision(std::int32_t round, bool enable) const {
  if (!enable) return;
  for (TargetObject* t : GetRoundTargets(round)) t->ActivateCollider(true);
}

void TargetManager::roundInteractiveCollision(std::int32_t round, bool enable) const {
  // Unlike roundCollision(), this switches both ways, and it leaves alone the members that stop
  // arrows.
  for (TargetObject* t : GetRoundTargets(round))
    if (!t->IsStopArrowMoving()) t->ActivateCollider(enable);
}

bool TargetManager::isInteractive(std::int32_t round) const {
  // Dead members count too, since IsDead() is not asked. An unknown round gives an empty list and
  // so false.
  const std::vector<TargetObject*> members = GetRoundTargets(round);
  return std::any_of(members.begin(), members.end(),
                     [](const TargetObject* t) { return !t->IsStopArrowMoving(); });
}

void TargetManager::StopRoundAnim(std::int32_t round) const {
  for (TargetObject* t : GetRoundTargets(round))
    if (!t->IsDead()) t->StopAnimation();
}

void TargetManager::PauseRoundAnim(std::int32_t round) const {
  for (TargetObject* t : GetRoundTargets(round))
    if (!t->IsDead()) t->PauseAnimation();
}

void TargetManager::ChangeRoundAnimSpeed(std::int32_t round, float ratio) const {
  for (TargetObject* t : GetRoundTargets(round))
    if (!t->IsDead()) t->ChangeAnimationSpeed(ratio);
}

void TargetManager::SetDestroyDelay(std::int32_t round) const {
  for (TargetObject* t : GetRoundTargets(round))
    if (!t->IsDead() && t->isRealTarget) t->ChangeDestoryDelay();
}

void TargetManager::OnPauseOrStart(std::int32_t round, float pauseFactor) const {
  for (TargetObject* t : GetRoundTargets(round)) {
    if (t->IsDead()) continue;
    // Every live member gets the factor. The steps after the next test are for real targets with a
    // controller.
    t->SetAniPauseOrStart(pauseFactor);
    kelvo::TargetController* ctrl = t->targetCtrl.Get();
    if (!t->isRealTarget || !ctrl) continue;
    // Resuming leaves the countdown off too: the HUD's counter switches it on again.
    ctrl->destoryTimerEnable = false;
    if (ctrl->TcType == ObstacleType::Woman)
      if (AnimationPlayer* behaviour = TemplateBehaviour(t)) behaviour->PauseAnimation(pauseFactor);
  }
}

// --- lookups -------------------------------------------------------------------------------

std::vector<TargetObject*> TargetManager::GetRoundTargets(std::int32_t round) const {
  // Uses find() so that asking about an unknown round does not create it, since
  // ResetRoundTargets() takes a missing entry to mean that the round does not exist. The copy lets
  // callers loop while targets are added to or taken off the real list.
  const auto it = roundTargets.find(round);
  return it == roundTargets.end() ? std::vector<TargetObject*>{} : it->second;
}

TargetObject* TargetManager::foundTarget(std::int32_t round, const engine::Collider* collider) const {
  if (!collider) return nullptr;
  // The search covers dead members as well, and the first match in list order wins.
  for (TargetObject* t : GetRoundTargets(round))
    if (t->FindCollider(collider)) return t;
  return nullptr;
}

TargetObject* TargetManager::FindObject(std::int32_t round, std::int32_t id) const {
  for (TargetObject* t : GetRoundTargets(round))
    if (t->ID() == id) return t;
  return nullptr;
}

std::vector<TargetObject*> TargetManager::foundRealTarget(std::int32_t round) const {
  std::vector<TargetObject*> out = GetRoundTargets(round);
  std::erase_if(out, [](const TargetObject* t) { return !t->isRealTarget || t->IsDead(); });
  return out;
}

std::vector<TargetObject*> TargetManager::FoundObstacleTarget(std::int32_t round) const {
  std::vector<TargetObject*> out = GetRoundTargets(round);
  // Dead obstacles stay in the result, unlike in foundRealTarget(), so a caller that wants live
  // ones must ask IsDead() itself.
  std::erase_if(out, [](const TargetObject* t) { return IsPlain(t); });
  return out;
}

std::vector<TargetObject*> TargetManager::FoundPromptTarget(std::int32_t round) const {
  std::vector<TargetObject*> out = GetRoundTargets(round);
  std::erase_if(out, [](const TargetObject* t) {
    const kelvo::TargetController* c = t->targetCtrl.Get();
    return !c || c->promptType == kelvo::TargetController::TargetPromptType::None;
  });
  return out;
}

void TargetManager::ResetRoundTargets(std::int32_t round) {
  const auto it = roundTargets.find(round);
  if (it == roundTargets.end()) {
    engine::Log::Error(std::string("ResetRoundTargets round not find:") + std::to_string(round));
    return;
  }
  if (round <= 0) return;
  for (std::int32_t k = 0; k < round; ++k) {
    const auto earlier = roundTargets.find(k);
    if (earlier == roundTargets.end()) continue;
    std::vector<TargetObject*> dead;
    // For round 2, with A live and B dead in round 0 and C live in round 1, A and then C are
    // appended after round 2's own members, and round 0 keeps B. The loop stops below `round`, so
    // the list being filled is not the one being read.
    for (TargetObject* t : earlier->second) (t->IsDead() ? dead : it->second).push_back(t);
    earlier->second = std::move(dead);
  }
}

void TargetManager::PlayFlashAni() const {
  // Goes over a copy, so a change to `targets` during the calls cannot upset the loop.
  for (TargetObject* t : std::vector<TargetObject*>(targets))
    if (!t->IsDead()) t->PlayFlashAni();
}

void TargetManager::ClearAll() {
  for (TargetObject* t : targets) t->ClearAll();
  // Only the lists are emptied here. The nodes remain in owned_, so pointers held elsewhere stay
  // valid until the next load or the next manager.
  targets.clear();
  roundTargets.clear();
  DestroyAllBuild();
}

void TargetManager::DestroyAllBuild() {
  // The object is found by its scene name. If there is none, nothing happens.
  if (engine::GameObject* build = engine::GameObject::Find("RoomBuildList"))
    engine::Object::DestroyImmediate(build);
}
