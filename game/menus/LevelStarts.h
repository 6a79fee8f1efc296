#pragma once
// The widgets of one level-wheel cell (a component on the cell template): crown, star row with
// three stars, number, button, selection highlight, star clip and timer icon. The cell's item
// view drives it; the medal calls switch only what they are about.
#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

class LevelStarts : public engine::Component {
 public:
  engine::Ref<engine::GameObject> crown;
  engine::Ref<engine::GameObject> starts;
  engine::Ref<engine::GameObject> start1;
  engine::Ref<engine::GameObject> start2;
  engine::Ref<engine::GameObject> start3;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Button> btn;
  engine::Ref<engine::GameObject> bgSelect;
  engine::Ref<engine::Animation> starAnim;
  engine::Ref<engine::GameObject> timerIcon;

  template <class V>
  void Visit(V& v) {
    v("crown", crown);
    v("starts", starts);
    v("start1", start1);
    v("start2", start2);
    v("start3", start3);
    v("levelText", levelText);
    v("btn", btn);
    v("bgSelect", bgSelect);
    v("starAnim", starAnim);
    v("timerIcon", timerIcon);
  }

  // Crown and three stars.
  void ShowCrown();
  void ShowGold();
  void ShowSilver();
  void ShowCopper();
  // No medal: crown and stars off, the star row moved down to (0, -85.5, 0).
  void Hid();

  // Sets an object's active flag only when it differs (a null object is skipped).
  static void SetActiveIfChanged(engine::GameObject* go, bool active);

 private:
  void ShowStars(int count, bool withCrown);
};
