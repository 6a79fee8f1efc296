/*
 * Runs a battle from level load to exit, between the view, the player's counters and the targets.
 * SReady leads to OnInit, which gives the view the level's rows and OnSceneLoadFinished as the
 * callback that finds the last wave. OnRoundFinished scores a shot and ends in NextRoundStart,
 * which chooses the next shot, the next wave, a bullet offer or the end. The ways to end share
 * isMatchEnd, so the first to set it wins. MatchEnd then grades and stores the result, and the
 * quit animation's callback, OnGameOver, starts the quit routine.
 */
#include "game/battle/BattleHooks.h"
#include "game/core/LayerHooks.h"
#include "game/shooting/ShootMediator.h"

#include <algorithm>
#include <optional>

#include "engine/Core/Log.h"
#include "engine/Reflect/TypeRegistry.h"
#include "engine/Tween/Tween.h"
#include "game/shooting/ShootingHooks.h"
#include "game/core/KT/Util/MonoAsyncTask.h"
#include "game/core/Startup/Global.h"
#include "game/core/Startup/MediatorPlug.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/core/kelvo/Game.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/DataCore.h"
#include "game/data/DataManager.h"
#include "game/data/ShootData.h"
#include "game/shooting/StaticObjectManager.h"
#include "game/shooting/ShootResultSound.h"
#include "game/shooting/ShootView.h"
#include "game/targets/AnimationPlayer.h"
#include "game/targets/DropDownTarget.h"
#include "game/targets/RoundTarget.h"
#include "game/targets/TargetController.h"
#include "game/targets/TargetData.h"

namespace {

class ShootMediatorFactory : public KT::Entity::MediatorFactory {
 public:
  std::shared_ptr<engine::mvc::Mediator> Make(const std::string& name,
                                              engine::GameObject* view) const override {
    return std::make_shared<ShootMediator>(name, view);
  }
};

using Tag = Vanto::GlobalConstans::UITag;
using ObstacleType = kelvo::TargetController::ObstacleType;
using KT::Data::ShootPhase;

// Plain integers, because the table rows and weaponType() are compared as numbers.
constexpr auto TIME = static_cast<std::int32_t>(Global::Enum_ConstraintType::Time);
constexpr auto COUNT = static_cast<std::int32_t>(Global::Enum_ConstraintType::Count);
constexpr auto RIFLT = static_cast<std::int32_t>(Global::WeaponType::Riflt);
constexpr auto SHOTGUN = static_cast<std::int32_t>(Global::WeaponType::Shotgun);

kelvo::TableData* Tables() { return DataManager::Instance().csvData.get(); }

// The battle panels this mediator times are opened by the run's battle panel hook.
void OpenPanel(Tag tag) { CallHook(&BattleHooks::openPanel, tag); }

// The shot's collider field, whichever handle kind the shot record keeps.
[[maybe_unused]] const engine::Collider* RawCollider(const engine::Collider* c) { return c; }
[[maybe_unused]] const engine::Collider* RawCollider(const engine::Ref<engine::Collider>& c) {
  return c.Get();
}

// Gives null when the target, its shape or the animation player is missing, so callers test only
// the result.
AnimationPlayer* AnimationOf(const TargetObject* target) {
  const TargetData* shape = target ? target->m_shape.Get() : nullptr;
  return shape ? shape->shape.aniPlayer.Get() : nullptr;
}

// False for a null target or one without a controller, even when the type asked for is None.
bool IsType(const TargetObject* target, ObstacleType type) {
  const kelvo::TargetController* c = target ? target->targetCtrl.Get() : nullptr;
  return c && c->TcType == type;
}

}  // namespace

BOLTMERE_REGISTER_MEDIATOR(ShootMediatorFactory, "ShootMediator")

ShootMediator::ShootMediator(const std::string& name, engine::GameObject* viewObject)
    : Mediator(name, viewObject), viewObject_(viewObject) {
  playerProxy = RuntimeProxy();
  BattleDataSource& battle = BattleDataSource::Instance();
  // Player info left from an earlier battle is destroyed before curPlayer() is first used here.
  battle.DestroyPlayerInfo();
  battle.curPlayer();
  baseView_ = viewObject ? viewObject->GetComponent<BaseShootView>() : nullptr;
  if (BaseShootView* base = baseView_.Get())
    base->RegPlugin(this, Bound(&ShootMediator::OnRoundFinished));
  else
    engine::Log::Error("ShootMediator: the battle UI root has no battle view; the battle cannot run");
  if (ShootView* v = view()) {
    // The float counterpart of Bound: the outer action names the view object and the inner one
    // calls this mediator.
    engine::Action<float> onElapsed(viewObject,
                                    engine::Action<float>(this, &ShootMediator::OnElapsedTimeUpdate));
    v->OnElapsedTimeUpdate = onElapsed;
  }
  battle.matchEnd = Bound(&ShootMediator::MatchEnd);
  battle.timeUp = Bound(&ShootMediator::OnTimeUp);
}

