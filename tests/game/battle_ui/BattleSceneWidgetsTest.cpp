// The battle scene's own widgets: the shot log, the magazine display, the in-scene score bar
// with its crown widget, the arrow row and the start award; on the shipped tables.
#include <gtest/gtest.h>

#include <limits>

#include "../data/DataSourceWorld.h"
#include "engine/Core/Transform.h"
#include "engine/UI/RectTransform.h"
#include "game/battle_ui/ArrowCountInfo.h"
#include "game/battle_ui/AwardInfo.h"
#include "game/shooting/CrownAccessInfo.h"
#include "game/shooting/MagazineClipController.h"
#include "game/shooting/ScoreInfo.h"
#include "game/data/Statistic.h"
#include "game/data/Player.h"
#include "game/data/PlayerInfo.h"
#include "support/LogCapture.h"

namespace {

// Builds battle HUD components on bare objects, feeds them shots, scores and rewards, and checks
// the text, sprites, active flags and counters they leave behind. The helpers make a shot, a child
// widget or a level row holding just an id and a constraint. Where the shipped tables are needed,
// a DataSourceWorld is created first and the widgets live in its world. A test fills a component's
// fields by hand before calling its init method, and steps the world where a result is animated.
// Weapon choice and the award table are reached through static accessors, so they are shared by
// the widgets within a test.
std::shared_ptr<ShootData> Shot(std::vector<int> scores, int round = 0) {
  auto shot = std::make_shared<ShootData>();
  shot->round = round;
  for (int s : scores) {
    auto r = std::make_shared<ShootResult>();
    r->hitScore = s;
    shot->listResults.push_back(r);
  }
  return shot;
}

// The component is returned rather than its object, so the result can go straight into a widget
// field; callers reach the object again through GetGameObject.
template <class T>
T* Widget(testsupport::TestWorld& w, const char* name, engine::Transform* parent) {
  engine::GameObject* go = w.Create(name);
  go->GetTransform()->SetParent(parent, false);
  return go->AddComponent<T>();
}

// Fields other than these two keep their defaults. In the tests below, constraint 2 gives a
// counted supply of ammunition and constraint 1 a timed level with an unlimited one.
kelvo::ChallengeDataDefine Row(int id, int constraint) {
  kelvo::ChallengeDataDefine row;
  row.ID = id;
  row.ConstraintType = constraint;
  return row;
}

// The magazine display with its two groups, texts and images made in code.
struct Magazine {
  // The fields are assigned here because nothing else fills them. They must be set before OnInit,
  // which writes to the texts and switches the groups.
  explicit Magazine(testsupport::TestWorld& w) {
    engine::GameObject* go = w.Create("MagazineClip");
    rifle = w.Create("Rifle");
    shotgun = w.Create("ShotGun");
    rifle->GetTransform()->SetParent(go->GetTransform(), false);
    shotgun->GetTransform()->SetParent(go->GetTransform(), false);
    clip = go->AddComponent<MagazineClipController>();
    clip->rifleBullets = rifle;
    clip->shotGunBullets = shotgun;
    clip->text_Rifle = Widget<engine::Text>(w, "Count", rifle->GetTransform());
    clip->infinityRifle = Widget<engine::Image>(w, "Infinity", rifle->GetTransform());
    clip->bulletsRifle = Widget<engine::Image>(w, "Icon", rifle->GetTransform());
    clip->text_shotGun = Widget<engine::Text>(w, "Count", shotgun->GetTransform());
    clip->text_TimeLv = Widget<engine::Text>(w, "TimeCount", shotgun->GetTransform());
    clip->infinityShotGun = Widget<engine::Image>(w, "Infinity", shotgun->GetTransform());
    // Hidden in advance so that the timed shotgun test shows OnInit turning it on; left active,
    // that check would pass without any work by OnInit.
    clip->infinityShotGun->GetGameObject()->SetActive(false);
  }
  engine::GameObject *rifle, *shotgun;
  MagazineClipController* clip;
};

}  // namespace

