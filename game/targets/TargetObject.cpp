/*
 * Turns one target data row into a usable node: GetTarget checks the row, copies its template into
 * the scene, then lets InitInfo, one of the two InitData overloads and findAnimationClip fill the
 * node in turn. That order matters, because InitInfo sets the row copy, transform, controller and
 * distance-mark flag that the later steps read. The remaining methods answer from that state, and
 * many test their references first because the scene object can go before the node does. Clip
 * lengths are shared across the nodes of a run through AnimDurations.
 */
#include "game/targets/TargetObject.h"

#include <algorithm>

#include "engine/Animation/AnimationClip.h"
#include "engine/Animation/RuntimeAnimatorController.h"
#include "engine/Core/Log.h"
#include "engine/Resources/ContentPath.h"
#include "engine/Resources/Instantiate.h"
#include "game/core/CameraMoveController.h"
#include "game/core/OrrinUtils.h"
#include "game/data/CommonDefines.h"
#include "game/data/DataManager.h"
#include "game/data/PlayerInfo.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/targets/AnimationPlayer.h"
#include "game/targets/RoleHaemalStrandCtrl.h"
#include "game/targets/TargetAssets.h"
#include "game/targets/TargetController.h"
#include "game/targets/TargetData.h"
#include "game/targets/TargetPoolLists.h"
#include "game/targets/TargetExplodEffect.h"
#include "game/targets/TargetManager.h"
#include "game/targets/TargetOpenRigiBody.h"
#include "game/targets/TargetRendererGather.h"
#include "game/targets/TargetText.h"
#include "game/targets/TambroDropArmController.h"
#include "game/targets/destruction.h"
#include "game/targets/TargetMediator.h"

namespace {

using KT::Data::CommonDefines;

// The template name and, for "template#override#type", the override controller and type.
struct TemplateName {
  std::string name, overrideName;
  std::int32_t overrideType = 0;
};

// Anything but exactly three pieces keeps the whole string as the template name. "man#walk#2"
// gives name "man", override "walk" and type 2, while "man#walk" stays "man#walk" with no
// override. A type that is not a number becomes 0.
TemplateName ParseResourceName(const std::string& resource) {
  TemplateName t{resource, {}, 0};
  const std::size_t hash = resource.find('#');
  if (hash == std::string::npos || hash == 0) return t;
  const std::vector<std::string> pieces = targettext::Split(resource, '#');
  if (pieces.size() != 3) return t;
  t.name = pieces[0];
  t.overrideName = pieces[1];
  t.overrideType = targettext::ParseInt(pieces[2]).value_or(0);
  return t;
}

void BuildError(const kelvo::TargetDataDefine* row, const std::string& what) {
  const std::string id = row ? std::to_string(row->ID) : std::string("(none)");
  engine::Log::Error("TargetObject::GetTarget: TargetData row " + id + ": " + what + "; the row is skipped");
}

// Null without a mediator, a player or loaded tables. GetTarget accepts that and goes on with
// empty rigid-body lists and a field of view of 0.
const kelvo::LevelDefine* LevelOf(TargetMediator* mediator) {
  PlayerInfo* player = mediator ? mediator->CurPlayer() : nullptr;
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  if (!player || !tables) return nullptr;
  return tables->GetLevelByID(player->choosenFieldID);
}

}  // namespace

TargetObject::TargetObject() { SetName("TargetObject"); }

namespace {
// The run's clip lengths, by clip name.
struct ClipDurations {
  std::map<std::string, float> durations;
};
}  // namespace

// The keys are clip names as the row or the caller spells them, not the names stored in the clip
// assets.
std::map<std::string, float>& TargetObject::AnimDurations() { return RunState::Get<ClipDurations>().durations; }

