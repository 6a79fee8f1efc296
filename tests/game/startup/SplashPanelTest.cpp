// The panel of tag Splash on the shipped template: its enter button is shut until the loading
// of the assets is over, then one press enters the next level, opens the loading panel, closes
// the splash panel and clicks.
#include <gtest/gtest.h>

#include <vector>

#include "../battle_ui/LevelFlowWorld.h"
#include "game/data/DataCore.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/MuteType.h"
#include "game/data/PlayerProxy.h"
#include "game/loading/SoundManager.h"
#include "game/startup/SplashPanelController.h"

using levelflowtest::LevelFlowWorld;
using Tag = Vanto::GlobalConstans::UITag;

TEST(SplashPanelController, EntersTheNextLevelOnceLoadingIsOver) {
  LevelFlowWorld w;
  KT::Data::PlayerProxy* proxy = KT::Data::DataCore::Instance().getNetworkProxy<KT::Data::PlayerProxy>();
  ASSERT_NE(proxy, nullptr);
  const int next = proxy->GetMaxlevel() + 1;

  w.ui->OpenControllerr<SplashPanelController>(Tag::Splash);
  ASSERT_TRUE(w.ui->IsOpen(Tag::Splash));
  auto* panel = dynamic_cast<SplashPanelController*>(w.ui->FindController(Tag::Splash));
  ASSERT_NE(panel, nullptr);
  engine::Button* sure = panel->sureButton();
  ASSERT_NE(sure, nullptr);
  EXPECT_FALSE(sure->GetInteractable());
  sure->Press();  // before the assets are in: nothing
  w.world.Step();
  EXPECT_TRUE(w.entered.empty());
  EXPECT_TRUE(w.ui->IsOpen(Tag::Splash));

  GlobalDataSource::Instance().LoadingAssetOver();
  EXPECT_TRUE(sure->GetInteractable());
  using KT::Sound::MuteType;
  EXPECT_FALSE(KT::Sound::SoundManager::Instance().IsPlaying("UI_BUTTON", MuteType::SoundEff));
  sure->Press();
  EXPECT_EQ(w.entered, std::vector<int>{next});
  EXPECT_TRUE(w.ui->IsOpen(Tag::Loading));
  EXPECT_FALSE(w.ui->IsOpen(Tag::Splash));
  EXPECT_TRUE(w.StepUntil(
      [] { return KT::Sound::SoundManager::Instance().IsPlaying("UI_BUTTON", MuteType::SoundEff); }, 10));
}
