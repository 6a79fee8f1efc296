#pragma once
// A graphic that shows text laid out in its rect with the engine's fixed font metrics: rich
// text colour tags, font size, alignment, line spacing, wrapping and truncation. The layout
// (lines with their first character, character positions, glyph quads) is recomputed on
// demand when the text, a setting or the rect changed. Reports its preferred size to layouts
// (at its font size; best fit only shrinks or grows the laid-out text).
#include <string>

#include "engine/UI/Graphic.h"
#include "engine/UI/ILayoutElement.h"
#include "engine/UI/TextAnchor.h"
#include "engine/UI/TextGenerator.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic, public ILayoutElement {
 public:
  ILayoutElement* AsLayoutElement() override { return this; }
  Text();

  std::string text;
  std::string font = "Default";
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1.0f;
  bool supportRichText = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool alignByGeometry = false;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  template <class V>
  void Visit(V& v) {
    Graphic::Visit(v);
    v("text", text);
    v("font", font);
    v("fontSize", fontSize);
    v("fontStyle", fontStyle);
    v("lineSpacing", lineSpacing);
    v("supportRichText", supportRichText);
    v("alignment", alignment);
    v("alignByGeometry", alignByGeometry);
    v("horizontalOverflow", horizontalOverflow);
    v("verticalOverflow", verticalOverflow);
    v("resizeTextForBestFit", resizeTextForBestFit);
    v("resizeTextMinSize", resizeTextMinSize);
    v("resizeTextMaxSize", resizeTextMaxSize);
  }

  const std::string& GetText() const { return text; }
  void SetText(std::string t) { text = std::move(t); }

  // Width of the widest line without wrapping; height of the text wrapped to the rect width.
  float GetPreferredWidth() const override;
  float GetPreferredHeight() const override;
  float GetMinWidth() const override { return 0.0f; }
  float GetMinHeight() const override { return 0.0f; }

  // The layout for the current rect; valid until the next change.
  const TextGenerator& GetCachedTextGenerator() const;
  // Settings the text lays out with inside `extents` (local rect space).
  TextGenerationSettings GetGenerationSettings(glm::vec2 extentsMin, glm::vec2 extentsSize) const;
  // With best fit: the largest size in [resizeTextMinSize, resizeTextMaxSize] at which the
  // whole text fits the rect (the minimum when none does).
  float BestFitSize(TextGenerationSettings settings) const;
  // Pixels per canvas unit (the canvas scale factor), for callers converting to screen.
  float GetPixelsPerUnit() const;

 private:
  mutable TextGenerator generator_;
  mutable std::string cachedText_;
  mutable TextGenerationSettings cachedSettings_;
  mutable bool cached_ = false;
};

}  // namespace engine