// Wraps a method in two actions, the inner one calling it on this mediator and the outer one
// naming the view object. Callbacks given to the view, the battle data and the tweens take this
// form.
engine::Action<> ShootMediator::Bound(void (ShootMediator::*method)()) {
  return engine::Action<>(viewObject_.Get(), engine::Action<>(this, method));
}

void ShootMediator::HandleNotification(const engine::mvc::Notification& notification) {
  if (Events::Is<Events::SReady>(notification)) {
    OnInit();
  } else if (Events::Is<Events::Free>(notification)) {
    // Runs the quit work once and ignores its result, whereas QuitRoutine repeats it until it
    // returns true.
    if (doQuitWork) doQuitWork();
  }
}

// Null both when there is no view and when the view is another kind of BaseShootView, so code that
// needs only the base uses baseView_ instead.
ShootView* ShootMediator::view() const { return dynamic_cast<ShootView*>(baseView_.Get()); }
BaseShootView* ShootMediator::baseView() const { return baseView_.Get(); }
PlayerInfo* ShootMediator::CurPlayer() const { return &BattleDataSource::Instance().curPlayer(); }

engine::Camera* ShootMediator::ShooterEyeCamera() const {
  BaseShootView* base = baseView_.Get();
  Shooter* shooter = base ? base->shooter.Get() : nullptr;
  return shooter ? shooter->GetEyeCamera() : nullptr;
}

engine::Transform* ShootMediator::TargetRoot() const {
  BaseShootView* base = baseView_.Get();
  return base ? base->transTarget.Get() : nullptr;
}

KT::Data::PlayerProxy* ShootMediator::RuntimeProxy() {
  return KT::Data::DataCore::Instance().getNetworkProxy<KT::Data::PlayerProxy>();
}

// A threshold the row lacks reads as UNREACHED, so with two entries the score cannot reach gold.
// MatchEnd stores 0 for the same gap, so the two must not be swapped.
std::int32_t ShootMediator::Condition(std::size_t i) const {
  return i < challenge_.Condition.size() ? challenge_.Condition[i] : UNREACHED;
}

bool ShootMediator::IsTimeLevel() const { return challenge_.ConstraintType == TIME; }

TargetManager* ShootMediator::Targets() const {
  BaseShootView* base = baseView_.Get();
  return base ? base->targetMgr.get() : nullptr;
}

Shooter* ShootMediator::GetShooter() const {
  BaseShootView* base = baseView_.Get();
  return base ? base->shooter.Get() : nullptr;
}

// --- loading -------------------------------------------------------------------------------

void ShootMediator::OnInit() {
  const std::int32_t level = CurPlayer()->choosenFieldID;
  kelvo::TableData* tables = Tables();
  const kelvo::ChallengeDataDefine* row = tables ? tables->GetChallengeDataByID(level) : nullptr;
  const kelvo::FieldDataDefine* field = tables ? tables->GetFieldDataByID(level) : nullptr;
  const kelvo::FieldShapeDataDefine* shape =
      field ? tables->GetFieldShapeDataByID(field->FieldShapeID) : nullptr;
  // Bad table data is only logged. Loading goes on with default rows, so the view receives
  // complete structures.
  if (!row) {
    engine::Log::Error(std::string("ShootMediator: level ") + std::to_string(level) +
                       " has no challenge row; the battle has no thresholds and no constraint");
  } else if (row->Condition.size() < 3) {
    engine::Log::Error(std::string("ShootMediator: the challenge of level ") + std::to_string(level) +
                       " lists " + std::to_string(row->Condition.size()) +
                       " score thresholds of 3; the missing ones are never reached");
  }
  // A copy, which the thresholds, the constraint and the level lookups use for the rest of the
  // battle.
  challenge_ = row ? *row : kelvo::ChallengeDataDefine{};
  BaseShootView* base = baseView_.Get();
  if (!base) return;
  base->StartLoad(Bound(&ShootMediator::OnSceneLoadFinished), challenge_,
                  field ? *field : kelvo::FieldDataDefine{}, shape ? *shape : kelvo::FieldShapeDataDefine{});
}

