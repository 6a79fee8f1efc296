// The bullet effects of gun shots on the shipped templates: the adapter placing one bullet
// copy per projectile sitting on the bow (a reset replacing a placement still waiting), the
// bullet's answer to the shot events by weapon, and the casings with their sound.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Resources/Resources.h"
#include "game/core/Messenger.h"
#include "game/data/ShootData.h"
#include "game/loading/SoundEngine.h"
#include "game/shooting/AimController.h"
#include "game/shooting/ArcheryAdapter.h"
#include "game/shooting/ArmController.h"
#include "game/shooting/ArrowManager.h"
#include "game/shooting/ArrowObject.h"
#include "game/shooting/BulletController.h"
#include "game/shooting/GunShellController.h"
#include "game/targets/ShippedSettings.h"
#include "support/ShippedContent.h"
#include "support/TestWorld.h"

namespace {

using Status = Shooter::Shoot_Status;
constexpr const char* kArrowRoot = "Scalar/anim_node/root_LongBow_joint/arrow_joint/arrow_root";

struct BulletTest : ::testing::Test {
  testsupport::TestWorld world{targettests::ShippedSettings()};
  testsupport::ShippedContent content;
  ArcheryAdapter* adapter = nullptr;
  AimController* aim = nullptr;
  engine::Transform* arrowRoot = nullptr;

  // The adapter running, and the rig as the shooter builds it: the kept arm under the aim
  // transform, the kept bow on its mount; no projectile on the bow yet.
  void SetUp() override {
    adapter = world.CreateWith<ArcheryAdapter>("ArcheryAdapter");
    engine::GameObject* rig = world.Create("Rig");
    aim = rig->AddComponent<AimController>();
    engine::GameObject* aimTrans = world.Create("AimCtrl");
    aimTrans->GetTransform()->SetParent(rig->GetTransform(), false);
    aim->m_aimTrans = aimTrans->GetTransform();
    engine::GameObject* arm = world.Instantiate("Prefabs/Arm/Arm");
    engine::GameObject* bow = world.Instantiate("Prefabs/Bow/Bow");
    ASSERT_TRUE(arm && bow);
    arm->GetTransform()->SetParent(aimTrans->GetTransform(), false);
    bow->GetTransform()->SetParent(arm->GetTransform()->Find("root/weapon_mount"), false);
    arrowRoot = bow->GetTransform()->Find(kArrowRoot);
    ASSERT_TRUE(arrowRoot);
    world.Step();  // the adapter starts listening
  }

  void StepUntil(const std::function<bool()>& done, int maxFrames = 120) {
    for (int i = 0; i < maxFrames && !done(); ++i) world.Step();
  }

  ArrowObject* NewArrow() {
    ArrowObject* got = nullptr;
    ArrowManager::getInstance(ArrowCfg::ShooterArrow(), 3)->getArrow([&](ArrowObject* a) { got = a; });
    StepUntil([&] { return got != nullptr; });
    return got;
  }

  static int Bullets(const ArrowObject* a) {
    engine::Transform* root = a->GetTransform()->Find("ArrowObj/root");
    int n = 0;
    for (int i = 0; root && i < root->GetChildCount(); ++i) n += root->GetChild(i)->GetGameObject()->GetName() == "Bullet";
    return n;
  }