std::unique_ptr<TargetObject> TargetObject::GetTarget(TargetObject* father, std::int32_t round, TargetMediator* mediator,
                                                      const kelvo::TargetDataDefine* row, engine::Transform* parent,
                                                      const std::string& markText, TargetManager* manager) {
  if (!row) {
    BuildError(row, "no such row");
    return nullptr;
  }
  // 1. Template path and override; everything that can refuse the row is checked before
  // anything is made.
  const TemplateName tpl = ParseResourceName(row->ResourceName);
  const std::string path = "Prefabs/Targets/" + tpl.name;
  std::string why;
  // The name must be a single path component. "marks/ten" is refused for its slash even though it
  // stays inside the content root, and the refusal comes before the loader is asked for anything.
  if (tpl.name.empty() || !engine::ContentPath::IsConfined(path, &why) || tpl.name.find('/') != std::string::npos) {
    BuildError(row, "template name \"" + tpl.name + "\" refused" + (why.empty() ? std::string() : ": " + why));
    return nullptr;
  }
  // Step 12 reads elements 0 to 2 of both lists without testing their size again.
  if (row->TargetPos.size() < 3 || row->TargetRot.size() < 3) {
    BuildError(row, "TargetPos and TargetRot need three numbers each");
    return nullptr;
  }
  auto* original = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(
      path, "", static_cast<KT::Loader::ResCacheMode>(5));
  if (!original) {
    BuildError(row, "no template \"" + path + "\"");
    return nullptr;
  }
  // InitInfo and the behaviour step use the TargetData pointer untested, so a template without one
  // has to be turned away before it is copied.
  if (!original->GetComponent<TargetData>()) {
    BuildError(row, "template \"" + path + "\" has no TargetData");
    return nullptr;
  }

  // 2. The battlefield's level row; the copy under the parent.
  const kelvo::LevelDefine* level = LevelOf(mediator);
  engine::GameObject* obj = engine::Instantiate(original, parent);
  if (!obj) {
    BuildError(row, "template \"" + path + "\" did not instantiate");
    return nullptr;
  }
  auto node = std::make_unique<TargetObject>();
  node->overrideName = tpl.overrideName;
  node->overrideType = tpl.overrideType;

  // 3.-4. Bind the row and the template's parts.
  static const std::vector<std::string> noList;
  // Without a level row both lists are empty and InitInfo leaves the template's own rigid-body
  // settings alone. The call must precede InitData, which needs the transform and the controller
  // it finds.
  node->InitInfo(*row, obj, manager, round, level ? level->openRigiBody : noList, level ? level->moveRigiBody : noList);
  // One value for the whole run, not one per node: each build that gets this far replaces the text
  // left by the build before.
  mMarkable() = markText;
  if (RoleHaemalStrandCtrl* bar = node->roleHaemalStrandCtrl.Get()) bar->Init(node->m_life);

  // 5. Hit zones.
  if (node->targetCtrl)
    node->InitData();
  else
    node->InitData(mediator);

  // 6.-7. Father and behaviour.
  node->FatherObj = father;
  TargetData* shape = node->m_shape.Get();
  if (AnimationPlayer* player = shape->shape.aniPlayer.Get()) {
    node->aniPlayer = player;
    player->targetObj = node.get();
    // A human target's path animation: "Animators/" + the override name of the resource name.
    if (auto* human = dynamic_cast<TargetExplodEffect*>(player); human && !CommonDefines::IsEmptyString(tpl.overrideName))
      if (auto* aoc = dynamic_cast<engine::AnimatorOverrideController*>(
              targetassets::Load<engine::RuntimeAnimatorController>("Animators/" + tpl.overrideName)))
        human->SetTargetOverrideAnim(aoc, tpl.overrideType);
  }

  // 8. Parent, rotation and scale.
  engine::Transform* root = obj->GetTransform();
  // With false the local values are kept rather than the world pose, so the parent's own transform
  // applies to the target.
  if (parent) root->SetParent(parent, false);
  // Only a neutral start; step 12 puts the row's angles in its place.
  root->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  root->SetLocalScale(glm::vec3(row->Scale));

  // 9. A hit played by the node itself makes it wait (the test is case-sensitive).
  node->bWaitWhenHited = targettext::EndsWith(row->Hit, "_wait");

  // 10. Control, hit and death clips.
  node->m_aniEventCtrl = node->findAnimationClip(shape->shape.EventNodeName.Get(), row->CtrlAniFileName, manager, "");
  // Hit and death share one node, so both clips land on the same Animation component under the
  // fixed names "hit" and "death", whatever the row calls its files. Only the control clip above
  // passes an empty alias, and only that one can be set to play by itself.
  node->m_aniHitDeath = node->findAnimationClip(shape->shape.HitDeathNode.Get(), row->Hit, manager, "hit");
  engine::Animation* death = node->findAnimationClip(shape->shape.HitDeathNode.Get(), row->Death, manager, "death");
  if (!node->m_aniHitDeath) node->m_aniHitDeath = death;

  // 11. Arrow root; hidden until activated.
  node->FindArrowRoot("root");
  // Effects and sounds the template names for its hits, its activation and its death.
  // The effect copies are kept under the targets' parent, so they go with the battle's targets.
  if (const TargetPoolLists* pools = obj->GetComponent<TargetPoolLists>()) {
    node->fxPool.SetParent(parent);
    pools->LoadInto(manager, node->audioPool, node->fxPool);
  }
  obj->SetActive(false);

  // 12. Placement: the field-of-view factor keeps the apparent size.
  const float f = CameraMoveController::GetAspectFromFov(level ? level->fov : 0);
  // The factor stretches the depth alone. With a factor of 1.5, a TargetPos of 1, 0, 20 is placed
  // at 1, 0, 30.
  root->SetLocalPosition({row->TargetPos[0], row->TargetPos[1], f * row->TargetPos[2]});
  root->SetLocalEulerAngles({row->TargetRot[0], row->TargetRot[1], row->TargetRot[2]});

  // 13. Distance marks take the mark text's side offset and height, and show.
  if (node->isDistanceMark) {
    const std::vector<std::string> pieces = targettext::Split(markText, '@');
    if (pieces.size() >= 2) {
      const std::optional<float> x = targettext::ParseFloat(pieces[1]);
      // The height is optional: with two pieces it is 0, and with more than three the extra text
      // is ignored and it is 0 as well. A third piece that cannot be read leaves y empty, which
      // leads to the error below.
      const std::optional<float> y = pieces.size() == 3 ? targettext::ParseFloat(pieces[2]) : std::optional<float>(0.0f);
      if (x && y) {
        const glm::vec3 p = root->GetLocalPosition();
        root->SetLocalPosition({p.x > 0.0f ? *x : -*x, *y, p.z});
      } else {
        engine::Log::Error("TargetObject::GetTarget: mark text \"" + markText +
                           "\" has no readable offsets; the mark keeps its row position");
      }
    }
    // Outside the offset test on purpose of the flow: a mark with short or unreadable text is
    // shown too, at its row position.
    obj->SetActive(true);
  }

  // 14. The row's own animator controller, when the content has one.
  const std::string animatorPath = "Animators/" + std::to_string(row->ID);
  // Row 1203 looks for "Animators/1203". When nothing is there, an Animator already on the
  // template keeps its controller and node->animator stays null.
  if (auto* controller = targetassets::Load<engine::RuntimeAnimatorController>(animatorPath)) {
    engine::Animator* a = obj->GetComponent<engine::Animator>();
    if (!a) a = obj->AddComponent<engine::Animator>();
    a->SetRuntimeAnimatorController(controller);
    node->animator = a;
  }
  return node;
}

