#include "engine/Physics/PhysicsSystem.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/GuardedCall.h"
#include "engine/Core/Log.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Platform/Settings.h"
#include "engine/Platform/AreaEntries.h"
#include "engine/Platform/Run.h"

namespace engine {

namespace {

// The run's system (owned by engine::Run); null between runs, so components destroyed after
// the run (or at exit) find no world to leave.
PhysicsSystem* g_system = nullptr;
std::uint64_t g_generation = 0;

PhysicsPose Relative(const PhysicsPose& parent, const PhysicsPose& child) {
  const glm::quat inv = glm::inverse(parent.rotation);
  return PhysicsPose{inv * (child.position - parent.position), inv * child.rotation};
}

bool Same(const PhysicsPose& a, const PhysicsPose& b) {
  return a.position == b.position && a.rotation == b.rotation;
}

PhysicsPose WorldPose(const Transform& t) { return PhysicsPose{t.GetPosition(), t.GetRotation()}; }

// True when t or a transform above it changed since the last sync cleared the marks.
bool ChainChanged(const Transform* t) {
  for (; t; t = t->GetParent())
    if (t->PoseChanged()) return true;
  return false;
}

void ClearChain(Transform* t) {
  for (; t; t = t->GetParent()) t->ClearPoseChanged();
}

int Depth(const Transform* t) {
  int d = 0;
  for (t = t->GetParent(); t; t = t->GetParent()) ++d;
  return d;
}

template <class F>
void CallAll(GameObject* go, const char* callback, F&& call) {
  if (!go || go->IsDestroyed()) return;
  std::vector<Ref<Component>> targets;
  for (Component* c : go->GetAllComponents()) targets.emplace_back(c);
  for (const auto& ref : targets) {
    Component* c = ref.Get();
    if (!c) continue;
    GuardedCall([&] { call(*c); }, [&](const std::exception* e) {
      if (e)
        Log::Exception(*e, std::string(callback) + " of " + c->GetTypeName() + " on \"" + go->GetName() + "\"");
      else
        Log::Exception(std::string("unknown failure in ") + callback + " of " + c->GetTypeName() + " on \"" +
                       go->GetName() + "\"");
    });
  }
}

}  // namespace

PhysicsSystem::PhysicsSystem() : generation_(++g_generation) {
  for (int a = 0; a < 32; ++a)
    for (int b = a; b < 32; ++b) world_.SetLayerCollision(a, b, Settings::GetLayerCollision(a, b));
  queriesHitTriggers = Settings::GetBool("physics.queriesHitTriggers", true);
  const std::string gravity = Settings::GetJson("physics.gravity");
  if (!gravity.empty()) {
    const auto j = nlohmann::json::parse(gravity, nullptr, false);
    if (j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() && j[2].is_number()) {
      world_.SetGravity(glm::vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>()));
    } else {
      Log::Warning("physics.gravity is not a list of three numbers; using (0, -9.81, 0)");
    }
  }
}

PhysicsSystem::~PhysicsSystem() {
  if (g_system == this) g_system = nullptr;
}

PhysicsSystem& PhysicsSystem::Get() {
  // Made at the run's start; outside a run (or while one ends) a use makes one that the run
  // store frees with the rest.
  if (!g_system) g_system = &Run::Own(std::unique_ptr<PhysicsSystem>(new PhysicsSystem()));
  return *g_system;
}

PhysicsSystem* PhysicsSystem::Find() { return g_system; }

void PhysicsSystem::StartRun() {
  g_system = nullptr;
  g_system = &Run::Own(std::unique_ptr<PhysicsSystem>(new PhysicsSystem()));
}

void PhysicsSystem::StopRun() {
  // The world stays allocated until the run store frees it, but nothing reaches it any more.
  g_system = nullptr;
}

void areas::PhysicsStart() { PhysicsSystem::StartRun(); }
void areas::PhysicsStop() { PhysicsSystem::StopRun(); }
void areas::PhysicsFixedStep() {
  if (g_system) g_system->Step(Time::GetFixedDeltaTime());
}

Rigidbody* PhysicsSystem::NearestBody(const Collider& c) const {
  for (const GameObject* g = c.GetGameObject(); g; g = g->ParentObject()) {
    auto it = bodyOf_.find(g);
    if (it != bodyOf_.end()) return it->second;
  }
  return nullptr;
}

void PhysicsSystem::AddBody(Rigidbody& rb) {
  if (rb.body_) return;
  syncAll_ = true;
  const PhysicsPose pose = WorldPose(*rb.GetTransform());
  rb.body_ = world_.CreateBody(pose, rb.settings_, &rb);
  rb.generation_ = generation_;
  rb.syncedPosition_ = pose.position;
  rb.syncedRotation_ = pose.rotation;
  world_.SetVelocity(rb.body_, rb.velocity_);
  world_.SetAngularVelocity(rb.body_, rb.angularVelocity_);
  bodies_.push_back(&rb);
  bodyOf_.try_emplace(rb.GetGameObject(), &rb);
  // Only colliders below the new body can change hands.
  for (Collider* c : rb.GetComponentsInChildren<Collider>(true))
    if (c->id_ && !c->parked_ && c->generation_ == generation_) SyncCollider(*c);
}

