#pragma once
// The UI twin of the 3D carousel: a rectangle `content` turned by flicks (the UI's drag
// events) and by its own two buttons, which it hooks on its first frame. A scene component;
// no code calls it.
#include <glm/vec3.hpp>

#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/IEventSystemHandler.h"
#include "engine/UI/RectTransform.h"
#include "game/scrolllist/areas/CarouselPager.h"

class ScrollViewListener : public CarouselPager,
                           public engine::IDragHandler,
                           public engine::IBeginDragHandler,
                           public engine::IEndDragHandler {
 public:
  static constexpr float BUTTON_SECONDS = 0.5f;

  engine::Ref<engine::RectTransform> content;
  // The content's local position when the component was created.
  glm::vec3 originalPos{0.0f};
  engine::Ref<engine::Button> btn_left;
  engine::Ref<engine::Button> btn_right;

  ScrollViewListener() { MaxIndex = 4; }

  template <class V>
  void Visit(V& v) {
    VisitPager(v);
    v("content", content);
    v("btn_left", btn_left);
    v("btn_right", btn_right);
  }

  // Moves the content by `index` pages from where it stands; no check, no callback.
  void SetCurIndex(int index);
  // Back to the content's position at creation; the page index is kept.
  void ResetPosition();

  void OnDrag(engine::PointerEventData& eventData) override { Dragged(eventData); }
  void OnBeginDrag(engine::PointerEventData& eventData) override { DragBegan(eventData); }
  void OnEndDrag(engine::PointerEventData& eventData) override { DragEnded(eventData); }

  void Awake() override;
  void Start() override;

 protected:
  engine::Transform* PagedContent() const override { return content.Get(); }
  float ButtonSeconds() const override { return BUTTON_SECONDS; }

 private:
  void OnLeft();
  void OnRight();
};
