/*
 * Closes the weapon showcase, then lets the count of remaining reward weapons choose between
 * refreshing and closing the ad-for-weapon panel.
 */
#include "game/menus/ModelShowPanelUICtrlStandIn.h"

#include "game/core/Vanto/UIBaseController.h"
#include "game/data/BattleDataSource.h"

namespace kelvo {

void ModelShowPanelUICtrl::OnClickcloseBtn() {
  using Tag = Vanto::GlobalConstans::UITag;
  Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance();
  // Without a panel manager nothing is closed or sent.
  if (!ui) return;
  ui->CloseController(Tag::ModelShow);
  if (BattleDataSource::Instance().adRewardData().rewardWeaponCount() != 0)
    ui->SendControllerMessage(Vanto::GlobalConstans::UIMessageContent::ResetShowRewardWeapon);
  else
    ui->CloseController(Tag::GunAdPanel);
}

}  // namespace kelvo