void PhysicsSystem::RemoveBody(Rigidbody& rb) {
  if (!rb.body_) return;
  syncAll_ = true;
  rb.velocity_ = world_.GetVelocity(rb.body_);
  rb.angularVelocity_ = world_.GetAngularVelocity(rb.body_);
  world_.DestroyBody(rb.body_);  // its colliders turn static where they are
  rb.body_ = 0;
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &rb), bodies_.end());
  auto it = bodyOf_.find(rb.GetGameObject());
  if (it != bodyOf_.end() && it->second == &rb) {
    bodyOf_.erase(it);
    for (Rigidbody* other : bodies_)  // another body on the same object takes over
      if (other->GetGameObject() == rb.GetGameObject()) {
        bodyOf_.emplace(rb.GetGameObject(), other);
        break;
      }
  }
  std::vector<Collider*> released;
  for (Collider* c : colliders_) {
    if (c->attached_ != &rb) continue;
    c->attached_ = nullptr;
    c->syncedPose_ = world_.GetColliderWorldPose(c->id_);
    released.push_back(c);
  }
  for (Collider* c : released) SyncCollider(*c);  // to a body further up, if any
}

PhysicsColliderDesc PhysicsSystem::Describe(const Collider& c, const Rigidbody* rb) const {
  const Transform& t = *c.GetTransform();
  const PhysicsPose world = WorldPose(t);
  PhysicsColliderDesc d;
  d.shape = c.BuildShape(t.GetLossyScale());
  d.body = rb ? rb->body_ : 0;
  d.pose = rb ? Relative(WorldPose(*rb->GetTransform()), world) : world;
  d.layer = c.GetGameObject()->GetLayer();
  d.isTrigger = c.isTrigger_;
  d.owner = const_cast<Collider*>(&c);
  return d;
}

void PhysicsSystem::AddCollider(Collider& c) {
  if (c.parked_ && c.generation_ != generation_) {  // parked in an earlier run's world
    c.parked_ = false;
    c.id_ = 0;
  }
  if (c.parked_) {
    UnparkCollider(c);
    return;
  }
  if (c.id_) return;
  syncAll_ = true;
  Transform& t = *c.GetTransform();
  Rigidbody* rb = NearestBody(c);
  const PhysicsColliderDesc d = Describe(c, rb);
  c.id_ = world_.CreateCollider(d);
  c.generation_ = generation_;
  c.attached_ = rb;
  c.syncedPose_ = d.pose;
  c.syncedScale_ = t.GetLossyScale();
  c.syncedLayer_ = d.layer;
  colliders_.push_back(&c);
  colliderOf_.emplace(c.id_, &c);
}

void PhysicsSystem::RemoveCollider(Collider& c) {
  if (!c.id_) return;
  syncAll_ = true;
  world_.DestroyCollider(c.id_);
  if (!c.parked_) {
    colliderOf_.erase(c.id_);
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
  }
  c.id_ = 0;
  c.parked_ = false;
  c.attached_ = nullptr;
}

void PhysicsSystem::ParkCollider(Collider& c) {
  if (!c.id_ || c.parked_) return;
  syncAll_ = true;
  world_.SetColliderEnabled(c.id_, false);  // its pairs end without Exit, as at a removal
  colliderOf_.erase(c.id_);
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
  c.parked_ = true;
  c.attached_ = nullptr;
}

void PhysicsSystem::UnparkCollider(Collider& c) {
  // Brought up to date while still disabled, then enabled: the world sees what a collider
  // created now would be, under the id one would get.
  syncAll_ = true;
  Transform& t = *c.GetTransform();
  Rigidbody* rb = NearestBody(c);
  const PhysicsColliderDesc d = Describe(c, rb);
  c.id_ = world_.RenewCollider(c.id_, d);
  c.parked_ = false;
  c.attached_ = rb;
  c.syncedPose_ = d.pose;
  c.syncedScale_ = t.GetLossyScale();
  c.syncedLayer_ = d.layer;
  colliders_.push_back(&c);
  colliderOf_.emplace(c.id_, &c);
}

void PhysicsSystem::RebuildShape(Collider& c) {
  if (!c.id_) return;
  const glm::vec3 scale = c.GetTransform()->GetLossyScale();
  world_.SetColliderShape(c.id_, c.BuildShape(scale));
  c.syncedScale_ = scale;
}

Collider* PhysicsSystem::ColliderById(PhysicsColliderId id) const {
  auto it = colliderOf_.find(id);
  return it == colliderOf_.end() ? nullptr : it->second;
}