void ShootMediator::OnSceneLoadFinished() {
  PlayerInfo* player = CurPlayer();
  player->curRound = 0;
  // Becomes the highest wave number found in the groups. Waves count from 0, so groups in waves 0,
  // 1 and 2 give 2. It stays 0 when the level lists no waves, and NextRoundStart then treats the
  // level as a single wave.
  maxRound_ = 0;
  kelvo::TableData* tables = Tables();
  const kelvo::LevelDefine* level = tables ? tables->GetLevelByID(challenge_.ID) : nullptr;
  if (const auto rounds = level ? RoundTarget::GetRoundTargetDict(level->roundTargetIds) : std::nullopt)
    for (const auto& [group, round] : *rounds) maxRound_ = std::max(maxRound_, round);
  player->maxRoundIndex = maxRound_;
}

// --- a finished shot -----------------------------------------------------------------------

void ShootMediator::OnRoundFinished() {
  // Cleared before OnHitTheTarget, which may set it again for this shot; ShowRingNum reads it
  // afterwards.
  isHitCrownTarget = false;
  PlayerInfo* player = CurPlayer();
  const std::shared_ptr<ShootData> shot = player->curShoot();
  const std::size_t n = shot ? shot->listResults.size() : 0;
  // The number of results decides the combo, whatever each one scored.
  if (n >= 2) player->combo += 1;
  if (shot) OnHitTheTarget(*shot);

  TargetObject* obstacle = nullptr;
  TargetManager* targets = Targets();
  if (n >= 1 && targets) {
    ShootView* v = view();
    for (const auto& result : shot->listResults) {
      // Colliders are looked up in the current wave, so curRound must not move before this loop is
      // done.
      TargetObject* target =
          result ? targets->foundTarget(player->curRound, RawCollider(result->hitCollider)) : nullptr;
      if (!target) continue;
      // Keeps the first dead target of a type other than None; ShowMiss uses it to leave out the
      // miss gesture.
      if (target->targetCtrl && target->IsDead() && !obstacle &&
          target->targetCtrl->TcType != ObstacleType::None) {
        obstacle = target;
        // Holds back the delayed settlement in NextRoundStart, and a positive delay also makes
        // MatchEndForBottle stand aside.
        if (target->targetCtrl->TcType == ObstacleType::OilDrum) delayTime = 3.0f;
      }
      if (target->isRealTarget && v && v->targetStateContrlUI) v->targetStateContrlUI->OnTargetDie(target);
    }
  }

  // Timed levels skip the points, as their hits are paid by price in OnHitTheTarget. Elsewhere
  // only positive results count: 5, 0 and 8 give a total of 13 from 2 hits.
  if (!IsTimeLevel()) {
    std::int32_t total = 0, hits = 0;
    if (shot)
      for (const auto& result : shot->listResults)
        if (result && result->hitScore > 0) {
          total += result->hitScore;
          ++hits;
        }
    BattleDataSource& battle = BattleDataSource::Instance();
    battle.currentScore(battle.currentScore() + total);
    battle.attScore = total;
    // Capped before the narrowing cast, since 256 hits would become 0 in eight bits.
    battle.attIsMultiple = static_cast<std::uint8_t>(std::min(hits, 255));
    ShootResultSound::PlayScoreSounds(player->roundRecorder, hits, total);
    battle.SetAttShowSprite();
    if (total != 0)
      ShowRingNum(total);
    else
      ShowMiss(obstacle);
  }
  // Comes last because it may advance curRound, while the lookups and gestures above belong to the
  // wave that was shot at.
  NextRoundStart(true);
}

