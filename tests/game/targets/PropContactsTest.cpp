// The contact handlers of the shipped breakable props: pound speeds, the "Fragment" layer and
// the insulator, the drop-break fall height, the landing dust and the rolling rumble.
#include <gtest/gtest.h>

#include <string>

#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/LayerMask.h"
#include "game/loading/SoundManager.h"
#include "game/targets/PropContacts.h"
#include "tests/game/targets/PropWorld.h"

using proptest::PropWorld;

namespace {

// A shipped prop template on its own (no target), hung in the air at x, its body opened
// without gravity and moving at `speed` along x; one fixed step has recorded that speed.
struct LooseProp {
  LooseProp(PropWorld& w, const std::string& name, float x, float speed) {
    root = engine::Instantiate("Prefabs/Targets/" + name);
    root->GetTransform()->SetPosition({x, 20.0f, 0.0f});
    prop = root->GetComponent<PhysicPlayBreakCtrl>();
    body = root->GetTransform()->Find("Model/Body")->GetGameObject();
    w.m.w.world.Step();
    auto* rb = body->GetComponent<engine::Rigidbody>();
    rb->SetIsKinematic(false);
    rb->SetUseGravity(false);
    rb->SetVelocity({speed, 0.0f, 0.0f});
  }
  template <class H>
  H* Handler() const {
    return body->GetComponent<H>();
  }
  engine::GameObject* root = nullptr;
  engine::GameObject* body = nullptr;
  PhysicPlayBreakCtrl* prop = nullptr;
};

// A free body (box collider, no gravity) at x moving at `speed` along x.
engine::GameObject* Striker(PropWorld& w, float x, float speed, const char* layer = "Default") {
  engine::GameObject* go = w.m.w.world.Create("Striker");
  go->SetLayer(engine::LayerMask::NameToLayer(layer));
  go->GetTransform()->SetPosition({x, 40.0f, 0.0f});
  go->AddComponent<engine::BoxCollider>();
  auto* rb = go->AddComponent<engine::Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity({speed, 0.0f, 0.0f});
  return go;
}

engine::Collision Contact(engine::GameObject* other, int points = 1) {
  engine::Collision c;
  c.gameObject = other;
  c.transform = other->GetTransform();
  c.collider = other->GetComponent<engine::Collider>();
  c.rigidbody = other->GetComponent<engine::Rigidbody>();
  for (int i = 0; i < points; ++i)
    c.contacts.push_back({glm::vec3(0.0f, 0.1f * i, 0.0f), glm::vec3(0, 1, 0)});
  return c;
}

int Count(const std::string& name) {
  int n = 0;
  for (engine::GameObject* go : engine::GameObject::AllObjects(true)) n += go->GetName() == name;
  return n;
}

}  // namespace

// The brick breaks at pound speed 3: struck at 4; struck at 2 while moving at 3.5; not when
// both move at 3.
TEST(PropContacts, PoundSpeeds) {
  PropWorld w(32);
  struct Case {
    float other, self;
    bool breaks;
  } cases[] = {{4.0f, 0.0f, true}, {2.0f, 3.5f, true}, {3.0f, 3.0f, false}};
  float x = -30.0f;
  for (const Case& k : cases) {
    LooseProp brick(w, "Prop_Brick", x, k.self);
    engine::GameObject* other = Striker(w, x, k.other);
    w.m.w.world.Step(2);
    ASSERT_EQ(brick.prop->poundSpeed, 3.0f);
    brick.Handler<PhysicPlayBoomCollusionHandler>()->OnCollisionEnter(Contact(other));
    EXPECT_EQ(!brick.prop->IsIntact(), k.breaks) << k.other << " / " << k.self;
    x += 15.0f;
  }
}

// Neither a fast "Fragment" nor a fast body of an insulating prop breaks a pounding prop; a
// contact without points breaks nothing either.
TEST(PropContacts, FragmentAndInsulatorNeverBreakAPoundingProp) {
  PropWorld w(32);
  LooseProp brick(w, "Prop_Brick", -20.0f, 0.0f);
  LooseProp crate(w, "Prop_Crate", 0.0f, 10.0f);
  engine::GameObject* piece = Striker(w, 20.0f, 10.0f, "Fragment");
  engine::GameObject* plain = Striker(w, 30.0f, 10.0f);
  w.m.w.world.Step(2);
  ASSERT_TRUE(crate.prop->isInsulator);
  auto* pound = brick.Handler<PhysicPlayBoomCollusionHandler>();
  pound->OnCollisionEnter(Contact(piece));
  pound->OnCollisionEnter(Contact(crate.body));
  pound->OnCollisionEnter(Contact(plain, 0));
  EXPECT_TRUE(brick.prop->IsIntact());
  pound->OnCollisionEnter(Contact(plain));
  EXPECT_FALSE(brick.prop->IsIntact());
}

