#pragma once
// One toast tip on the Tip layer: a pooled strip (an image with a child text "Text") that rises
// from its start to its end position and fades out over one second of game time, then goes
// back to the pool. A plain object made per tip by GlobalDataSource::OpenTip; its rise runs
// on the persistent kelvo::Game host (it holds its own copy of the tip), so it outlives
// whatever panel is open. Main thread only.
#include <glm/vec3.hpp>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

class TipUI {
 public:
  static constexpr float s_useTime = 1.0f;  // seconds of the rise

  explicit TipUI(engine::GameObject* root);

  // Writes the text only when it differs from the shown one.
  void SetContent(const std::string& value);
  // Puts the strip at its start and starts the rise.
  void OnEnter();
  // The widget's alpha; red, green and blue stay.
  static void SetAlpha(engine::Graphic* graphic, float alpha);

  // The pose at `progress` seconds into the rise (local position of the strip, alpha).
  void ApplyProgress(float progress);

  engine::Ref<engine::GameObject> p_root;
  engine::Ref<engine::Image> s_tipImage;
  engine::Ref<engine::Text> s_tipContent;
  glm::vec3 s_startPos{0.0f, -282.95f, 0.0f};
  glm::vec3 s_endPos{0.0f, -108.0f, 0.0f};
  float s_progress = 0.0f;  // seconds elapsed

 private:
  static engine::Routine Rise(TipUI tip);
};