void ShootMediator::OnHitTheTarget(const ShootData& shot) {
  kelvo::TableData* tables = Tables();
  const kelvo::LevelDefine* level = tables ? tables->GetLevelByID(challenge_.ID) : nullptr;
  TargetManager* targets = Targets();
  // Without a level row or a target manager the shot earns no prices, crown or congratulation
  // here.
  if (!level || !targets) return;

  // With a rifle, only the new crown settlement matters here. The first real crown target ends the
  // search, so one shot gives at most one logo and one gesture.
  if (level->fittedWeapon == RIFLT) {
    if (!NewCrownSettle() || shot.listResults.empty()) return;
    for (const auto& result : shot.listResults) {
      TargetObject* t = result ? targets->FindObject(shot.round, result->id) : nullptr;
      if (!t || !t->targetCtrl || !t->isRealTarget || !t->targetCtrl->IsCrownTarget()) continue;
      ShootView* v = view();
      if (v && v->floatingWordContrl) {
        const TargetData* shape = t->m_shape.Get();
        const glm::vec3 at = shape ? shape->GetGameObject()->GetTransform()->GetPosition() : glm::vec3(0.0f);
        v->floatingWordContrl->FloatingTargetLogo(v, at);
      }
      // Stays set on the view until MatchEnd reads it for the grade, while isHitCrownTarget covers
      // only the present shot.
      if (v) v->isGetCrown = true;
      isHitCrownTarget = true;
      PlayCongratulateAnimation(5);
      return;
    }
  } else if (level->fittedWeapon == SHOTGUN) {
    // A target without a price pays nothing (and counts for nothing on a timed level).
    const std::map<std::int32_t, Currency> prices = Currency::GetCurrencyDict(level->timeTargetPrice);
    // With a shotgun, k counts the real targets hit, leaving out the Woman type. On a timed level
    // a target adds to k only if its price is not zero: two priced hits and one unpriced give 2.
    const std::int32_t round = CurPlayer()->curRound;
    int k = 0;
    for (const auto& result : shot.listResults) {
      TargetObject* target = result ? targets->foundTarget(round, RawCollider(result->hitCollider)) : nullptr;
      if (!target || !target->isRealTarget || IsType(target, ObstacleType::Woman)) continue;
      if (IsTimeLevel()) {
        const auto price = prices.find(target->m_targetData.ID);
        const std::int32_t value = price != prices.end() ? price->second.value : 0;
        if (value != 0) {
          // Even one entry here is enough for MatchEnd to grade a timed level as gold.
          acquireCurrency.push_back(price->second);  // what the countdown settlement counts up
          const engine::Transform* root = target->m_transArrowRoot.Get();
          BattleDataSource::Instance().HitTarget(value, root ? root->GetPosition() : glm::vec3(0.0f));
          ++k;
        }
      } else {
        ++k;
      }
    }
    // The arguments are gesture codes, not a ranking: one hit asks for 4 (clap), two for 3
    // (congratulate), and three or more for 5 (high).
    if (k == 1)
      PlayCongratulateAnimation(4);
    else if (k == 2)
      PlayCongratulateAnimation(3);
    else if (k >= 3)
      PlayCongratulateAnimation(5);
  }
}

void ShootMediator::PlayCongratulateAnimation(std::int32_t level) {
  // Searches wave 0 for the first Woman target with an animation player and keeps it, so later
  // waves still use the same figure. The search is repeated only while the reference is empty.
  if (!targetObjWeapon) {
    TargetManager* targets = Targets();
    if (!targets) return;
    for (TargetObject* t : targets->FoundObstacleTarget(0))
      if (AnimationOf(t) && IsType(t, ObstacleType::Woman)) {
        targetObjWeapon = t;
        break;
      }
    if (!targetObjWeapon) return;
  }
  AnimationPlayer* player = AnimationOf(targetObjWeapon.Get());
  if (!player) return;
  if (level == 3)
    player->CongratulateAction();
  else if (level == 4)
    player->CongratulateClapAction();
  else if (level == 5)
    player->CongratulateHighAction();
}

void ShootMediator::ShowRingNum(std::int32_t score) {
  if (view()) OpenPanel(Tag::BattleTip);
  // Shotgun and crown shots get their gesture from OnHitTheTarget, so a second one is not started
  // here. A total below 5 opens the tip without a gesture.
  if (score < 5 || CurPlayer()->weaponType() == SHOTGUN || isHitCrownTarget) return;
  TargetManager* targets = Targets();
  if (!targets) return;
  for (TargetObject* t : targets->FoundObstacleTarget(CurPlayer()->curRound)) {
    AnimationPlayer* player = AnimationOf(t);
    if (!player) continue;
    // Tested from the top down: 15 and more is high, 10 to 14 congratulates and 5 to 9 claps. A
    // total of 12 therefore gets the middle one.
    if (score >= 15)
      player->CongratulateHighAction();
    else if (score >= 10)
      player->CongratulateAction();
    else
      player->CongratulateClapAction();
  }
}

