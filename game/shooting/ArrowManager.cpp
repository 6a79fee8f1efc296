/*
 * Makes arrows in batches from a loaded template and hands them out one per request. getInstance
 * starts the chain: scar template, arrow template, a batch of arrows, then the waiting request, if
 * there is one. Free arrows sit in container and move to used when handed out; nothing moves them
 * back, so an empty container leads to another load. StartRun makes the slot through which
 * getInstance and clearInstance share the current pool and the forgotten ones.
 */
#include "game/shooting/ArrowManager.h"

#include <glm/geometric.hpp>

#include "engine/Core/Log.h"
#include "engine/Platform/Run.h"
#include "engine/Resources/Instantiate.h"
#include "game/core/OrrinUtils.h"
#include "game/core/Startup/Core.h"
#include "game/core/Singleton.h"
#include "game/loading/RendererGather.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/shooting/ArrowObject.h"
#include "game/shooting/ArrowScar.h"

namespace {
// The run's pool. A forgotten pool is kept until the run ends, so that a shooter still holding
// it and a template load still under way never reach freed memory; it serves its battle until
// the next pool is made, and then retires (its group and arrows destroyed).
struct ArrowPoolSlot {
  std::shared_ptr<ArrowManager> _arrowMgr;
  std::vector<std::shared_ptr<ArrowManager>> retired;
};
ArrowPoolSlot& Slot() { return Singleton<ArrowPoolSlot>::Instance(); }
}  // namespace

void ArrowManager::StartRun() { Singleton<ArrowPoolSlot>::Make(); }

namespace {

// Falls back to a default DetectHardware when the core holds none.
int MaterialFeature() {
  const DetectHardware* hw = KTCore::Core::hardware().get();
  return hw ? hw->m_feature() : DetectHardware().m_feature();
}
}  // namespace

ArrowManager* ArrowManager::getInstance(const ArrowCfg& arrowCfg, std::int32_t ArrowCount) {
  ArrowPoolSlot& slot = Slot();
  if (slot._arrowMgr) return slot._arrowMgr.get();
  // A new battle's pool: the forgotten ones are done with, and their groups go.
  for (const auto& old : slot.retired) old->Retire();
  auto mgr = std::make_shared<ArrowManager>();
  slot._arrowMgr = mgr;
  mgr->mArrowCfg = arrowCfg;
  // One arrow more than asked for: an ArrowCount of 12 gives a first batch of 13.
  mgr->totalArrowCount = ArrowCount + 1;
  mgr->_loader = std::make_unique<ArrowLoader>(KT::Loader::ResLoaderMgr::Instance());
  mgr->_loader->init(arrowCfg.ResourceName, KTCore::Core::hardware().get(), EquipType::Arrow);
  mgr->ArrowGroup = engine::GameObject::Create("ArrowGroup")->GetTransform();
  // The load callback holds the pool weakly, so a pending load neither keeps it alive nor calls
  // into a destroyed one.
  std::weak_ptr<ArrowManager> weak = mgr;
  mgr->_loader->loadScar([weak](engine::GameObject* obj) {
    if (auto m = weak.lock()) m->ScarLoaded(obj);
  });
  return mgr.get();
}

void ArrowManager::clearInstance() {
  ArrowPoolSlot& slot = Slot();
  if (slot._arrowMgr) slot.retired.push_back(std::move(slot._arrowMgr));
  slot._arrowMgr.reset();
}

// Runs again for every old pool whenever a new one is made, hence the early return. A waiting
// request is dropped unanswered. An arrow in flight has left the group, so destroying the group
// does not take it along.
void ArrowManager::Retire() {
  if (retired_) return;
  retired_ = true;
  getOneArrow = nullptr;
  // The pool's group goes with it, and with the group every arrow still under it.
  if (engine::Transform* group = ArrowGroup.Get()) engine::Object::Destroy(group->GetGameObject());
  ArrowGroup = nullptr;
  container.clear();
  used.clear();
}

void ArrowManager::ScarLoaded(engine::GameObject* obj) {
  ScarObj = obj;
  // Asked for only now, so that ScarObj is set when CreateArrow copies a scar for each arrow.
  RequestArrowTemplate();
}

void ArrowManager::RequestArrowTemplate() {
  std::weak_ptr<ArrowManager> weak = weak_from_this();
  _loader->LoadAsync(nullptr, [weak](engine::GameObject* obj) {
    if (auto m = weak.lock()) m->ArrowLoaded(obj);
  });
}

void ArrowManager::ArrowLoaded(engine::GameObject* obj) {
  // A retired pool makes no more arrows (nor a group for them).
  if (!obj || retired_) return;
  if (!ArrowGroup) ArrowGroup = engine::GameObject::Create("ArrowGroup")->GetTransform();
  for (std::int32_t i = 0; i < totalArrowCount; ++i) CreateArrow(obj);
  preloadDone = true;
  if (getOneArrow) {
    // Emptied before the call, so a handler that asks for another arrow can store its own request
    // without losing it.
    ArrowHandler one = std::move(getOneArrow);
    getOneArrow = nullptr;
    safeCall(one);
  }
}