void PhysicsSystem::SyncCollider(Collider& c) {
  Transform& t = *c.GetTransform();
  Rigidbody* rb = NearestBody(c);
  const PhysicsPose world = WorldPose(t);
  const PhysicsPose pose = rb ? Relative(WorldPose(*rb->GetTransform()), world) : world;
  if (rb != c.attached_) {
    world_.SetColliderBody(c.id_, rb ? rb->body_ : 0, pose);
    c.attached_ = rb;
    c.syncedPose_ = pose;
  } else if (!Same(pose, c.syncedPose_)) {
    world_.SetColliderPose(c.id_, pose);
    c.syncedPose_ = pose;
  }
  const glm::vec3 scale = t.GetLossyScale();
  if (scale != c.syncedScale_) RebuildShape(c);
  const int layer = c.GetGameObject()->GetLayer();
  if (layer != c.syncedLayer_) {
    world_.SetColliderLayer(c.id_, layer);
    c.syncedLayer_ = layer;
  }
}

void PhysicsSystem::SyncTransforms() {
  // A sync of a body or collider whose whole chain is unchanged would find nothing to push:
  // its pose, scale and layer are what it was synced with. The marks are cleared only after
  // every body and collider had its look, as chains share transforms.
  const bool all = syncAll_;
  syncAll_ = false;
  for (Rigidbody* rb : bodies_) {
    const Transform& t = *rb->GetTransform();
    if (!all && !ChainChanged(&t)) continue;
    const glm::vec3 p = t.GetPosition();
    const glm::quat q = t.GetRotation();
    if (p != rb->syncedPosition_ || q != rb->syncedRotation_) {
      world_.SetBodyPose(rb->body_, PhysicsPose{p, q});
      rb->syncedPosition_ = p;
      rb->syncedRotation_ = q;
    }
  }
  for (Collider* c : colliders_)
    if (all || ChainChanged(c->GetTransform())) SyncCollider(*c);
  for (Rigidbody* rb : bodies_) ClearChain(rb->GetTransform());
  for (Collider* c : colliders_) ClearChain(c->GetTransform());
}

void PhysicsSystem::Step(float dt) {
  SyncTransforms();
  world_.Step(dt);
  std::vector<Rigidbody*> moved;
  for (Rigidbody* rb : bodies_) {
    if (rb->settings_.isKinematic || world_.IsSleeping(rb->body_)) continue;
    rb->depth_ = Depth(rb->GetTransform());
    moved.push_back(rb);
  }
  std::stable_sort(moved.begin(), moved.end(), [](auto* a, auto* b) { return a->depth_ < b->depth_; });
  for (Rigidbody* rb : moved) {
    Transform& t = *rb->GetTransform();
    const PhysicsPose pose = world_.GetBodyPose(rb->body_);
    t.SetPositionAndRotation(pose.position, pose.rotation);
    rb->syncedPosition_ = t.GetPosition();
    rb->syncedRotation_ = t.GetRotation();
  }
  // Handed over, not walked in place: a callback may step the world again.
  const std::vector<PhysicsContact> events = world_.TakeContacts();
  for (const auto& e : events) Deliver(e);
}

void PhysicsSystem::Deliver(const PhysicsContact& e) {
  // Each side hears of the other on the collider's object and, when different, on its
  // body's object. Lookups are repeated per side: a callback may remove either collider.
  for (int side = 0; side < 2; ++side) {
    Collider* self = ColliderById(side == 0 ? e.a : e.b);
    Collider* other = ColliderById(side == 0 ? e.b : e.a);
    if (!self || !other) return;
    std::vector<Ref<GameObject>> receivers;
    receivers.reserve(2);
    receivers.emplace_back(self->GetGameObject());
    if (self->attached_ && self->attached_->GetGameObject() != self->GetGameObject())
      receivers.emplace_back(self->attached_->GetGameObject());
    if (e.trigger) {
      const Ref<Collider> otherRef(other);
      for (const auto& go : receivers) {
        CallAll(go.Get(), "trigger callback", [&](Component& c) {
          Collider* o = otherRef.Get();
          if (!o) return;
          if (e.phase == PhysicsContactPhase::Enter)
            c.OnTriggerEnter(o);
          else if (e.phase == PhysicsContactPhase::Stay)
            c.OnTriggerStay(o);
          else
            c.OnTriggerExit(o);
        });
      }
      continue;
    }
    Collision col;
    col.collider = other;
    col.rigidbody = other->attached_;
    col.gameObject = other->attached_ ? other->attached_->GetGameObject() : other->GetGameObject();
    col.transform = col.gameObject->GetTransform();
    col.relativeVelocity = side == 0 ? e.relativeVelocity : -e.relativeVelocity;
    for (const auto& p : e.points) {
      col.contacts.push_back(
          ContactPoint{p.point, side == 0 ? p.normal : -p.normal, p.separation, self, other});
    }
    const Ref<Collider> selfRef(self), otherRef(other);
    for (const auto& go : receivers) {
      CallAll(go.Get(), "collision callback", [&](Component& c) {
        if (!selfRef.Get() || !otherRef.Get()) return;
        if (e.phase == PhysicsContactPhase::Enter)
          c.OnCollisionEnter(col);
        else if (e.phase == PhysicsContactPhase::Stay)
          c.OnCollisionStay(col);
        else
          c.OnCollisionExit(col);
      });
    }
  }
}

}  // namespace engine