void ShootMediator::ShowMiss(TargetObject* obstacle) {
  if (view()) OpenPanel(Tag::BattleTip);
  TargetManager* targets = Targets();
  // A shot that killed an obstacle still opens the tip, but nobody plays the miss gesture.
  if (obstacle || !targets) return;
  for (TargetObject* t : targets->FoundObstacleTarget(CurPlayer()->curRound))
    if (AnimationPlayer* player = AnimationOf(t)) player->MissAction();
}

// --- next shot, next wave, supply or end ---------------------------------------------------

void ShootMediator::NextRoundStart(bool costBullet) {
  // costBullet is true after a shot and false when OnTargetAutoDestory reports a cleared wave,
  // which must not charge a bullet.
  PlayerInfo* player = CurPlayer();
  const std::int32_t gold = Condition(2);
  // Reaching gold ends an untimed level at once, while a timed one plays on whatever the score.
  bool end = player->curScore >= gold && !IsTimeLevel();

  if (costBullet) {
    // Charged before the bullet check below, so the shot that uses the last bullet is already
    // counted there.
    player->CostBullet();
    currRoundFiredBullets += 1;
    if (ShootView* v = view()) v->ShowCurrBullets(*player);
  }

  TargetManager* targets = Targets();
  if (challenge_.ConstraintType == COUNT && player->curArrow() >= player->initedArrowCnt) {
    // A dropped target must land before the settlement.
    if (const std::shared_ptr<ShootData> shot = player->curShoot(); shot && targets)
      for (const auto& result : shot->listResults) {
        TargetObject* t =
            result ? targets->foundTarget(player->curRound, RawCollider(result->hitCollider)) : nullptr;
        if (t && t->IsDead() && IsType(t, ObstacleType::None) && dynamic_cast<DropDownTarget*>(AnimationOf(t)))
          delayTime = 2.0f;
      }
    end = true;
  }

  // Without a target manager nothing is left to hit, so the wave counts as cleared.
  const bool cleared = !targets || targets->checkRoundTarget(player->curRound);
  if (cleared) {
    if (maxRound_ < 1) {
      end = end || !IsTimeLevel();
    } else {
      // With several waves the wave number decides and replaces the value set above. It must be
      // read before curRound moves: with maxRound_ 2, clearing wave 1 gives false, but after the
      // step to 2 it would read as the last wave.
      end = player->curRound >= maxRound_;
      if (player->curRound < maxRound_) {
        player->curRound += 1;
        if (ShootView* v = view()) v->OnRoundChanged(player->curRound);
        // Counts per wave, so OnLevelEnd later receives the bullets fired in the final wave.
        currRoundFiredBullets = 0;
      }
    }
    if (maxRound_ >= 1) {
      std::string line = "Round:";
      line += std::to_string(player->curRound);
      line += ", MatchEnd:";
      line += end ? "True" : "False";
      line += " , maxRound:";
      line += std::to_string(maxRound_);
      engine::Log::Info(line);
    }
  }

  Shooter* shooter = GetShooter();
  // Cleared only after the wave check. While it is set, OnTargetAutoDestory leaves the check to
  // this call, so one cleared wave does not advance curRound twice.
  if (costBullet && shooter) shooter->bulletFlying = false;

  if (!end) {
    if (BaseShootView* base = baseView_.Get()) base->NewRoundStart();
    return;
  }

  BattleDataSource& battle = BattleDataSource::Instance();
  KT::Data::PlayerProxy* proxy = battle.playerProxy();
  const bool supplied = proxy && proxy->param().isSupply;
  // The match is settled once a supply has been offered, the wave is cleared or gold is reached;
  // otherwise control falls through to the offer.
  if (supplied || cleared || player->curScore >= gold) {
    if (isMatchEnd) return;
    isMatchEnd = true;
    if (shooter) shooter->isStopShoot = true;
    // When set, this callback takes over the ending, and neither the delay nor MatchEnd is started
    // from here.
    if (battle.settlementBullet) {
      battle.settlementBullet();
      return;
    }
    // Held as a reference and fetched again when the delay is over, since the view may be gone by
    // then.
    engine::Ref<ShootView> v = view();
    engine::Action<> delayedEnd(viewObject_.Get(), [this, v] {
      MatchEnd();
      if (ShootView* live = v.Get()) live->OnLevelEnd(currRoundFiredBullets);
    });
    kelvo::Game::DelayedCall(delayedEnd, delayTime);
    return;
  }

  // Out of bullets with targets left below gold: the one supply offer of this level entry.
  if (BaseShootView* base = baseView_.Get())
    battle.newRoundStart = engine::Action<>(base, &BaseShootView::NewRoundStart);
  // newRoundStart is set before the panel opens, so play can resume from there. The flag set
  // afterwards sends the next shortage to settlement instead of a second offer.
  OpenPanel(Tag::ReplenishBullet);
  if (proxy) proxy->SetIsSupplyParam(true);
}

