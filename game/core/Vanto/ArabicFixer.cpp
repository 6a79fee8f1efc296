/*
 * Shapes Arabic text line by line through the engine's shaper. Shaping in the Fix overloads ends
 * in the one with two flags, which writes them into the run's shared options first. FixText uses
 * the component itself to measure: it shows a shaped paragraph, forces a layout, cuts the text at
 * the line starts found and collects the lines from last to first.
 */
#include "game/core/Vanto/ArabicFixer.h"

#include <array>
#include <string>
#include <vector>

#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Text.h"
#include "engine/Util/ArabicShaper.h"
#include "engine/Util/Utf8.h"
#include "game/core/Singleton.h"

namespace Vanto {

namespace {
using ShaperOptions = engine::util::ArabicShaper::Options;

// The line break of the platform the game runs on.
constexpr std::string_view NEW_LINE = "\n";

ShaperOptions& Options() { return Singleton<ShaperOptions>::Instance(); }

// Empty text gives one empty part and neighbouring separators give an empty part between them, so
// no separator is lost. The parts are views and must not outlive the text.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

// Letters with a lower-case form, in the scripts the game's texts mix with Arabic.
bool IsCasedLetter(char32_t c) {
  if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) return true;
  if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;       // Latin-1 and Latin Extended
  return (c >= 0x386 && c <= 0x3FF) || (c >= 0x400 && c <= 0x52F);  // Greek, Cyrillic
}

// Tests the middle code point, so punctuation at the ends does not decide: "(abc)" has five
// characters and index 2 is 'b'. A word of digits alone is not left-to-right here.
bool IsLeftToRightWord(std::string_view word) {
  std::u32string chars = engine::util::Utf8::Decode(word);
  if (chars.empty()) return false;
  return IsCasedLetter(chars[chars.size() / 2]);
}
}  // namespace

void ArabicFixer::StartRun() { Singleton<ShaperOptions>::Make(); }

std::string ArabicFixer::Fix(std::string_view text) { return Fix(text, false, true); }

std::string ArabicFixer::Fix(std::string_view text, bool showTashkeel, bool useHinduNumbers) {
  ShaperOptions& options = Options();
  // Both flags are overwritten on each call, whereas combineTashkeel keeps the value last set by
  // the four-argument overload.
  options.showTashkeel = showTashkeel;
  options.useHinduNumbers = useHinduNumbers;
  std::vector<std::string_view> lines = Split(text, '\n');
  if (lines.size() == 1) return engine::util::ArabicShaper::FixLine(text, options);
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += NEW_LINE;
    out += engine::util::ArabicShaper::FixLine(lines[i], options);
  }
  return out;
}

std::string ArabicFixer::Fix(std::string_view text, bool showTashkeel, bool combineTashkeel,
                             bool useHinduNumbers) {
  Options().combineTashkeel = combineTashkeel;
  return Fix(text, showTashkeel, useHinduNumbers);
}

std::string ArabicFixer::Fix(std::string_view text, bool rtl) {
  if (rtl) return Fix(text, false, true);
  // For words A1 A2 Pro A3, with A for Arabic, the run "A1 A2 " is shaped, "Pro " is copied, and
  // "A3 " is shaped after the loop. The result ends with a space.
  std::string out, run;
  for (std::string_view word : Split(text, ' ')) {
    if (!IsLeftToRightWord(word)) {
      run.append(word);
      run += ' ';
      continue;
    }
    out += Fix(run, false, true);
    run.clear();
    out.append(word);
    out += ' ';
  }
  if (!run.empty()) out += Fix(run, false, true);
  return out;
}

void ArabicFixer::FixText(engine::Text* text, const std::string& content) {
  if (!text) return;
  if (engine::Application::GetSystemLanguage() != engine::SystemLanguage::Arabic) {
    text->SetText(content);
    return;
  }
  text->alignment = engine::TextAnchor::UpperRight;
  std::array<std::string, MAX_LINES> slots;
  std::string output;
  for (std::string_view paragraph : Split(content, '\n')) {
    // Hindu numbers are off here, unlike in the one-argument Fix. The component must hold the
    // shaped text before the layout is forced, because the line starts read below are byte
    // positions in it.
    text->SetText(Fix(paragraph, false, false));
    engine::Canvas::ForceUpdateCanvases();
    const engine::TextGenerator& layout = text->GetCachedTextGenerator();
    const std::string& shaped = text->GetText();
    const auto& lines = layout.lines();
    slots.fill({});
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::size_t begin = static_cast<std::size_t>(lines[i].startByte);
      // The last line has no successor and runs to the end: starts 0 and 12 in 20 bytes give 0 to
      // 12 and 12 to 20.
      std::size_t end =
          i + 1 < lines.size() ? static_cast<std::size_t>(lines[i + 1].startByte) : shaped.size();
      std::string line = shaped.substr(begin, end - begin);
      engine::Log::Info(line);
      if (i < slots.size()) slots[i] = std::move(line);
    }
    if (lines.size() > slots.size()) {
      std::string message = "ArabicFixer: a paragraph wrapped into ";
      message += std::to_string(lines.size());
      message += " lines; only the first 30 are shown";
      engine::Log::Warning(message);
    }
    text->SetText({});
    // Shaped text is in visual order, so the first laid-out line holds the paragraph's end;
    // walking backwards puts its beginning on top. Unused slots are empty and skipped.
    for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
      if (it->empty() || *it == "\n") continue;
      output += *it;
      output += '\n';
    }
  }
  text->SetText(output);
}

}  // namespace Vanto
