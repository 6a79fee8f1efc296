/*
 * Lays text out in three passes: Parse decodes UTF-8 and resolves rich text tags into glyphs,
 * BreakLines groups the glyphs into line ranges, and Populate positions the visible lines and
 * emits quads. Preferred sizes use only the first two passes, so a measured height counts the same
 * lines as the layout. Glyph indices double as indices into the character list, which is why the
 * characters of tags stay in it with zero width.
 */
#include "engine/UI/TextGenerator.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/UI/FontMetrics.h"

namespace engine {

namespace {

// One decoded character, with byte as its offset in the source text. Markup glyphs keep size and
// advance at zero.
struct Glyph {
  char32_t cp = 0;
  int byte = 0;
  bool markup = false;
  float size = 0.0f;
  glm::vec4 color{1.0f};
  float advance = 0.0f;
};

// Decodes one UTF-8 sequence at `i`; malformed input yields U+FFFD and advances one byte.
char32_t Decode(std::string_view s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  // The high bits of the lead byte give the length: 110 means 2, 1110 means 3, 11110 means 4. A
  // stray continuation byte gives 0.
  int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k < len; ++k) {
    auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    // Continuation bytes start with the bits 10. On a mismatch only the lead byte is consumed, so
    // decoding resumes at the byte after it.
    if ((c >> 6) != 2) {
      ++i;
      return 0xFFFD;
    }
    // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
    cp = (cp << 6) | (c & 0x3F);
  }
  i += static_cast<std::size_t>(len);
  return cp;
}

struct NamedColor {
  std::string_view name;
  glm::vec4 value;
};
// Compared exactly, so only these lower case spellings match.
constexpr NamedColor NAMED[] = {
    {"black", {0, 0, 0, 1}},          {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},            {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},           {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},         {"cyan", {0, 1, 1, 1}},
    {"aqua", {0, 1, 1, 1}},           {"magenta", {1, 0, 1, 1}},
    {"fuchsia", {1, 0, 1, 1}},        {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},  {"orange", {1, 0.647f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},   {"brown", {0.647f, 0.165f, 0.165f, 1}},
    {"navy", {0, 0, 0.5f, 1}},        {"teal", {0, 0.5f, 0.5f, 1}},
    {"olive", {0.5f, 0.5f, 0, 1}},    {"maroon", {0.5f, 0, 0, 1}},
    {"silver", {0.753f, 0.753f, 0.753f, 1}},
};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool StartsWith(std::string_view s, std::size_t at, std::string_view what) {
  return s.size() >= at + what.size() && s.compare(at, what.size(), what) == 0;
}

// Turns the text into glyphs, marking the characters of recognised tags as markup.
std::vector<Glyph> Parse(std::string_view text, const TextGenerationSettings& st) {
  std::vector<Glyph> out;
  // The bottom entries are the settings' own colour and size. Closing tags never pop them, so
  // back() stays valid. Each kind of tag has its own stack or counter, so tags of different kinds
  // may overlap.
  std::vector<glm::vec4> colors{st.color};
  std::vector<float> sizes{st.fontSize};
  // These only tell whether a closing tag has an opener; an unmatched one stays visible as text.
  int bold = 0, italic = 0;
  std::size_t i = 0;
  // Emits one markup glyph per character of the tag and moves the main loop past it.
  auto markRange = [&](std::size_t from, std::size_t to) {
    std::size_t k = from;
    while (k < to) {
      Glyph g;
      g.byte = static_cast<int>(k);
      g.cp = Decode(text, k);
      g.markup = true;
      out.push_back(g);
    }
    i = to;
  };
  while (i < text.size()) {
    if (st.richText && text[i] == '<') {
      std::size_t close = text.find('>', i);
      // Without a closing bracket the '<' is ordinary text.
      if (close != std::string_view::npos) {
        std::string_view tag = text.substr(i + 1, close - i - 1);
        bool handled = false;
        if (StartsWith(tag, 0, "color=")) {
          std::string_view v = tag.substr(6);
          if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
          glm::vec4 c;
          if (TextGenerator::ParseColor(v, c)) {
            colors.push_back(c);
            handled = true;
          }
        } else if (tag == "/color" && colors.size() > 1) {
          colors.pop_back();
          handled = true;
        } else if (StartsWith(tag, 0, "size=")) {
          std::string_view v = tag.substr(5);
          int n = 0;
          auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
          // The whole value must be a positive number: "20" is accepted, while "20px" leaves the
          // tag visible.
          if (ec == std::errc() && p == v.data() + v.size() && n > 0) {
            sizes.push_back(static_cast<float>(n));
            handled = true;
          }
        } else if (tag == "/size" && sizes.size() > 1) {
          sizes.pop_back();
          handled = true;
        } else if (tag == "b" || tag == "i") {
          (tag == "b" ? bold : italic)++;
          handled = true;
        } else if ((tag == "/b" && bold > 0) || (tag == "/i" && italic > 0)) {
          (tag == "/b" ? bold : italic)--;
          handled = true;
        }
        // An unrecognised tag falls through, and its characters come out one by one as normal
        // glyphs.
        if (handled) {
          markRange(i, close + 1);
          continue;
        }
      }
    }
    Glyph g;
    g.byte = static_cast<int>(i);
    g.cp = Decode(text, i);
    g.size = sizes.back();
    g.color = colors.back();
    g.advance = FontMetrics::Advance(g.cp, g.size);
    out.push_back(g);
  }
  return out;
}

// The ranges are contiguous and cover every glyph: each line starts where the one before it ended.
struct LineRange {
  int start, end;  // glyph indices, end exclusive
  float width;     // without trailing spaces and the line feed
};

float MeasuredWidth(const std::vector<Glyph>& g, int start, int end) {
  // Trailing markup is skipped too, so spaces in front of a closing tag at the line end do not
  // count either.
  int last = end - 1;
  while (last >= start && (g[last].markup || g[last].cp == ' ' || g[last].cp == '\n')) --last;
  float w = 0.0f;
  for (int k = start; k <= last; ++k) {
    if (!g[k].markup) w += g[k].advance;
  }
  return w;
}

// Fills lines greedily, moving to a new one when the next glyph does not fit. A break needs
// content on the line already, so a glyph wider than maxWidth still gets a line of its own and no
// empty lines arise from wrapping.
std::vector<LineRange> BreakLines(const std::vector<Glyph>& g, bool wrap, float maxWidth) {
  std::vector<LineRange> lines;
  int n = static_cast<int>(g.size());
  int start = 0;
  int lastBreak = -1;  // where the next line would start when breaking at the last opportunity
  float width = 0.0f;
  bool hasContent = false;
  auto endLine = [&](int end) {
    lines.push_back({start, end, MeasuredWidth(g, start, end)});
    start = end;
  };
  for (int i = 0; i < n; ++i) {
    const Glyph& c = g[i];
    if (c.markup) continue;
    if (c.cp == '\n') {
      // The line feed belongs to the line it ends.
      endLine(i + 1);
      width = 0.0f;
      lastBreak = -1;
      hasContent = false;
      continue;
    }
    bool wide = FontMetrics::IsWide(c.cp);
    // Lines may break on either side of a wide character without a space; the side after it is
    // recorded at the end of the loop.
    if (wide && hasContent) lastBreak = i;
    // Spaces hang past the edge; anything else that does not fit moves to a new line.
    if (wrap && c.cp != ' ' && hasContent && width + c.advance > maxWidth + 0.0001f) {
      // With advances of 10 and a maxWidth of 50, "abc def" overflows at 'e' and breaks at index
      // 4, after the space. A word with no break opportunity is split at the current glyph
      // instead.
      int at = lastBreak > start ? lastBreak : i;
      endLine(at);
      width = 0.0f;
      hasContent = false;
      // The glyphs between the break and i have already been visited, so their width is carried to
      // the new line; in that example 'd' brings 10.
      for (int k = at; k < i; ++k) {
        if (g[k].markup) continue;
        width += g[k].advance;
        if (g[k].cp != ' ') hasContent = true;
      }
      lastBreak = -1;
    }
    width += c.advance;
    if (c.cp != ' ') hasContent = true;
    if (c.cp == ' ' || wide) lastBreak = i + 1;
  }
  // Added unconditionally: empty text has one empty line, and a text ending in a line feed has an
  // empty last line.
  lines.push_back({start, n, MeasuredWidth(g, start, n)});
  return lines;
}

float BlockHeight(int lines, const TextGenerationSettings& st) {
  if (lines <= 0) return 0.0f;
  float h = FontMetrics::LineHeight(st.fontSize);
  // Spacing applies between lines, not to the first: 3 lines of height 10 at spacing 1.5 take 10 +
  // 2 * 15 = 40.
  return h + static_cast<float>(lines - 1) * h * st.lineSpacing;
}

}  // namespace

bool TextGenerator::ParseColor(std::string_view s, glm::vec4& out) {
  if (!s.empty() && s[0] == '#') {
    // Six hex digits, or eight with alpha; alpha is 1 when left out. On failure out is untouched.
    if (s.size() != 7 && s.size() != 9) return false;
    float v[4] = {0, 0, 0, 1};
    // Each step reads the pair after the '#': "#FF8000" gives 1, 128 / 255 and 0.
    for (std::size_t k = 0; k + 1 < s.size(); k += 2) {
      int hi = Hex(s[k + 1]), lo = Hex(s[k + 2]);
      if (hi < 0 || lo < 0) return false;
      v[k / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = glm::vec4(v[0], v[1], v[2], v[3]);
    return true;
  }
  for (const auto& n : NAMED) {
    if (n.name == s) {
      out = n.value;
      return true;
    }
  }
  return false;
}

std::string TextGenerator::StripMarkup(std::string_view text) {
  TextGenerationSettings st;
  std::vector<Glyph> g = Parse(text, st);
  std::string out;
  for (std::size_t k = 0; k < g.size(); ++k) {
    if (g[k].markup) continue;
    // A glyph's bytes run up to the next glyph's offset, markup or not, so malformed bytes are
    // copied as they were.
    std::size_t end = k + 1 < g.size() ? static_cast<std::size_t>(g[k + 1].byte) : text.size();
    out.append(text.substr(static_cast<std::size_t>(g[k].byte), end - static_cast<std::size_t>(g[k].byte)));
  }
  return out;
}

float TextGenerator::PreferredWidth(std::string_view text, const TextGenerationSettings& st) {
  std::vector<Glyph> g = Parse(text, st);
  float widest = 0.0f;
  for (const auto& l : BreakLines(g, false, 0.0f)) widest = std::max(widest, l.width);
  return widest;
}

float TextGenerator::PreferredHeight(std::string_view text, const TextGenerationSettings& st) {
  std::vector<Glyph> g = Parse(text, st);
  bool wrap = st.horizontalOverflow == HorizontalWrapMode::Wrap;
  return BlockHeight(static_cast<int>(BreakLines(g, wrap, st.rectSize.x).size()), st);
}

void TextGenerator::Populate(std::string_view text, const TextGenerationSettings& st) {
  lines_.clear();
  chars_.clear();
  quads_.clear();
  std::vector<Glyph> g = Parse(text, st);
  bool wrap = st.horizontalOverflow == HorizontalWrapMode::Wrap;
  std::vector<LineRange> ranges = BreakLines(g, wrap, st.rectSize.x);
  // The full height and widest line include lines that truncation drops below.
  fullHeight_ = BlockHeight(static_cast<int>(ranges.size()), st);
  widest_ = 0.0f;
  for (const auto& r : ranges) widest_ = std::max(widest_, r.width);

  float lineHeight = FontMetrics::LineHeight(st.fontSize);
  float pitch = lineHeight * st.lineSpacing;
  int visible = static_cast<int>(ranges.size());
  if (st.verticalOverflow == VerticalWrapMode::Truncate) {
    visible = 0;
    // Only whole lines are kept: with height 10 and spacing 1.5, a rect 35 high shows two lines
    // (25) and not three (40). If the first does not fit, nothing shows.
    while (visible < static_cast<int>(ranges.size()) && BlockHeight(visible + 1, st) <= st.rectSize.y + 0.001f) {
      ++visible;
    }
  }
  float blockHeight = BlockHeight(visible, st);
  float alignX = AlignmentOnAxis(st.alignment, 0);
  float alignY = AlignmentOnAxis(st.alignment, 1);
  // The y axis points up, so this is the upper edge of the first line. For a rect from 0 to 100
  // and a block of 40 it is 100, 70 or 40 for upper, middle and lower.
  float top = st.rectMin.y + st.rectSize.y - (st.rectSize.y - blockHeight) * alignY;

  chars_.resize(g.size());
  // Characters on dropped lines get their byte index but no position.
  for (std::size_t k = 0; k < g.size(); ++k) chars_[k].byteIndex = g[k].byte;
  for (int li = 0; li < visible; ++li) {
    const LineRange& r = ranges[static_cast<std::size_t>(li)];
    float lineTop = top - static_cast<float>(li) * pitch;
    UILineInfo info;
    info.startCharIdx = r.start;
    // An empty last line starts past the final glyph, so it takes the end of the text.
    info.startByte = r.start < static_cast<int>(g.size()) ? g[static_cast<std::size_t>(r.start)].byte
                                                          : static_cast<int>(text.size());
    info.height = lineHeight;
    info.topY = lineTop;
    lines_.push_back(info);
    // The width leaves out trailing spaces, so they do not shift centred or right aligned lines.
    float cursor = st.rectMin.x + (st.rectSize.x - r.width) * alignX;
    for (int k = r.start; k < r.end; ++k) {
      const Glyph& c = g[static_cast<std::size_t>(k)];
      UICharInfo& ci = chars_[static_cast<std::size_t>(k)];
      ci.cursorPos = glm::vec2(cursor, lineTop);
      ci.charWidth = c.markup ? 0.0f : c.advance;
      if (!c.markup && c.advance > 0.0f && c.cp != ' ') {
        TextQuad q;
        q.min = glm::vec2(cursor, lineTop - lineHeight);
        // Glyphs share the line's bottom edge, so a larger size tag grows upwards, past the line's
        // top if need be; the line pitch does not change.
        q.max = glm::vec2(cursor + c.advance, lineTop - lineHeight + FontMetrics::LineHeight(c.size));
        q.color = c.color;
        q.charIndex = k;
        quads_.push_back(q);
      }
      // Markup adds nothing, so a tag's characters share the position of the glyph after them on
      // the line.
      cursor += ci.charWidth;
    }
  }
}

}  // namespace engine
