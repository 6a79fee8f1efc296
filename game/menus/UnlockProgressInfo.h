#pragma once
// The level progress bar of the win-or-lose result: blocks of 10 levels up to level 20, then
// blocks of 20; three milestone buttons inside the block, a gun picture by level range and a
// treasure at the bar's end (a cover up to level 80, a box above). The bar's own clip advances
// 7 frames per level; SetButtonInfo gives the frame the bar starts at. A component of the
// result panel's template.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/Text.h"

enum class TreasureBoxAni : std::int32_t { BoxIdle = 0, BoxOpen = 1, CoverIdle = 2, CoverOpen = 3 };

// One milestone button of the bar: a common button, or a box button on a timed level.
class UnlockLevelInfo : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("btn_common", btn_common);
    v("btn_box", btn_box);
    v("btn_later", btn_later);
    v("btn_pass", btn_pass);
    v("box_later", box_later);
    v("box_pass", box_pass);
    v("common_btn", common_btn);
    v("box_btn", box_btn);
    v("text_common", text_common);
    v("text_box_open", text_box_open);
    v("text_box_close", text_box_close);
    v("currMaxLevel", currMaxLevel);
  }

  // Hidden above currMaxLevel; otherwise the box kind on a timed level, the common kind else.
  void OnSetBtnInfo(std::int32_t level);
  void SetBtnInfo(std::int32_t level, bool isCommon);

  engine::Ref<engine::Image> btn_common, btn_box;
  engine::Ref<engine::Sprite> btn_later, btn_pass, box_later, box_pass;
  engine::Ref<engine::GameObject> common_btn, box_btn;
  engine::Ref<engine::Text> text_common, text_box_open, text_box_close;
  std::int32_t currMaxLevel = 433;
};

class UnlockProgressInfo : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("level_1", level_1);
    v("level_2", level_2);
    v("level_3", level_3);
    v("boxAni", boxAni);
    v("coverAni", coverAni);
    v("goBox", goBox);
    v("goCover", goCover);
    v("gunLock", gunLock);
    v("gunOpen", gunOpen);
    v("spritLock", spritLock);
    v("spritOpen", spritOpen);
  }

  // Block size for a level: 10 up to level 20, 20 above.
  static std::int32_t BlockSize(std::int32_t level) { return level <= 20 ? 10 : 20; }
  // The level's place in its block, 1 .. block size.
  static std::int32_t PositionInBlock(std::int32_t level);

  // Pictures, treasure and milestones for level L; returns the bar's start frame 7 s - 7.
  std::int32_t SetButtonInfo(std::int32_t level);
  // Plays the treasure clip; its length in seconds (0 for a value outside the four).
  float PlayAni(TreasureBoxAni type);
  void SetImage(std::int32_t level);
  void SetSprite(std::size_t index);

  engine::Ref<UnlockLevelInfo> level_1, level_2, level_3;
  engine::Ref<engine::Animation> boxAni, coverAni;
  std::int32_t level = 0;
  engine::Ref<engine::GameObject> goBox, goCover;
  engine::Ref<engine::Image> gunLock, gunOpen;
  std::vector<engine::Ref<engine::Sprite>> spritLock, spritOpen;

 private:
  static float OnPlayAnimation(engine::Animation* animation, const std::string& clip);
};
