#pragma once
// The round tip after a shot of a level that is not timed (panel tag BattleTip, layer
// Overlay): the shot's summed ring score or "MISS", the multi-hit label and "X{n}" for the
// targets hit, read from the battle data source; it closes itself after one second of game
// time. Opening it while it shows leaves it as it is. Made once by the panel manager.
#include <glm/vec3.hpp>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/core/Vanto/UISubController.h"

class BattleTipController : public Vanto::UISubController {
 public:
  static constexpr float SHOW_SECONDS = 1.0f;

  std::string p_enterAnimationName() const override { return {}; }
  std::string p_exitAnimationName() const override { return {}; }
  Vanto::UILayer layer() const override { return Vanto::UILayer::Overlay; }
  void Init(engine::GameObject* root) override;
  void OnEnter() override;
  void Update() override;
  void OnExit() override;

  bool IsShown() const { return s_isShow; }

 private:
  void SetData();

  engine::Ref<engine::Image> s_lable;
  engine::Ref<engine::GameObject> s_score, s_multiple;
  engine::Ref<engine::Text> s_scoreText, s_multipleText;
  glm::vec3 s_scorePos{0.0f};  // the score's place at Init; kept for the template's layout
  bool s_isShow = false;
  float s_timer = SHOW_SECONDS;
};