void TargetObject::InitInfo(const kelvo::TargetDataDefine& row, engine::GameObject* obj, TargetManager* manager,
                            std::int32_t, const std::vector<std::string>& openList,
                            const std::vector<std::string>& moveList) {
  // The row is copied, so later reads through m_targetData do not depend on the table it came
  // from.
  m_targetData = row;
  m_shape = obj->GetComponent<TargetData>();
  TargetData* shape = m_shape.Get();
  shape->targetDataID = row.ID;
  if (!openList.empty()) {
    const auto dict = TargetOpenRigiBody::GetTargetRigiBodyDict(openList);
    // The level's list replaces the template's value only for row IDs it names; other rows keep
    // what the template holds.
    if (const auto* ids = TargetOpenRigiBody::Find(dict, row.ID)) shape->openRigiBody = *ids;
  }
  if (!moveList.empty()) {
    const auto dict = TargetOpenRigiBody::GetTargetRigiBodyDict(moveList);
    if (const auto* ids = TargetOpenRigiBody::Find(dict, row.ID)) shape->moveRigiBody = *ids;
  }
  targetCtrl = obj->GetComponent<kelvo::TargetController>();
  roleHaemalStrandCtrl = obj->GetComponent<RoleHaemalStrandCtrl>();
  m_objShape = obj;
  m_trans = obj->GetTransform();
  m_life = MaxLife = row.Life;
  m_isImmortal = TargetAttriExt::IsImmortal(row.Attrib);
  isDistanceMark = targettext::ToLower(row.ResourceName).find("cmsdistancesign") != std::string::npos;
  s_isDead = false;
  animFirstPlay = true;
  mTargetMgr = manager;
  if (TargetRendererGather* gather = obj->GetComponent<TargetRendererGather>()) gather->targetObj = this;
}