TEST(Statistic, TenPointRunAndMultiTargetShots) {
  Statistic s;
  EXPECT_EQ(s.getCurRound(), nullptr);
  // A hit of at least ten extends the run, so 12 counts like 10. A shot with no results or with a
  // 9 sets it back to 0, and the next 10 starts again at 1.
  const std::pair<std::vector<int>, int> steps[] = {{{10}, 1}, {{10}, 2}, {{}, 0}, {{12}, 1}, {{9}, 0}, {{10}, 1}};
  for (const auto& [hits, combo] : steps) {
    s.addRound(Shot(hits));
    EXPECT_EQ(s.x10Combo, combo);
  }
  EXPECT_FALSE(s.multiTarget);
  // Two results in one shot set multiTarget, and a later single hit does not clear it. The combo
  // then still reads 1, the value the sixth step left.
  s.addRound(Shot({10, 10}, 1));
  EXPECT_TRUE(s.multiTarget);
  s.addRound(Shot({10}, 1));
  EXPECT_TRUE(s.multiTarget) << "it stays for the battle";
  EXPECT_EQ(s.x10Combo, 1) << "the run is no longer counted";
  EXPECT_EQ(s.roundShootResult.size(), 8u);
  EXPECT_EQ(s.getCurRound(), s.roundShootResult.back());
  // The six steps used the default round 0 and the last two shots round 1, so the eight stored
  // shots split into 6 and 2. A round with no shots gives an empty list.
  EXPECT_EQ(s.GetShootDataList(1).size(), 2u);
  EXPECT_EQ(s.GetShootDataList(0).size(), 6u);
  EXPECT_TRUE(s.GetShootDataList(5).empty());
}

TEST(MagazineClipController, CountedRifleAndShotgunLevels) {
  datasourcetest::DataSourceWorld w;
  kelvo::Player::Instance().SetWeaponInUse(1);   // rifle Ranger
  kelvo::Player::Instance().SetWeaponInUse(2);   // shotgun Breaker, clip 2
  PlayerInfo player;
  player.initedArrowCnt = 10;

  Magazine rifle(w.world);
  // The second argument picks the display: 0 shows the rifle group, 2 the shotgun group.
  rifle.clip->OnInit(Row(1, 2), 0, &player);
  EXPECT_TRUE(rifle.rifle->GetActiveSelf());
  EXPECT_FALSE(rifle.shotgun->GetActiveSelf());
  EXPECT_EQ(rifle.clip->text_Rifle->text, "10");
  EXPECT_FALSE(rifle.clip->infinityRifle->GetEnabled());
  // The first argument is the number of shots used, not the number left: 10 - 3 = 7.
  rifle.clip->ShowCurrBullets(3, 0);
  EXPECT_EQ(rifle.clip->text_Rifle->text, "7");
  player.curArrow(3);
  // The reward raises the clip's total from 10 to 12 and returns it. Shots already used still
  // count, so the text becomes 12 - 3 = 9.
  EXPECT_EQ(rifle.clip->OnRewardBulltes(2, nullptr), 12);
  rifle.clip->ShowCurrBullets(3, 0);
  EXPECT_EQ(rifle.clip->text_Rifle->text, "9");

  Magazine shotgun(w.world);
  // The same player served the rifle display and was left at three arrows used. The rifle's reward
  // stayed in that display's own total, so this one starts from 10 again.
  player.curArrow(0);
  shotgun.clip->OnInit(Row(5, 2), 2, &player);
  EXPECT_FALSE(shotgun.rifle->GetActiveSelf());
  EXPECT_TRUE(shotgun.shotgun->GetActiveSelf());
  // The text is rounds in the clip, then rounds in reserve: a clip of 2 taken from 10 leaves 8.
  EXPECT_EQ(shotgun.clip->text_shotGun->text, "2/8");
  // On a shotgun the second argument, rounds left in the clip, is what changes. The reserve stays
  // at 8 until a refill.
  shotgun.clip->ShowCurrBullets(1, 1);
  EXPECT_EQ(shotgun.clip->text_shotGun->text, "1/8");
  player.curArrow(2);
  // The reserve is worked out afresh from the total: 10 - 2 used - 2 loaded = 6.
  shotgun.clip->OnFillBullets(2, &player);  // reloaded after two shots
  EXPECT_EQ(shotgun.clip->text_shotGun->text, "2/6");

  Magazine few(w.world);
  PlayerInfo one;
  one.initedArrowCnt = 1;
  // With fewer rounds than the clip holds, the first fill takes what there is: 1 in the clip and 0
  // in reserve.
  few.clip->OnInit(Row(5, 2), 2, &one);
  EXPECT_EQ(few.clip->text_shotGun->text, "1/0");
  testsupport::LogCapture log;
  one.curArrow(0);
  few.clip->OnFillBullets(2, &one);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "The current cartridge margin is negative"));
  EXPECT_EQ(few.clip->text_shotGun->text, "2/-1");
}

