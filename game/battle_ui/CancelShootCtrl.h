#pragma once
// The cancel area of the battle HUD (on the cancel button "BtnCancel"): writes its "CANCEL"
// texts on its first frame and shows its hint while a pointer is down on it or over it.
// Lives with the battle UI root.
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/IEventSystemHandler.h"
#include "engine/UI/Text.h"

class CancelShootCtrl : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler {
 public:
  template <class V>
  void Visit(V& v) {
    v("cancelAndroid", cancelAndroid);
    v("cancelIOS", cancelIOS);
    v("cancelTips", cancelTips);
    v("cancelTipsTxt", cancelTipsTxt);
  }

  void Start() override;
  void OnPointerDown(engine::PointerEventData&) override { ShowTips(true); }
  void OnPointerUp(engine::PointerEventData&) override { ShowTips(false); }
  void OnPointerEnter(engine::PointerEventData&) override { ShowTips(true); }
  void OnPointerExit(engine::PointerEventData&) override { ShowTips(false); }

  engine::Ref<engine::Text> cancelAndroid, cancelIOS;
  engine::Ref<engine::GameObject> cancelTips;
  engine::Ref<engine::Text> cancelTipsTxt;

 private:
  void ShowTips(bool show);
};
