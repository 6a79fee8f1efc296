/*
 * Fills a pop-up with the power requirement text and wires its three buttons. Init finds the
 * children and binds the handlers, and OnEnter asks the roller for the text. Continue and upgrade
 * close the pop-up by its tag after doing their work, while close opens the roller instead.
 */
#include "game/menus/ReCommendPowerPanelUICtrl.h"

#include <string>

#include "game/core/Vanto/UIBaseController.h"
#include "game/data/GlobalDataSource.h"
#include "game/loading/MenuSound.h"
#include "game/menus/PanelChild.h"
#include "game/menus/RollerPanelController.h"

namespace kelvo {

namespace {

using Tag = Vanto::GlobalConstans::UITag;

template <class T>
engine::Ref<T> Child(engine::GameObject* root, const char* path) {
  // A null root becomes a null transform here, so the callers need no check of their own.
  return panelchild::Get<T>(root ? root->GetTransform() : nullptr, path, "ReCommendPowerPanelUICtrl");
}

void Close() {
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance()) ui->CloseController(Tag::RecommendWeaponUpgrade);
}

}  // namespace

void ReCommendPowerPanelUICtrl::Init(engine::GameObject* root) {
  UISubController::Init(root);
  continueBtn_ = Child<engine::Button>(root, "Frame/ContinueBtn");
  closeBtn_ = Child<engine::Button>(root, "Frame/CloseBtn");
  // The path is matched as a string, so its spelling has to stay the same as the child's name in
  // the template.
  upgradeBtn_ = Child<engine::Button>(root, "Frame/UpodradeBtn");
  powerContent_ = Child<engine::Text>(root, "Frame/PowerContent");
  panelchild::Rebind(continueBtn_.Get(), Bound([this] { OnClickContinueBtn(); }));
  panelchild::Rebind(closeBtn_.Get(), Bound([this] { OnClickCloseBtn(); }));
  panelchild::Rebind(upgradeBtn_.Get(), Bound([this] { OnClickUpodradeBtn(); }));
}

void ReCommendPowerPanelUICtrl::OnEnter() {
  std::string text;
  bool green = false;
  // The text is replaced only when JudgeRequirement returns true, so the empty string is not
  // written over the template's own.
  if (!RollerPanelController::JudgeRequirement(0, green, text)) return;  // the template's text stays
  if (engine::Text* t = powerContent_.Get()) t->SetText(text);
}

void ReCommendPowerPanelUICtrl::OnClickContinueBtn() {
  GlobalDataSource::Instance().EnterGame();
  menusound::Click();
  Close();
}

void ReCommendPowerPanelUICtrl::OnClickCloseBtn() {
  // The roller shares the Popup layer: opening it closes this pop-up.
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance())
    ui->OpenControllerr<RollerPanelController>(Tag::Roller);
  menusound::Click();
}

// The message goes out before the pop-up closes; without a UI controller neither step does
// anything.
void ReCommendPowerPanelUICtrl::OnClickUpodradeBtn() {
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance())
    ui->SendControllerMessage(Vanto::GlobalConstans::UIMessageContent::OpenWeaponStrength);
  Close();
}

}  // namespace kelvo
