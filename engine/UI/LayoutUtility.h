#pragma once
// Reads the layout sizes of a rect from the layout elements on its object: among enabled
// elements with the highest priority that have an opinion, the largest value wins; no opinion
// at all gives 0. Preferred is never below min.
namespace engine {

class RectTransform;
class ILayoutElement;

class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform* rect, int axis);
  static float GetPreferredSize(const RectTransform* rect, int axis);
  static float GetFlexibleSize(const RectTransform* rect, int axis);
  static float GetMinWidth(const RectTransform* r) { return GetMinSize(r, 0); }
  static float GetPreferredWidth(const RectTransform* r) { return GetPreferredSize(r, 0); }
  static float GetFlexibleWidth(const RectTransform* r) { return GetFlexibleSize(r, 0); }
  static float GetMinHeight(const RectTransform* r) { return GetMinSize(r, 1); }
  static float GetPreferredHeight(const RectTransform* r) { return GetPreferredSize(r, 1); }
  static float GetFlexibleHeight(const RectTransform* r) { return GetFlexibleSize(r, 1); }

  // Returns the winning value of `property` and its source (null when none had an opinion).
  static float GetLayoutProperty(const RectTransform* rect, float (*property)(const ILayoutElement&),
                                 float defaultValue, const ILayoutElement** source = nullptr);
};

}  // namespace engine