  void Reset() { Messenger::Broadcast<AimController*, Status, bool>("BATTLE_RESET", aim, Status::Idle, false); }
};

TEST_F(BulletTest, OneBulletPerProjectileOnTheBow) {
  Messenger::Broadcast("BATTLE_ENTER", aim);
  engine::Coroutine first = adapter->loadBulletCor;
  Reset();  // replaces the placement still waiting for a projectile
  EXPECT_FALSE(first.IsRunning());
  world.Step(30);
  EXPECT_FALSE(adapter->currBullet) << "no projectile on the bow: the placement waits";

  ArrowObject* a = NewArrow();
  ASSERT_TRUE(a);
  a->GetTransform()->SetParent(arrowRoot, false);
  StepUntil([&] { return Bullets(a) == 1; });
  ASSERT_EQ(Bullets(a), 1);
  kelvo::BulletController* bullet = adapter->currBullet.Get();
  ASSERT_TRUE(bullet);
  EXPECT_EQ(bullet->GetTransform()->GetParent()->GetName(), "root");
  EXPECT_FALSE(bullet->GetGameObject()->GetActiveSelf());
  EXPECT_EQ(bullet->specTailingEffectDic.count(7), 1u);
  EXPECT_EQ(bullet->specHitEffectDic.count(7), 1u);

  Reset();  // a cancelled draw: the same projectile keeps its one bullet
  world.Step(10);
  EXPECT_EQ(Bullets(a), 1);
  EXPECT_EQ(adapter->currBullet.Get(), bullet);

  a->GetTransform()->SetParent(nullptr, true);  // shot away; the next projectile sits on the bow
  ArrowObject* b = NewArrow();
  ASSERT_TRUE(b);
  b->GetTransform()->SetParent(arrowRoot, false);
  Reset();
  StepUntil([&] { return Bullets(b) == 1; });
  EXPECT_EQ(Bullets(b), 1);
  EXPECT_NE(adapter->currBullet.Get(), bullet);
  EXPECT_EQ(Bullets(a), 1);
}

// The bullet by weapon: the rifle shows the common trail and the bullet 0.1 s later; a rifle
// with a tail of its own shows that instead of the trail; other guns show neither. A miss
// hides the bullet and shows the weapon's impact at the destination; reuse hides everything.
TEST_F(BulletTest, BulletAnswersTheShotEventsByWeapon) {
  struct Case {
    Global::WeaponType type;
    std::int32_t id;
    bool common, tail, bullet;
  };
  const Case cases[] = {{Global::WeaponType::Riflt, 1, true, false, true},
                        {Global::WeaponType::Riflt, 7, false, true, true},
                        {Global::WeaponType::Shotgun, 2, false, false, false},
                        {Global::WeaponType::Sniper, 7, false, true, false}};
  ArrowObject* a = NewArrow();
  ASSERT_TRUE(a);
  a->GetTransform()->SetParent(arrowRoot, false);
  Reset();
  StepUntil([&] { return static_cast<bool>(adapter->currBullet); });
  kelvo::BulletController* bullet = adapter->currBullet.Get();
  ASSERT_TRUE(bullet);
  engine::GameObject* tail = bullet->specTailingEffectDic[7].Get();
  engine::GameObject* impact = bullet->specHitEffectDic[7].Get();
  ASSERT_TRUE(tail && impact && bullet->commonFlyingEffect);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto data = std::make_shared<ShootData>();
    data->weaponType = c.type;
    data->weaponId = c.id;
    data->fireDestPos = glm::vec3(3, 1, 40);
    Messenger::Broadcast("SHOOT_GO", data);
    EXPECT_EQ(bullet->commonFlyingEffect->GetActiveSelf(), c.common);
    EXPECT_EQ(tail->GetActiveSelf(), c.tail);
    EXPECT_FALSE(bullet->GetGameObject()->GetActiveSelf());
    world.StepSeconds(0.15);
    EXPECT_EQ(bullet->GetGameObject()->GetActiveSelf(), c.bullet);

    Messenger::Broadcast("SHOOT_DONE", 10.0f, true);
    EXPECT_FALSE(bullet->commonFlyingEffect->GetActiveSelf());
    EXPECT_FALSE(tail->GetActiveSelf());
    EXPECT_EQ(bullet->GetGameObject()->GetActiveSelf(), c.bullet) << "arrival leaves the bullet as it was";
    EXPECT_EQ(impact->GetActiveSelf(), c.id == 7);
    Messenger::Broadcast("SHOOT_MISS", 150.0f);
    EXPECT_FALSE(bullet->GetGameObject()->GetActiveSelf());
    if (c.id == 7) {
      EXPECT_EQ(impact->GetTransform()->GetParent(), nullptr);
      EXPECT_NEAR(glm::distance(impact->GetTransform()->GetPosition(), glm::vec3(3, 1, 40)), 0.0f, 1e-4f);
    }
    Messenger::Broadcast("REUSE_BULLET");
    EXPECT_FALSE(bullet->currShootData);
    EXPECT_FALSE(impact->GetActiveSelf());
    EXPECT_FALSE(tail->GetActiveSelf());
  }
}

// Casings come from the weapon arm's outlet through the pool, fly out and go back 0.5 s
// later; two casings 0.1 s apart both sound, one thrown while the sound plays adds none.
TEST_F(BulletTest, CasingsFlyOutReturnAndSound) {
  engine::GameObject* weapon = world.Instantiate("Prefabs/Weapon_Ranger");
  ASSERT_TRUE(weapon);
  auto* arm = weapon->GetComponent<ArmController>();
  ASSERT_TRUE(arm && arm->gunShellOuter && arm->gunShellObj);
  arm->gunShellOuter->SetPosition(glm::vec3(1, 2, 3));
  auto casings = [] { return engine::GameObject::FindObjectsOfType<GunShellController>(); };
  auto sounding = [] {
    int n = 0;
    for (int i = 0; i < KT::Sound::SoundEngine::AUDIO_SOURCE_MAX_COUNT; ++i) {
      const auto s = KT::Sound::SoundEngine::Instance()->GetChannelState(i);
      n += s.playing && s.clip == "casing_45mm";
    }
    return n;
  };

  arm->SpawnBullet();
  ASSERT_EQ(casings().size(), 1u);
  GunShellController* shell = casings()[0];
  EXPECT_NEAR(glm::distance(shell->GetTransform()->GetPosition(), glm::vec3(1, 2, 3)), 0.0f, 1e-4f);
  ASSERT_TRUE(shell->shellRigi);
  EXPECT_FALSE(shell->shellRigi->GetIsKinematic());
  EXPECT_TRUE(shell->shellRigi->GetUseGravity());
  world.StepSeconds(0.1);
  arm->SpawnBullet();
  EXPECT_EQ(casings().size(), 2u);
  world.StepSeconds(0.25);
  EXPECT_EQ(sounding(), 2) << "the first sound had not started when the second casing checked";
  arm->SpawnBullet();
  world.StepSeconds(0.3);
  EXPECT_EQ(sounding(), 2) << "a casing thrown while the sound plays adds none";
  world.StepSeconds(0.6);
  EXPECT_TRUE(casings().empty()) << "every casing went back to the pool";
}

}  // namespace