namespace {
void FindCentres(TargetObject& node) {
  engine::Transform* root = node.m_trans.Get();
  engine::Transform* centre = node.m_shape ? node.m_shape->shape.center.Get() : nullptr;
  // Falling back to the root keeps transCenter usable for templates without a centre, and FindNode
  // relies on it as its own fallback.
  node.transCenter = centre ? centre : root;
  node.ModelCenter = OrrinUtils::FindChild(root, "modelCenter");
}
}  // namespace

void TargetObject::InitData(TargetMediator*) {
  engine::Transform* root = m_trans.Get();
  if (!isDistanceMark) {
    // The argument true brings in colliders on inactive children. One named "10" is stored with
    // index 9, while one named "body" is no hit zone and keeps its enabled state.
    for (engine::Collider* c : m_objShape->GetComponentsInChildren<engine::Collider>(true)) {
      const std::optional<std::int32_t> k = targettext::ParseInt(c->GetName());
      if (!k) continue;
      c->SetEnabled(false);
      m_dicScoreColliders.emplace_back(c, *k - 1);
    }
  }
  FindCentres(*this);
  // Without a controller, a child named "score" is what makes a real target; the numbered
  // colliders have no say in it.
  isRealTarget = OrrinUtils::FindChild(root, "score") != nullptr;
  IsBlockExplod = OrrinUtils::FindChild(root, "blockExplod") != nullptr;
}

// Needs targetCtrl to be set, since the pointer is used untested; GetTarget picks this overload
// only in that case.
void TargetObject::InitData() {
  kelvo::TargetController* ctrl = targetCtrl.Get();
  isRealTarget = false;
  if (!isDistanceMark) {
    for (kelvo::TargetColliderEntity& e : ctrl->colliders) {
      if (engine::Collider* c = e.collider.Get()) c->SetEnabled(false);
      // The score counts even when the entry's collider is gone. Scores of -1 and 0 make a real
      // target, -1 and -1 do not.
      if (e.score >= 0) isRealTarget = true;
    }
  }
  FindCentres(*this);
  IsBlockExplod = false;
  // This mediator comes from the manager, not from GetTarget's own argument, so a node built
  // without a manager leaves OnAutoDestory as it was.
  if (TargetMediator* m = mediator())
    ctrl->OnAutoDestory = engine::Action<>(m, &TargetMediator::OnTargetAutoDestory);
}

engine::Animation* TargetObject::findAnimationClip(engine::GameObject* node, const std::string& clipName,
                                                   TargetManager*, const std::string& alias) {
  if (!node) return nullptr;
  engine::Animation* anim = node->GetComponent<engine::Animation>();
  if (!anim) anim = node->AddComponent<engine::Animation>();
  anim->playAutomatically = false;
  // An empty name or a clip that fails to load still returns the component, only without a new
  // clip. Null therefore means that the node itself was missing.
  if (CommonDefines::IsEmptyString(clipName)) return anim;
  auto* clip = targetassets::Load<engine::AnimationClip>("Prefabs/AnimationClips/" + clipName);
  if (!clip) return anim;
  // Stored under the file name even when the clip is added under an alias, so GetAnimDuration
  // finds it by the name in the row.
  AnimDurations()[clipName] = clip->length;
  anim->AddClip(clip, alias.empty() ? clip->GetName() : alias);
  if (TargetAttriExt::IsAutoPlay(m_targetData.Attrib) && alias.empty()) {
    anim->SetClip(clip);
    anim->playAutomatically = true;
  }
  return anim;
}

void TargetObject::FindArrowRoot(const std::string& name) { m_transArrowRoot = OrrinUtils::FindChild(m_trans.Get(), name); }

engine::Transform* TargetObject::FindNode(const std::string& name) const {
  engine::Transform* found = name.empty() ? nullptr : OrrinUtils::FindChild(m_trans.Get(), name);
  return found ? found : transCenter.Get();
}