TEST(MagazineClipController, TimedLevelsShowInfinityAndTheTotalSaturates) {
  datasourcetest::DataSourceWorld w;
  kelvo::Player::Instance().SetWeaponInUse(2);
  PlayerInfo player;
  Magazine rifle(w.world);
  rifle.clip->OnInit(Row(8, 1), 0, &player);
  EXPECT_EQ(rifle.clip->text_Rifle->text, "");
  EXPECT_TRUE(rifle.clip->infinityRifle->GetEnabled());
  // An unlimited supply is stored as the largest 32-bit value rather than a separate flag, which
  // is why adding a reward needs the saturation checked next.
  EXPECT_EQ(rifle.clip->toatlBullets, std::numeric_limits<std::int32_t>::max());
  // A reward on top of the largest total stays there instead of wrapping negative.
  EXPECT_EQ(rifle.clip->OnRewardBulltes(2, nullptr), std::numeric_limits<std::int32_t>::max());

  Magazine shotgun(w.world);
  shotgun.clip->OnInit(Row(8, 1), 2, &player);
  EXPECT_FALSE(shotgun.clip->text_shotGun->GetGameObject()->GetActiveSelf());
  // Timed levels use a text of their own that ends at the slash, with the infinity image in place
  // of a reserve number. Shots used have no effect on it: after five, it shows just the 1 round
  // left in the clip.
  EXPECT_EQ(shotgun.clip->text_TimeLv->text, "2/");
  EXPECT_TRUE(shotgun.clip->infinityShotGun->GetGameObject()->GetActiveSelf());
  shotgun.clip->ShowCurrBullets(5, 1);
  EXPECT_EQ(shotgun.clip->text_TimeLv->text, "1/");

  testsupport::LogCapture log;
  Magazine bow(w.world);
  // An unknown weapon type is logged and leaves both groups as they were created, which is active.
  // The log capture has to exist before this call to catch the message.
  bow.clip->OnInit(Row(8, 2), 20000, &player);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "can not found this type of weapon"));
  EXPECT_TRUE(bow.rifle->GetActiveSelf());  // neither display changed
  EXPECT_TRUE(bow.shotgun->GetActiveSelf());
}

TEST(MagazineClipController, BowsShowTheArrowIcon) {
  datasourcetest::DataSourceWorld w;
  Magazine m(w.world);
  engine::Sprite bullet, arrow;
  m.clip->bullets = &bullet;
  m.clip->arrows = &arrow;
  for (int id : {30, 39}) {
    m.clip->SetBulletIcon(id, 0);
    EXPECT_EQ(m.clip->bulletsRifle->sprite.Get(), &arrow);
  }
  // The arrow icon is still set from the loop, so this also checks that the same display switches
  // back.
  m.clip->SetBulletIcon(1, 0);
  EXPECT_EQ(m.clip->bulletsRifle->sprite.Get(), &bullet);
}