// Builds a holder "Arrow" that carries the ArrowObject, with the model copy as its child. The
// flight moves the holder, while the impact can shift the model inside it. Nodes or components the
// template lacks leave their Refs null, and ArrowObject checks for that.
void ArrowManager::CreateArrow(engine::GameObject* tmpl) {
  engine::GameObject* copy = engine::Instantiate(tmpl);
  if (auto* gather = copy->GetComponentInChildren<RendererGather>(true))
    gather->ApplyMaterial(static_cast<Material_Feature>(MaterialFeature()));
  copy->SetName("ArrowObj");

  engine::GameObject* holder = engine::GameObject::Create("Arrow");
  holder->GetTransform()->SetLocalPosition(glm::vec3(1.0f, 0.0f, 0.0f));
  auto* arrow = holder->AddComponent<ArrowObject>();
  OrrinUtils::AddChild(copy->GetTransform(), holder->GetTransform());
  OrrinUtils::AddChild(holder->GetTransform(), ArrowGroup.Get());

  engine::Transform* model = copy->GetTransform();
  arrow->m_objShape = copy;
  arrow->m_transHeader = OrrinUtils::FindChild(model, mArrowCfg.HeadNodeName);
  arrow->m_transHeaderTail = OrrinUtils::FindChild(model, mArrowCfg.HeadTailName);
  arrow->m_aniShape = copy->GetComponentInChildren<engine::Animation>(true);
  if (auto* body = copy->GetComponentInChildren<engine::Rigidbody>(true)) {
    // Physics stays out of the flight; tryPhysicalCollision turns gravity and the collider on when
    // the arrow strikes a hard surface.
    body->SetUseGravity(false);
    arrow->m_rigid = body;
  }
  if (auto* collider = copy->GetComponentInChildren<engine::MeshCollider>(true)) {
    collider->SetEnabled(false);
    collider->GetGameObject()->SetActive(false);
    arrow->m_mcollider = collider;
  }

  if (engine::GameObject* scarTmpl = ScarObj.Get()) {
    engine::GameObject* scarCopy = engine::Instantiate(scarTmpl);
    arrow->scar = scarCopy->GetComponent<ArrowScar>();
  }
  if (engine::Transform* head = arrow->m_transHeader.Get()) {
    if (ArrowScar* s = arrow->scar.Get()) s->addParent(arrow);
    // The centre node is taken as the middle of the arrow: a head 0.4 away from it gives a length
    // of 0.8.
    if (engine::Transform* centre = OrrinUtils::FindChild(model, mArrowCfg.CenterNodeName))
      arrow->m_fLength = 2.0f * glm::distance(centre->GetPosition(), head->GetPosition());
  }
  holder->SetActive(false);
  container.push_back(arrow);
}

void ArrowManager::DropDeadFree() {
  while (!container.empty() && !container.front()) container.pop_front();
}

std::size_t ArrowManager::FreeCount() {
  std::size_t n = 0;
  for (const auto& a : container) n += a ? 1 : 0;
  return n;
}

void ArrowManager::getArrow(ArrowHandler one) {
  if (retired_) return;
  if (!preloadDone) {
    getOneArrow = std::move(one);
    return;
  }
  DropDeadFree();
  if (!container.empty()) {
    safeCall(one);
    return;
  }
  getOneArrow = std::move(one);
  // Lowers the batch size for this and later refills: 13 becomes 5, while 3 stays 3.
  if (totalArrowCount > 5) totalArrowCount = 5;
  _loader->init(mArrowCfg.ResourceName, KTCore::Core::hardware().get(), EquipType::Arrow);
  RequestArrowTemplate();
}

void ArrowManager::safeCall(const ArrowHandler& call) {
  if (!call) return;
  DropDeadFree();
  if (container.empty()) return;
  // Not null, because DropDeadFree has just removed dead entries from the front. The arrow is
  // booked as used and active before the handler sees it.
  ArrowObject* arrow = container.front().Get();
  container.pop_front();
  used.push_back(arrow);
  arrow->GetGameObject()->SetActive(true);
  call(arrow);
}

void ArrowManager::ClearAll() {
  for (auto& a : used)
    if (ArrowObject* arrow = a.Get()) engine::Object::Destroy(arrow->GetGameObject());
  used.clear();
  SafeClearAll();
}

// preloadDone keeps its value, so after a finished preload the next getArrow goes straight to a
// refill.
void ArrowManager::SafeClearAll() {
  used.clear();
  while (!container.empty()) {
    if (ArrowObject* arrow = container.front().Get()) engine::Object::Destroy(arrow->GetGameObject());
    container.pop_front();
  }
}
