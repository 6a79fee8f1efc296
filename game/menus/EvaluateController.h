#pragma once
// The rating prompt (tag Evaluate, Popup layer, template "NEW_Prefabs/EvaluationPopUp"): rate
// now opens the store page and never asks again; later moves the due level on through
// 7, 25, 50, 100 and then never. Either way the prompt closes and the roller opens. Owned by
// the panel manager. EvaluatePromptView is the same choice on the map scene's path, where it is
// a component of "UnPack/EvaluationOfPromptNew" and goes on with the level entry it interrupted.
#include <cstdint>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/core/Vanto/UISubController.h"

class ChallengeItem;

class EvaluateController : public Vanto::UISubController {
 public:
  static constexpr int InviteLanguageId = 71000;

  Vanto::UILayer layer() const override { return Vanto::UILayer::Popup; }
  std::string p_enterAnimationName() const override { return Vanto::GlobalConstans::EvaluationOfpromptAniNew; }
  std::string p_exitAnimationName() const override { return {}; }
  void Init(engine::GameObject* root) override;

  void OnClickGo();
  void OnClickLater();
  void OnChoise(std::int32_t level);
  void OnClose();

  // The choices' effect on the saved due level (and the store page and the review event).
  static void RateNow();
  static void RateLater();
  // The due level after "later" at `due`: the next of the list, -1 after its last entry, the
  // same value when it is not in the list.
  static std::int32_t NextDueLevel(std::int32_t due);
  static std::string StoreUrl();

  // Handed over by the map scene's path; not read here.
  engine::Ref<ChallengeItem> item;
  std::int32_t level = 0;

 private:
  engine::Ref<engine::Text> inviteLanguage;
  engine::Ref<engine::Button> btn_go, btn_later;
};

// The map path's rating prompt: made from "UnPack/EvaluationOfPromptNew" by the level cells,
// the gift panel and the gift settlement; destroys itself after the choice.
class EvaluatePromptView : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "UnPack/EvaluationOfPromptNew";

  template <class V>
  void Visit(V& v) {
    v("inviteLanguage", inviteLanguage);
    v("btn_go", btn_go);
    v("btn_later", btn_later);
  }

  void Start() override;

  // Makes the prompt for the interrupted entry of `cell` or of `levelId` (> 0); null when the
  // template does not load (logged).
  static EvaluatePromptView* Show(ChallengeItem* cell, std::int32_t levelId);

  void OnClickGo();
  void OnClickLater();
  // Goes on with the interrupted entry: the cell's own entry, else the entry view of the level.
  void Continue();

  engine::Ref<engine::Text> inviteLanguage;
  engine::Ref<engine::Button> btn_go, btn_later;
  engine::Ref<ChallengeItem> item;
  std::int32_t level = 0;
};