// --- match end -----------------------------------------------------------------------------

void ShootMediator::MatchEnd() {
  // Stops MatchEndForBottle from ending the level again once this has run.
  mIsBottleMatch = true;
  PlayerInfo* player = CurPlayer();
  const std::int32_t score = player->curScore;
  ShootPhase phase = ShootPhase::Fail;
  if (IsTimeLevel()) {
    // Coins earned by the hits win the level.
    const bool earned = !acquireCurrency.empty() || BattleDataSource::Instance().timerGold > 0;
    // The score plays no part on a timed level: the result is gold or fail.
    phase = earned ? ShootPhase::Gold : ShootPhase::Fail;
  } else if (challenge_.Condition.size() >= 4 && score >= Condition(3)) {
    // The fourth threshold can give a crown, depending on the weapon. A shotgun gets it outright.
    // A rifle under the new settlement also needs a crown target hit during the battle, and
    // otherwise stays at gold, as do other weapons.
    const std::int32_t weapon = player->weaponType();
    const ShootView* v = view();
    if (weapon == SHOTGUN)
      phase = ShootPhase::Crown;
    else if (weapon == RIFLT)
      phase = !NewCrownSettle() || (v && v->isGetCrown) ? ShootPhase::Crown : ShootPhase::Gold;
    else
      phase = ShootPhase::Gold;
  } else if (score >= Condition(2)) {
    // Tested from the highest grade down, so the first match is the best one. With thresholds 10,
    // 20 and 30, a score of 25 fails gold and gives silver, while 9 keeps the initial Fail.
    phase = ShootPhase::Gold;
  } else if (score >= Condition(1)) {
    phase = ShootPhase::Silver;
  } else if (score >= Condition(0)) {
    phase = ShootPhase::Copper;
  }

  // A threshold the row lacks is stored as 0, as the record's fields start.
  auto stored = [this](std::size_t i) {
    return i < challenge_.Condition.size() ? challenge_.Condition[i] : 0;
  };
  KT::Data::PlayerShootParam record;
  record.score = score;
  record.arrowed = player->curArrow();
  record.winLose = phase != ShootPhase::Fail ? KT::Data::WinOrLose::Win : KT::Data::WinOrLose::Lose;
  record.phase = phase;
  record.GoldScore = stored(2);
  record.SilverScore = stored(1);
  record.CopperScore = stored(0);
  const ShootView* v = view();
  // The view's bullet total less those used: 10 in all with 7 used leaves 3.
  record.residueBullets = (v ? v->totalBullet : 0) - player->curArrow();
  record.combo = player->combo;
  record.getCurrencies = acquireCurrency;

  KT::Data::PlayerProxy* proxy = RuntimeProxy();
  if (!proxy) {
    engine::Log::Error(std::string("ShootMediator: no battle records; the result of level ") +
                       std::to_string(challenge_.ID) + " is not stored");
    return;
  }
  // Stored before the quit animation, which reads the record back from the proxy. A stored phase
  // other than None also makes OnTargetAutoDestory refuse further work.
  proxy->shootParam(record);
  proxy->forBGPhase = phase;
  if (ShootView* live = view())
    live->QuitBattleAni(proxy->shootParam(), false, Bound(&ShootMediator::OnGameOver));
}

