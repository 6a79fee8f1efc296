#pragma once
// The pop-up that shows a won level-entry reward (weapon or coin buff) with its picture; enter
// goes on with the level entry, close drops the entry pop-up. Lives with the entry pop-up.
#include <cstdint>

#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Sprite.h"

class EnterViewPanel;

class RandomRewardExhibition : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("go_bg", go_bg);
    v("go_light", go_light);
    v("go_BG_begin", go_BG_begin);
    v("ani", ani);
    v("reward", reward);
    v("light", light);
    v("buffImg", buffImg);
    v("btn_enter", btn_enter);
    v("btn_close", btn_close);
    v("enterViewPanel", enterViewPanel);
    v("currency", currency);
    v("currency_old", currency_old);
    v("currency_new", currency_new);
  }

  void Start() override;
  void OnExhibitionReward(std::int32_t levelId);
  void OnExhibitionReward_stage(std::int32_t stageId);
  void OnClickEnter();
  void OnClickClose();
  static engine::Sprite* LoadSprite(std::int32_t id);

  engine::Ref<engine::GameObject> go_bg, go_light, go_BG_begin;
  engine::Ref<engine::Animation> ani;
  engine::Ref<engine::Image> reward, light, buffImg;
  engine::Ref<engine::Button> btn_enter, btn_close;
  engine::Ref<EnterViewPanel> enterViewPanel;
  engine::Ref<engine::Image> currency;
  engine::Ref<engine::Sprite> currency_old, currency_new;

 private:
  void Show(engine::Image* image, std::int32_t id);
};