TEST(ScoreInfo, InitAndTheBarByThirds) {
  datasourcetest::DataSourceWorld w;
  engine::GameObject* go = w.world.Create("ScoreInfo");
  auto* info = go->AddComponent<ScoreInfo>();
  info->Score = Widget<engine::Text>(w.world, "Score", go->GetTransform());
  info->mSlider = Widget<engine::Slider>(w.world, "Slider", go->GetTransform());
  info->mImageHeart = Widget<engine::Image>(w.world, "Heart", go->GetTransform());
  engine::Sprite gray;
  info->herat_gray = &gray;
  engine::Transform* holders[3];
  const char* names[] = {"Copper", "Silver", "Gold"};
  for (int i = 0; i < 3; ++i) {
    holders[i] = w.world.Create(names[i])->GetTransform();
    holders[i]->SetParent(go->GetTransform(), false);
    w.world.Create("Medal")->GetTransform()->SetParent(holders[i], false);
    // The medals start hidden, so an active one later must have been shown by the score bar.
    holders[i]->GetChild(0)->GetGameObject()->SetActive(false);
  }
  info->copper = holders[0];
  info->silver = holders[1];
  info->gold = holders[2];

  info->Init(10, 30, 10, 20, 30, 1, false);
  EXPECT_EQ(info->Score->text, "0/30");
  EXPECT_EQ(info->mImageHeart->sprite.Get(), &gray);
  EXPECT_FLOAT_EQ(info->mSlider->GetValue(), 0.0f);

  PlayerInfo player;
  // Each medal owns a third of the bar. With thresholds 10, 20 and 30, a score of 15 is one full
  // third plus half of the next: 1/3 + 1/3 * 5/10 = 0.5. It passes the copper threshold and not
  // the silver one.
  player.curScore = 15;
  info->showCurrentScore(&player, false);
  EXPECT_EQ(info->Score->text, "15/30");
  w.world.StepSeconds(0.1);
  EXPECT_GT(info->mSlider->GetValue(), 0.0f);
  EXPECT_LT(info->mSlider->GetValue(), 0.5f) << "the bar rises in steps of 0.03";
  w.world.StepSeconds(0.5);
  // The tolerance is just over one step of 0.03, since the bar may stop up to a step away from its
  // target. At full score it must land on exactly 1.
  EXPECT_NEAR(info->mSlider->GetValue(), 0.5f, 0.031f);
  EXPECT_TRUE(holders[0]->GetChild(0)->GetGameObject()->GetActiveSelf());
  EXPECT_FALSE(holders[1]->GetChild(0)->GetGameObject()->GetActiveSelf());

  player.curScore = 30;
  info->showCurrentScore(&player, false);
  w.world.StepSeconds(1.0);
  EXPECT_FLOAT_EQ(info->mSlider->GetValue(), 1.0f);
  for (auto* h : holders) EXPECT_TRUE(h->GetChild(0)->GetGameObject()->GetActiveSelf());

  // Thirds without a span between two thresholds: no move before them, a full third after.
  EXPECT_FLOAT_EQ(ScoreInfo::Fraction(30, 20, 20, 25), 2.0f / 3.0f + 1.0f / 3.0f * 0.5f);
  EXPECT_FLOAT_EQ(ScoreInfo::Fraction(20, 20, 10, 20), 1.0f);
  EXPECT_FLOAT_EQ(ScoreInfo::Fraction(20, 10, 10, -5), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(ScoreInfo::Fraction(0, 0, 0, 0), 1.0f);
}

TEST(CrownAccessInfo, HeartOnRifleLevelsEnergySlotsOnShotgunLevels) {
  datasourcetest::DataSourceWorld w;
  auto make = [&w](CrownAccessInfo*& info) {
    engine::GameObject* go = w.world.Create("CrownAccess");
    info = go->AddComponent<CrownAccessInfo>();
    info->go_heart = w.world.Create("Heart");
    info->go_heart->GetTransform()->SetParent(go->GetTransform(), false);
    info->go_heart_red = Widget<engine::Image>(w.world, "Red", info->go_heart->GetTransform());
    info->go_heart_gray = Widget<engine::Image>(w.world, "Gray", info->go_heart->GetTransform());
    info->go_energy = w.world.Create("Energy");
    info->go_energy->GetTransform()->SetParent(go->GetTransform(), false);
    info->energyParent = info->go_energy->GetTransform();
    // Five slots are made although level 5 uses three, so Init has to hide the surplus.
    for (int i = 0; i < 5; ++i) w.world.Create("Slot")->GetTransform()->SetParent(info->energyParent.Get(), false);
  };
  CrownAccessInfo* rifle = nullptr;
  make(rifle);
  // The result tells the kinds of level apart: 0 for a rifle level, 2 for a shotgun level and -1,
  // with an error logged, for an id that has no level.
  EXPECT_EQ(rifle->Init(4), 0);
  EXPECT_TRUE(rifle->go_heart->GetActiveSelf());
  EXPECT_FALSE(rifle->go_energy->GetActiveSelf());
  EXPECT_FALSE(rifle->go_heart_gray->GetGameObject()->GetActiveSelf());
  rifle->OnShootFinished(nullptr, 0, false);
  EXPECT_FALSE(rifle->isDie);
  rifle->OnShootFinished(nullptr, 0, true);
  EXPECT_TRUE(rifle->isDie);

  CrownAccessInfo* shotgun = nullptr;
  make(shotgun);
  EXPECT_EQ(shotgun->Init(5), 2);  // crownPower 3
  EXPECT_FALSE(shotgun->go_heart->GetActiveSelf());
  int shown = 0;
  for (int i = 0; i < 5; ++i) shown += shotgun->energyParent->GetChild(i)->GetGameObject()->GetActiveSelf();
  EXPECT_EQ(shown, 3);
  std::vector<int> slots;
  for (int i = 0; i < 3; ++i) {
    // Read before the energy is added, because adding it moves the next slot on. Slots fill from
    // the highest shown index down: with a crown power of 3 that is 2, then 1, then 0.
    slots.push_back(shotgun->NextSlot());
    shotgun->OnGetEnergon(nullptr);
  }
  EXPECT_EQ(slots, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(shotgun->NextSlot(), 0) << "clamped once full";

  CrownAccessInfo* flying = nullptr;
  // The previous widget is full by now. A fresh one has slot 2 next, which is the slot the orb's
  // final position is compared with.
  make(flying);
  flying->Init(5);
  engine::GameObject* orb = w.world.Create("Orb");
  flying->PlayFlyAnimation(nullptr, nullptr, orb);
  w.world.StepSeconds(0.6);
  EXPECT_FALSE(orb->GetActiveSelf()) << "the orb is hidden when it reaches its slot";
  EXPECT_EQ(flying->energyCount, 1);
  EXPECT_EQ(orb->GetTransform()->GetPosition(), flying->energyParent->GetChild(2)->GetPosition());

  testsupport::LogCapture log;
  CrownAccessInfo* none = nullptr;
  make(none);
  EXPECT_EQ(none->Init(999999), -1);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Crown  Access  Info  Error"));
}

TEST(ArrowCountInfo, UnusedAndUsedIcons) {
  datasourcetest::DataSourceWorld w;
  auto* row = w.world.Create("Arrows")->AddComponent<ArrowCountInfo>();
  engine::Sprite unused, used;
  row->UnUsed = &unused;
  row->Used = &used;
  for (int i = 0; i < 8; ++i) row->Arrows.emplace_back(Widget<engine::Image>(w.world, "Arrow", row->GetTransform()));
  // Eight icons exist for five arrows; the three left over are disabled rather than removed.
  row->Init(0, 5);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(row->Arrows[i]->GetEnabled(), i < 5);
    if (i < 5) {
      EXPECT_EQ(row->Arrows[i]->sprite.Get(), &unused);
    }
  }
  row->showCurrentArrow(2);
  // Arrows are used up from the end of the row: with two of five gone, indices 0 to 2 stay unused
  // and 3 and 4 change.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(row->Arrows[i]->sprite.Get(), i < 3 ? &unused : &used) << i;
}

TEST(AwardInfo, ShowsTheLevelsAwardOnceAndFliesIt) {
  datasourcetest::DataSourceWorld w;
  auto* award = w.world.Create("Award")->AddComponent<AwardInfo>();
  award->awardInfo = Widget<engine::Text>(w.world, "Info", award->GetTransform());
  award->mark = w.world.Create("Mark");
  award->goBall = w.world.Create("Ball");
  (*Global::awardDic())[8] = 15;  // timed level 8: +15 s
  kelvo::ChallengeDataDefine row = Row(8, 1);
  // The award is looked up by the level's id, and on this timed level the text gives it in
  // seconds.
  award->CheckCurrAward(row);
  EXPECT_TRUE(award->isEnter);
  EXPECT_EQ(award->awardInfo->text, "+15s");
  EXPECT_TRUE(award->mark->GetActiveSelf());
  w.world.StepSeconds(2.0);
  EXPECT_FALSE(award->mark->GetActiveSelf());
  EXPECT_TRUE(Global::awardDic()->empty()) << "the award table is cleared on arrival";

  (*Global::awardDic())[1] = 2;
  // The text stays at "+15s", yet the table is still emptied, so the entry for level 1 does not
  // linger.
  award->CheckCurrAward(Row(1, 2));  // this object has shown its award
  EXPECT_TRUE(Global::awardDic()->empty());
  EXPECT_EQ(award->awardInfo->text, "+15s");
}
