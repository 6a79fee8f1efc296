/*
 * Turns the widget's fields and rect into generator settings and caches the resulting layout. The
 * fields are public and can change without notice, so each request compares the text and settings
 * with those last used and lays out again only on a difference. Preferred sizes are measured
 * separately and leave the cache alone.
 */
#include "engine/UI/Text.h"

#include <algorithm>

#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/TextDefaults.h"

namespace engine {

Text::Text() : font(GetDefaultFont()) { color = Color(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f); }

TextGenerationSettings Text::GetGenerationSettings(glm::vec2 extentsMin, glm::vec2 extentsSize) const {
  TextGenerationSettings s;
  // Sizes of zero or less become 1.
  s.fontSize = static_cast<float>(fontSize > 0 ? fontSize : 1);
  s.lineSpacing = lineSpacing;
  s.alignment = alignment;
  s.richText = supportRichText;
  s.horizontalOverflow = horizontalOverflow;
  s.verticalOverflow = verticalOverflow;
  s.rectMin = extentsMin;
  s.rectSize = extentsSize;
  s.color = glm::vec4(color.r, color.g, color.b, color.a);
  return s;
}

float Text::GetPreferredWidth() const {
  // The empty rect does no harm, because this measurement does not wrap.
  return TextGenerator::PreferredWidth(text, GetGenerationSettings(glm::vec2(0.0f), glm::vec2(0.0f)));
}

float Text::GetPreferredHeight() const {
  RectTransform* rt = GetRectTransform();
  glm::vec2 size = rt ? rt->GetRect().size() : glm::vec2(0.0f);
  return TextGenerator::PreferredHeight(text, GetGenerationSettings(glm::vec2(0.0f), size));
}

const TextGenerator& Text::GetCachedTextGenerator() const {
  RectTransform* rt = GetRectTransform();
  Rect r = rt ? rt->GetRect() : Rect{};
  TextGenerationSettings s = GetGenerationSettings(r.position(), r.size());
  // Done before the comparison so that the fitted size is what gets compared. The search therefore
  // runs on each call, even when the cached layout is reused.
  if (resizeTextForBestFit) s.fontSize = BestFitSize(s);
  bool same = cached_ && cachedText_ == text && cachedSettings_.fontSize == s.fontSize &&
              cachedSettings_.lineSpacing == s.lineSpacing && cachedSettings_.alignment == s.alignment &&
              cachedSettings_.richText == s.richText && cachedSettings_.horizontalOverflow == s.horizontalOverflow &&
              cachedSettings_.verticalOverflow == s.verticalOverflow && cachedSettings_.rectMin == s.rectMin &&
              cachedSettings_.rectSize == s.rectSize && cachedSettings_.color == s.color;
  if (!same) {
    generator_.Populate(text, s);
    cachedText_ = text;
    cachedSettings_ = s;
    cached_ = true;
  }
  return generator_;
}

float Text::BestFitSize(TextGenerationSettings s) const {
  // Swapped limits are accepted, and the lower one is at least 1.
  int hi = std::max(resizeTextMinSize, resizeTextMaxSize), lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
  // With limits 10 and 40 this tries 40 down to 11; 10 is returned untested.
  for (int size = hi; size > lo; --size) {
    s.fontSize = static_cast<float>(size);
    bool fitsHeight = TextGenerator::PreferredHeight(text, s) <= s.rectSize.y + 0.001f;
    // Wrapped text is already broken to the rect width, so only its height decides.
    bool fitsWidth = s.horizontalOverflow == HorizontalWrapMode::Wrap ||
                     TextGenerator::PreferredWidth(text, s) <= s.rectSize.x + 0.001f;
    if (fitsHeight && fitsWidth) return s.fontSize;
  }
  return static_cast<float>(lo);
}

float Text::GetPixelsPerUnit() const {
  Canvas* c = GetCanvas();
  return c ? c->GetRootCanvas()->GetScaleFactor() : 1.0f;
}

}  // namespace engine
