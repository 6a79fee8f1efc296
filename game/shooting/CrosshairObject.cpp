/*
 * Maps shot-cycle states to animation clips of the same names and remembers the last state asked
 * for in mCurStatus. Both PlayAnim and PlayAnimWithMachinegun compare against it first, so a
 * repeated request does not restart a clip.
 */
#include "game/shooting/CrosshairObject.h"

#include "engine/Reflect/ComponentFactory.h"
#include "game/core/OrrinAnimUtility.h"
#include "game/data/GamePredata.h"

BOLTMERE_REGISTER_COMPONENT(CrosshairObject, "CrosshairObject")

namespace {
const char* ClipName(Bow_Anim s) {
  switch (s) {
    case Bow_Anim::idle: return "idle";
    case Bow_Anim::pull: return "pull";
    case Bow_Anim::shoot: return "shoot";
    case Bow_Anim::shake: return "shake";
    case Bow_Anim::intro: return "intro";
    case Bow_Anim::hit: return "hit";
    case Bow_Anim::end: return "end";
    case Bow_Anim::stand: return "stand";
    case Bow_Anim::fastShoot: return "fastShoot";
  }
  return "";
}

void PlayAtPreparationSpeed(engine::Animation* anim, const char* clip) {
  OrrinAnimUtility::SafePlay(anim, clip);
  OrrinAnimUtility::SetSpeed(anim, clip, GamePredata::Instance().ShootingPreparationSpeed);
}
}  // namespace

void CrosshairObject::PlayAnim(Bow_Anim toStatus) {
  if (toStatus == mCurStatus) return;
  // Recorded before the switch, so states that play nothing here still count: hit, shake, hit
  // plays the hit clip twice, while hit, hit plays it once.
  mCurStatus = toStatus;
  switch (toStatus) {
    case Bow_Anim::idle:
    case Bow_Anim::pull:
    case Bow_Anim::shoot:
      PlayAtPreparationSpeed(m_anim.Get(), ClipName(toStatus));
      break;
    case Bow_Anim::hit:
      OrrinAnimUtility::SafePlay(m_anim.Get(), "hit");
      break;
    default:
      break;
  }
}

// Skips the state check and leaves mCurStatus as it was, so idle plays here even when idle is
// already the recorded state.
void CrosshairObject::OnChangeShotGun() { PlayAtPreparationSpeed(m_anim.Get(), "idle"); }

void CrosshairObject::PlayAnimWithMachinegun(Bow_Anim toStatus, float speed) {
  if (toStatus == mCurStatus) return;
  engine::Animation* anim = m_anim.Get();
  // Must be read before mCurStatus changes: it asks about the outgoing state's clip, and idle
  // starts only if that clip is no longer playing.
  const bool wasPlaying = anim && anim->IsPlaying(ClipName(mCurStatus));
  mCurStatus = toStatus;
  switch (toStatus) {
    case Bow_Anim::idle:
      if (!wasPlaying) OrrinAnimUtility::SafePlay(anim, "idle");
      break;
    case Bow_Anim::pull:
    case Bow_Anim::end:
    case Bow_Anim::stand:
      OrrinAnimUtility::SafePlay(anim, ClipName(toStatus));
      break;
    case Bow_Anim::shoot:
      OrrinAnimUtility::SetSpeed(anim, "shoot", speed);
      OrrinAnimUtility::SafePlay(anim, "shoot");
      break;
    default:
      break;
  }
}
