#pragma once
// The 3D carousel of the weapon pages: a row of weapon models under `transContent`, turned a
// page at a time by the owner's arrow buttons (MoveLeft/MoveRight, with the weapon-change
// sound) or jumped to a page with SetIndex. A scene component. Its drag handlers are plain
// operations: it is not registered for the UI's drag events.
#include <optional>

#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "game/scrolllist/areas/CarouselPager.h"

class ScrollView3DUtil : public CarouselPager {
 public:
  static constexpr float BUTTON_SECONDS = 0.25f;

  engine::Ref<engine::Transform> transContent;

  template <class V>
  void Visit(V& v) {
    VisitPager(v);
    v("transContent", transContent);
  }

  // One page back (left), with the sound, when there is one and no turn runs.
  void MoveLeft();
  // One page on (right), with the sound, when there is one and no turn runs.
  void MoveRight();
  // Shows page `index` at once (ignored outside 0 .. MaxIndex), tells OnPageChange and is
  // ready to move. The page is placed from where page 0 stands, wherever the content is now.
  void SetIndex(int index);

  void OnDrag(engine::PointerEventData& eventData) { Dragged(eventData); }
  void OnBeginDrag(engine::PointerEventData& eventData) { DragBegan(eventData); }
  void OnEndDrag(engine::PointerEventData& eventData) { DragEnded(eventData); }

  void Awake() override;

 protected:
  engine::Transform* PagedContent() const override { return transContent.Get(); }
  float ButtonSeconds() const override { return BUTTON_SECONDS; }

 private:
  static void PlayTurnSound();
  // The content's local x on page 0.
  float PageZeroX() const;

  std::optional<float> pageZeroX_;
};
