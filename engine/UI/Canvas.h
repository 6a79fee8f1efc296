#pragma once
// The root of a UI tree: how its rects map to the screen (overlay, in front of a camera, or
// placed in the world), its sorting among canvases, and its scale factor. A root canvas on
// the screen sizes its own rect transform to the screen (divided by the scale factor), so an
// overlay canvas's world units are screen pixels. Canvases register while enabled; the event
// system ray-casts all of them.
#include <cstdint>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace engine {

class CanvasScaler;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // The camera (a Camera component of the render area) of a camera canvas, and the event
  // camera of a world-space canvas (the main camera when unset).
  Ref<Component> worldCamera;
  int sortingOrder = 0;
  // A nested canvas sorts on its own only with this set.
  bool overrideSorting = false;
  // Distance of a camera canvas in front of its camera, world units.
  float planeDistance = 100.0f;
  float referencePixelsPerUnit = 100.0f;

  template <class V>
  void Visit(V& v) {
    v("renderMode", renderMode);
    v("worldCamera", worldCamera);
    v("sortingOrder", sortingOrder);
    v("overrideSorting", overrideSorting);
    v("planeDistance", planeDistance);
    v("scaleFactor", scaleFactor_);
    v("referencePixelsPerUnit", referencePixelsPerUnit);
  }

  // With a CanvasScaler on a root canvas the scaler decides it.
  float GetScaleFactor() const;
  void SetScaleFactor(float f);
  // True when no enabled canvas is above this one.
  bool IsRootCanvas() const;
  Canvas* GetRootCanvas() const;
  // The canvas whose sorting this one uses: itself when root or overriding, else its parent's.
  const Canvas* GetSortingCanvas() const;
  int GetEffectiveSortingOrder() const { return GetSortingCanvas()->sortingOrder; }
  RectTransform* GetRectTransform() const;
  // The camera that sees this canvas: null for overlays (and camera canvases without one).
  Component* GetEventCamera() const;
  // True when rects map to the screen as an overlay (one world unit per pixel).
  bool IsOverlay() const;

  // For a root canvas on the screen: sizes and places its rect for the current screen and
  // scale factor. Cheap when nothing changed; called whenever the root rect is read.
  void ApplyScreenLayout();

  // Every enabled canvas, in the order they were enabled.
  static const std::vector<Canvas*>& ActiveCanvases();
  // Screen layout of every root canvas, then a layout pass over each.
  static void ForceUpdateCanvases();

  void OnEnable() override;
  void OnDisable() override;

 private:
  // What depends only on the shape of the trees (see TreeChanges), found again after it
  // changed: the enabled canvas highest above this one (itself when none) and the scaler.
  struct Found {
    std::uint64_t at = 0;
    Canvas* root = nullptr;
    CanvasScaler* scaler = nullptr;
  };
  const Found& Look() const;

  float scaleFactor_ = 1.0f;
  bool applying_ = false;
  mutable Found found_;
};

}  // namespace engine
