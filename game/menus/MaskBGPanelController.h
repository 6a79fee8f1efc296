#pragma once
// The mask panel (tag MaskBG, Noraml layer) laid over the battlefield while the menu shows: it is
// painted with GlobalDataSource::bgMaskColor when it opens and, on AutoUpdateMaskBGColor, fades
// its child images to transparent over one second of unscaled time, then opens the battle HUD
// (which replaces it on the Noraml layer). Owned by the panel manager.
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"
#include "game/core/Vanto/UISubController.h"

class MaskBGPanelController : public Vanto::UISubController {
 public:
  static constexpr float FADE_SECONDS = 1.0f;

  Vanto::UILayer layer() const override { return Vanto::UILayer::Noraml; }
  std::string p_enterAnimationName() const override { return {}; }
  std::string p_exitAnimationName() const override { return {}; }
  void Init(engine::GameObject* root) override;
  void OnEnter() override;
  void Update() override;

  void SetColor();
  void SetColor(float r, float g, float b, float a);

  bool IsFading() const { return s_isUpdate; }
  const engine::Color& CurrentColor() const { return s_color; }

 private:
  std::vector<engine::Ref<engine::Image>> s_imageArray;
  engine::Color s_color;
  bool s_isUpdate = false;
  float s_timer = 0.0f;  // seconds faded so far
};