void TargetObject::SetPos(float x, float y, float z, bool world) {
  engine::Transform* t = m_trans.Get();
  if (!t) return;
  if (world)
    t->SetPosition({x, y, z});
  else
    t->SetLocalPosition({x, y, z});
}

void TargetObject::SetRotation(float x, float y, float z) {
  if (engine::Transform* t = m_trans.Get()) t->SetLocalEulerAngles({x, y, z});
}

void TargetObject::SetScale(float x, float y, float z) {
  if (engine::Transform* t = m_trans.Get()) t->SetLocalScale({x, y, z});
}

bool TargetObject::theSpecDistance(const std::string& markText) const {
  if (markText.empty()) return false;
  return markText.find(targettext::RemoveAll(m_targetData.ResourceName, "cmsdistancesign@")) != std::string::npos;
}

float TargetObject::GetAnimDuration(const std::string& clipName) {
  auto& durations = AnimDurations();
  if (auto it = durations.find(clipName); it != durations.end()) return it->second;
  auto* clip = targetassets::Load<engine::AnimationClip>("Prefabs/AnimationClips/" + clipName);
  // A failed load is not remembered, so the next call for the same name tries again.
  if (!clip) return 0.0f;
  return durations[clipName] = clip->length;
}

bool TargetObject::FindCollider(const engine::Collider* collider) const {
  // Without this test a null argument would match any zone whose collider reference has gone null.
  if (!collider) return false;
  if (const kelvo::TargetController* ctrl = targetCtrl.Get())
    return std::any_of(ctrl->colliders.begin(), ctrl->colliders.end(),
                       [collider](const kelvo::TargetColliderEntity& e) { return e.collider.Get() == collider; });
  return std::any_of(m_dicScoreColliders.begin(), m_dicScoreColliders.end(),
                     [collider](const auto& zone) { return zone.first.Get() == collider; });
}

// Zones whose collider is gone are left out, so a position in this list need not match the
// position of the zone it came from.
std::vector<engine::Collider*> TargetObject::HitColliders() const {
  std::vector<engine::Collider*> out;
  if (const kelvo::TargetController* ctrl = targetCtrl.Get()) {
    for (const kelvo::TargetColliderEntity& e : ctrl->colliders)
      if (engine::Collider* c = e.collider.Get()) out.push_back(c);
    return out;
  }
  for (const auto& zone : m_dicScoreColliders)
    if (engine::Collider* c = zone.first.Get()) out.push_back(c);
  return out;
}

std::int32_t TargetObject::ID() const {
  engine::GameObject* obj = m_objShape.Get();
  return obj ? static_cast<std::int32_t>(obj->GetInstanceID()) : 0;
}

std::string TargetObject::Tag() const {
  engine::Transform* t = m_trans.Get();
  return t ? t->GetGameObject()->GetTag() : std::string();
}

std::int32_t TargetObject::material() const {
  const std::int32_t m = m_targetData.Material;
  // Values outside 0 to 12 count as material 0, so 13 and -1 both give 0.
  return m >= 0 && m <= 12 ? m : 0;
}

bool TargetObject::hasNextObjCreateImmediately() const {
  return (m_targetData.DieRule == 1 || m_targetData.DieRule == 2) && m_targetData.ReID > 0;
}

// Wider than hasNextObjCreateImmediately: with DieRule 4 and ReID 7 this is true and the other is
// false. Both need a positive ReID.
bool TargetObject::hasNextObj() const { return m_targetData.DieRule != 0 && m_targetData.ReID > 0; }

TargetRendererGather* TargetObject::customerRenderer() const {
  engine::GameObject* obj = m_objShape.Get();
  return obj ? obj->GetComponent<TargetRendererGather>() : nullptr;
}

TambroDropArmController* TargetObject::GetTambroDrop() const {
  // Null both when the node has no behaviour and when its behaviour is of another type.
  return dynamic_cast<TambroDropArmController*>(aniPlayer.Get());
}

destruction* TargetObject::GetHiddenDestruction() const { return dynamic_cast<destruction*>(aniPlayer.Get()); }

TargetMediator* TargetObject::mediator() const { return mTargetMgr ? mTargetMgr->mediator : nullptr; }

glm::vec3 TargetObject::getWorldPos() const {
  engine::Transform* t = m_trans.Get();
  // A node whose transform is gone reports the world origin.
  return t ? t->GetPosition() : glm::vec3(0.0f);
}
