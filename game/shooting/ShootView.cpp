#include "game/shooting/ShootView.h"

#include "engine/Reflect/ComponentFactory.h"
#include "game/data/PlayerInfo.h"
#include "game/shooting/ShootMediator.h"

BOLTMERE_REGISTER_COMPONENT(ShootView, "ShootView")

void BaseShootView::StartLoad(engine::Action<> finished, const kelvo::ChallengeDataDefine& challenge,
                              const kelvo::FieldDataDefine&, const kelvo::FieldShapeDataDefine&) {
  proChallengData = challenge;
  targetMgr = TargetManager::Instance(mMediator);
  sceneDone = std::move(finished);
  RegisterUI();
  sceneDone();
}

void ShootView::RegisterUI() {
  if (!mMediator) return;
  engine::Ref<ShootView> self = this;
  mMediator->doQuitWork = [self] {
    ShootView* view = self.Get();
    return view && view->ForceQuitWork();
  };
}

bool ShootView::ForceQuitWork() {
  ++quitWorks;
  return true;
}

void ShootView::ShowCurrBullets(const PlayerInfo& player) { shownBulletsUsed.push_back(player.curArrow()); }

void ShootView::QuitBattleAni(const KT::Data::PlayerShootParam& result, bool, engine::Action<>) {
  settled.push_back(result);
}