void ShootMediator::MatchEndForBottle() {
  // Leaves the ending alone if MatchEnd has already run or if a delay was set for a falling target
  // or an oil drum.
  if (mIsBottleMatch || delayTime > 0.0f) return;
  PlayerInfo* player = CurPlayer();
  TargetManager* targets = Targets();
  const bool end = !IsTimeLevel() && (player->curScore >= Condition(2) || !targets ||
                                      targets->checkRoundTarget(player->curRound));
  if (!end || isMatchEnd) return;
  // Set before either way of settling, so NextRoundStart and the time handlers see the match as
  // ended.
  isMatchEnd = true;
  if (Shooter* shooter = GetShooter()) shooter->isStopShoot = true;
  BattleDataSource& battle = BattleDataSource::Instance();
  if (battle.settlementBullet)
    battle.settlementBullet();
  else
    MatchEnd();
}

void ShootMediator::OnElapsedTimeUpdate(float elapsed) {
  // The limit itself is still playable: with 60 seconds, 60.0 returns here and anything above it
  // ends the match.
  if (!IsTimeLevel() || elapsed <= static_cast<float>(CurPlayer()->initedSecord)) return;
  ShootView* v = view();
  if (v) v->timerEnable = false;
  if (isMatchEnd) return;
  isMatchEnd = true;
  // Grading waits a second, while the view hears of the level's end immediately.
  engine::Tween::DelayedCall(1.0f, Bound(&ShootMediator::MatchEnd));
  if (v) v->OnLevelEnd(currRoundFiredBullets);
}

void ShootMediator::OnTimeUp() {
  if (!IsTimeLevel()) return;
  ShootView* v = view();
  // The timer is switched off even if another path has already ended the match.
  if (v) v->timerEnable = false;
  if (isMatchEnd) return;
  isMatchEnd = true;
  if (Shooter* shooter = GetShooter()) shooter->isStopShoot = true;
  // Grades at once, without the delay used in OnElapsedTimeUpdate; the view is then looked up
  // again for the closing call.
  MatchEnd();
  if (ShootView* live = view()) live->OnLevelEnd(currRoundFiredBullets);
}

void ShootMediator::OnTargetAutoDestory() {
  KT::Data::PlayerProxy* proxy = RuntimeProxy();
  if (proxy && proxy->shootParam().phase != ShootPhase::None) {
    engine::Log::Error("OnTargetAutoDestory: shoot has completed.");
    return;
  }
  const Shooter* shooter = GetShooter();
  TargetManager* targets = Targets();
  // A bullet in flight will bring its own OnRoundFinished, which does the wave check, so this one
  // is dropped.
  if ((shooter && shooter->bulletFlying) || !targets) return;
  if (targets->checkRoundTarget(CurPlayer()->curRound)) NextRoundStart(false);
}

// --- leaving -------------------------------------------------------------------------------

void ShootMediator::OnGameOver() {
  // Pending tweens are stopped before the quit routine starts; the null job means nothing further
  // is run at its end.
  engine::Tween::KillAll();
  StartQuitRoutine(nullptr);
}

void ShootMediator::OnReplay(engine::Action<std::string> job) {
  // The quit routine is handed over before the replay hook is called; the job itself runs only
  // when that routine finishes.
  StartQuitRoutine(std::move(job));
  CallHook(&BattleHooks::replayLevel);
}

void ShootMediator::StartQuitRoutine(engine::Action<std::string> job) {
  // The routine belongs to the MonoAsyncTask instance rather than to the battle's objects; without
  // an instance nothing is started.
  if (KT::Util::MonoAsyncTask* task = KT::Util::MonoAsyncTask::Instance())
    task->addCoroutine(QuitRoutine(doQuitWork, std::move(job)));
}

// Takes copies of what it needs, so it runs on after the battle UI root is gone.
KT::Framework::Fiber ShootMediator::QuitRoutine(std::function<bool()> quitWork,
                                                engine::Action<std::string> job) {
  while (!(quitWork && quitWork())) co_yield 1.0f;
  // Reached only once quitWork has returned true. The job runs last, so whatever it starts finds
  // the steps before it done.
  StaticObjectManager::safeReuse();
  Global::NextIsMachine(true);
  if (KT::Data::PlayerProxy* proxy = RuntimeProxy()) proxy->changeParam();
  if (job) job(std::string());
}

// The argument is the new total, not an addition: NextRoundStart compares curArrow() with it to
// see whether bullets are left.
void ShootMediator::OnReceiveAward(std::int32_t bullets) { CurPlayer()->initedArrowCnt = bullets; }

// Seconds are added to the limit, unlike bullets: 60 and an award of 15 give 75.
void ShootMediator::OnReceiveTime(std::int32_t seconds) { CurPlayer()->initedSecord += seconds; }