// A drop-break brick with fall-off height 2, opened and falling onto the range's ground: not
// broken by the landing after a fall of 1.5 unless ground breaks are on; after a fall of 3 its
// first contact breaks it.
TEST(PropContacts, DropBreakFallHeight) {
  struct Case {
    float fall;
    bool groundBreak, breaks;
  } cases[] = {{1.5f, false, false}, {3.0f, false, true}, {1.5f, true, true}};
  for (const Case& k : cases) {
    PropWorld w(32);
    TargetObject* t = w.Target(3203);
    PhysicPlayBreakCtrl* brick = w.Prop(3203);
    engine::GameObject* body = w.Body(3203)->GetGameObject();
    body->GetComponent<PhysicPlayBoomCollusionHandler>()->mPoundSpeed = 0.0f;  // landings only
    auto* drop = body->GetComponent<PhysicPlayDropBreakHandler>();
    drop->mIsGroundBreak = k.groundBreak;
    ASSERT_FALSE(drop->IsCheckCollision);  // idle until opened
    t->m_objShape->GetTransform()->SetPosition({10.0f, 0.25f + k.fall, 40.0f});
    w.m.w.world.Step(4);  // the kinematic body follows the move and comes to rest there
    PropEvents::BroadcastOpen({3203});
    EXPECT_TRUE(drop->IsCheckCollision);
    w.m.w.world.StepSeconds(2.0);
    EXPECT_EQ(!brick->IsIntact(), k.breaks) << k.fall << " ground break " << k.groundBreak;
  }
}

// A fast ground landing raises the big dust with two contact points, the small one with one;
// only the first landing shows. A slow landing shows nothing.
TEST(PropContacts, LandingDustOnce) {
  PropWorld w(32);
  engine::GameObject* ground = engine::GameObject::Find("Ground");
  ASSERT_TRUE(ground);
  LooseProp big(w, "Prop_Brick", -20.0f, 5.0f);
  LooseProp small(w, "Prop_Brick", 0.0f, 5.0f);
  LooseProp slow(w, "Prop_Brick", 20.0f, 1.0f);
  w.m.w.world.Step(2);
  big.Handler<PhysicPlayCollusionHandler>()->OnCollisionEnter(Contact(ground, 2));
  small.Handler<PhysicPlayCollusionHandler>()->OnCollisionEnter(Contact(ground, 1));
  slow.Handler<PhysicPlayCollusionHandler>()->OnCollisionEnter(Contact(ground, 2));
  EXPECT_EQ(Count("fx_DustFog(Clone)"), 1);
  EXPECT_EQ(Count("fx_DustFog_small(Clone)"), 1);
  big.Handler<PhysicPlayCollusionHandler>()->OnCollisionEnter(Contact(ground, 2));
  EXPECT_EQ(Count("fx_DustFog(Clone)"), 1);
}

// The rumble plays for the prop's roll time and starts once per handler; a handler that goes
// before its scheduled stop stops it at once instead of leaving it looping.
TEST(PropContacts, RollingRumbleStopsWhenItsStopIsCancelled) {
  PropWorld w(32);
  auto& sound = KT::Sound::SoundManager::Instance();
  auto playing = [&] { return sound.IsPlaying("ph_rockRoll", KT::Sound::MuteType::SoundEff); };
  LooseProp crate(w, "Prop_Crate", 0.0f, 0.0f);
  engine::GameObject* other = Striker(w, 20.0f, 0.0f);
  auto* roll = crate.Handler<PhysicPlayRollCollusionHandler>();
  roll->OnCollisionEnter(Contact(other));
  w.m.w.world.Step(3);
  EXPECT_TRUE(playing());
  w.m.w.world.StepSeconds(crate.prop->rollSoundTime + 0.1);
  EXPECT_FALSE(playing());
  roll->OnCollisionEnter(Contact(other));
  w.m.w.world.Step(3);
  EXPECT_FALSE(playing());

  LooseProp second(w, "Prop_Crate", -20.0f, 0.0f);
  second.Handler<PhysicPlayRollCollusionHandler>()->OnCollisionEnter(Contact(other));
  w.m.w.world.Step(3);
  ASSERT_TRUE(playing());
  engine::Object::Destroy(second.root);
  w.m.w.world.Step(3);
  EXPECT_FALSE(playing());

  // Gone in the frame its rumble started, before the clip has loaded.
  LooseProp third(w, "Prop_Crate", 20.0f, 0.0f);
  third.Handler<PhysicPlayRollCollusionHandler>()->OnCollisionEnter(Contact(other));
  engine::Object::Destroy(third.root);
  w.m.w.world.Step(4);
  EXPECT_FALSE(playing());
}
