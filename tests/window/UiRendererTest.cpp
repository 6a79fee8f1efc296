#include "engine/Window/UiRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Image.h"
#include "engine/UI/Mask.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/Util/Utf8.h"
#include "engine/Window/Gl.h"
#include "engine/Window/UiGlyphAtlas.h"
#include "game/core/Vanto/ArabicFixer.h"
#include "game/menus/GunAdPanelUICtrl.h"
#include "engine/Resources/Resources.h"
#include "engine/UI/Sprite.h"
#include "support/ShippedContent.h"
#include "support/TestWorld.h"
#include "window/GlTestSupport.h"
#include "support/GameRunScope.h"

using namespace engine;

namespace {

const char* FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A UI scene on an overlay canvas of a hidden context: rects are placed in screen pixels from
// the lower left corner.
struct UiDraw {
  testsupport::TestWorld world;
  std::unique_ptr<GlContext> ctx;
  std::unique_ptr<UiRenderer> ui;
  std::vector<std::uint8_t> px;

  // False when there is no display (or the renderer failed, recorded as a test failure).
  bool Open(int w = 320, int h = 240) {
    ui.reset();
    ctx.reset();
    ctx = windowtest::OpenContext(w, h);
    if (!ctx) return false;
    ui = std::make_unique<UiRenderer>();
    std::string error;
    EXPECT_TRUE(ui->Init(FONT, error)) << error;
    return error.empty();
  }
  ~UiDraw() {
    ui.reset();
    ctx.reset();
  }

  Canvas* MakeCanvas(const std::string& name, int order, Transform* parent = nullptr) {
    GameObject* go = world.Create(name);
    auto* rt = go->AddComponent<RectTransform>();
    if (parent) {
      // A nested canvas covers its parent's rect.
      rt->SetParent(parent, false);
      rt->SetAnchorMin(glm::vec2(0.0f));
      rt->SetAnchorMax(glm::vec2(1.0f));
      rt->SetSizeDelta(glm::vec2(0.0f));
      rt->SetAnchoredPosition(glm::vec2(0.0f));
    }
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = order;
    return c;
  }
  // A rect anchored to the lower left corner of its parent, `pos` its lower left corner.
  RectTransform* MakeRect(Component* parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
    auto* rt = world.Create(name)->AddComponent<RectTransform>();
    rt->SetParent(parent->GetTransform(), false);
    rt->SetAnchorMin(glm::vec2(0.0f));
    rt->SetAnchorMax(glm::vec2(0.0f));
    rt->SetPivot(glm::vec2(0.0f));
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  Image* MakeImage(Component* parent, const std::string& name, glm::vec2 pos, glm::vec2 size, Color c) {
    auto* img = MakeRect(parent, name, pos, size)->GetGameObject()->AddComponent<Image>();
    img->color = c;
    return img;
  }

  void Render() {
    glViewport(0, 0, ctx->GetWidth(), ctx->GetHeight());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    ui->Draw(ctx->GetWidth(), ctx->GetHeight());
    EXPECT_TRUE(gl::CheckErrors("UiRendererTest"));
    px = ctx->ReadPixels();
  }
  windowtest::Rgba At(int x, int y) const { return windowtest::PixelAt(*ctx, px, x, y); }
};

#define OPEN_OR_SKIP(d, ...)                            \
  if (!(d).Open(__VA_ARGS__)) {                          \
    if (::testing::Test::HasFailure()) return;           \
    GTEST_SKIP() << "no display";                        \
  }

void ExpectColour(const windowtest::Rgba& p, int r, int g, int b, const std::string& where, int tolerance = 2) {
  EXPECT_NEAR(p.r, r, tolerance) << where;
  EXPECT_NEAR(p.g, g, tolerance) << where;
  EXPECT_NEAR(p.b, b, tolerance) << where;
}

TEST(UiRenderer, ImageShowsItsColourInItsRectOnly) {
  UiDraw d;
  OPEN_OR_SKIP(d);
  Canvas* c = d.MakeCanvas("Canvas", 0);
  d.MakeImage(c, "Red", {40, 60}, {80, 50}, Color::Red());
  auto* plain = d.MakeRect(c, "Hit", {200, 100}, {50, 50})->GetGameObject()->AddComponent<Graphic>();
  plain->color = Color::Green();
  d.Render();
  ExpectColour(d.At(41, 61), 255, 0, 0, "lower left inside");
  ExpectColour(d.At(118, 108), 255, 0, 0, "upper right inside");
  for (auto [x, y] : std::vector<std::pair<int, int>>{{38, 80}, {122, 80}, {80, 58}, {80, 112}, {225, 125}}) {
    ExpectColour(d.At(x, y), 0, 0, 0, "outside at " + std::to_string(x) + "," + std::to_string(y));
  }
  EXPECT_EQ(d.ui->GetStats().canvases, 1);
  EXPECT_EQ(d.ui->GetStats().graphics, 1);  // a plain graphic draws nothing

  // Hidden objects and disabled graphics draw nothing.
  c->GetGameObject()->SetActive(false);
  d.Render();
  ExpectColour(d.At(80, 80), 0, 0, 0, "inactive canvas");
  EXPECT_EQ(d.ui->GetStats().canvases, 0);
}

TEST(UiRenderer, SortingOrderThenEnableOrderThenHierarchy) {
  UiDraw d;
  OPEN_OR_SKIP(d);
  // Column 1: the higher order wins though enabled first. Column 2: equal orders, the later
  // enabled wins. Column 3: a child over its parent. Column 4: a nested canvas sorting on its
  // own (order 5) above a root of order 3 above its own root (order 0).
  Canvas* high = d.MakeCanvas("High", 2);
  Canvas* low = d.MakeCanvas("Low", 1);
  d.MakeImage(high, "G", {10, 10}, {40, 40}, Color::Green());
  d.MakeImage(low, "R", {10, 10}, {40, 40}, Color::Red());
  d.MakeImage(low, "R2", {70, 10}, {40, 40}, Color::Red());
  Canvas* later = d.MakeCanvas("Later", 1);
  d.MakeImage(later, "B", {70, 10}, {40, 40}, Color::Blue());
  Image* parent = d.MakeImage(low, "Parent", {130, 10}, {40, 40}, Color::Red());
  d.MakeImage(parent, "Child", {0, 0}, {40, 40}, Color::Blue());

  Canvas* root = d.MakeCanvas("Root0", 0);
  d.MakeImage(root, "Under", {190, 10}, {40, 40}, Color::Red());
  Canvas* nested = d.MakeCanvas("Nested", 5, root->GetTransform());
  nested->overrideSorting = true;
  d.MakeImage(nested, "Top", {190, 10}, {40, 40}, Color::Green());
  Canvas* mid = d.MakeCanvas("Mid", 3);
  d.MakeImage(mid, "Between", {190, 10}, {40, 40}, Color::Blue());
  d.Render();
  ExpectColour(d.At(30, 30), 0, 255, 0, "higher order");
  ExpectColour(d.At(90, 30), 0, 0, 255, "enabled later");
  ExpectColour(d.At(150, 30), 0, 0, 255, "child over parent");
  ExpectColour(d.At(210, 30), 0, 255, 0, "nested canvas with its own order");

  nested->overrideSorting = false;  // now drawn with its root (order 0), under Mid
  d.Render();
  ExpectColour(d.At(210, 30), 0, 0, 255, "nested canvas in its root's order");
}

TEST(UiRenderer, MaskClipsItsSubtreeAndPopsAfterIt) {
  UiDraw d;
  OPEN_OR_SKIP(d);
  Canvas* c = d.MakeCanvas("Canvas", 0);
  Image* maskImage = d.MakeImage(c, "Mask", {50, 50}, {100, 100}, Color::White());
  auto* mask = maskImage->GetGameObject()->AddComponent<Mask>();
  mask->showMaskGraphic = false;
  // Covers the right half of the mask and spills out to the right and above.
  d.MakeImage(maskImage, "Spill", {50, 50}, {150, 150}, Color::Red());
  // A nested mask keeps the outer clip: its child shows only where both masks cover.
  auto* inner = d.MakeRect(maskImage, "Inner", {-20, -20}, {60, 60});
  inner->GetGameObject()->AddComponent<Mask>();
  d.MakeImage(inner, "Deep", {0, 0}, {60, 60}, Color::Blue());
  // A sibling drawn after the mask is not clipped.
  d.MakeImage(c, "After", {10, 60}, {60, 10}, Color::Green());
  d.Render();
  ExpectColour(d.At(140, 140), 255, 0, 0, "child inside the mask");
  ExpectColour(d.At(160, 140), 0, 0, 0, "child right of the mask");
  ExpectColour(d.At(140, 160), 0, 0, 0, "child above the mask");
  ExpectColour(d.At(120, 70), 0, 0, 0, "hidden mask graphic");
  ExpectColour(d.At(60, 80), 0, 0, 255, "nested mask inside both");
  ExpectColour(d.At(40, 40), 0, 0, 0, "nested mask outside the outer one");
  ExpectColour(d.At(20, 65), 0, 255, 0, "sibling after the mask, outside it");
  ExpectColour(d.At(65, 65), 0, 255, 0, "sibling after the mask, over it");

  mask->showMaskGraphic = true;
  d.Render();
  ExpectColour(d.At(120, 70), 255, 255, 255, "shown mask graphic");
}

TEST(UiRenderer, CanvasGroupAlphaBlends) {
  UiDraw d;
  OPEN_OR_SKIP(d);
  Canvas* c = d.MakeCanvas("Canvas", 0);
  d.MakeImage(c, "Back", {0, 0}, {200, 100}, Color::Red());
  auto* group = d.MakeRect(c, "Group", {0, 0}, {200, 100});
  group->GetGameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  d.MakeImage(group, "Front", {0, 0}, {100, 100}, Color::Blue());
  Image* half = d.MakeImage(group, "Half", {100, 0}, {100, 100}, Color(0, 0, 1, 0.5f));
  d.Render();
  ExpectColour(d.At(50, 50), 128, 0, 128, "half of the group", 3);
  ExpectColour(d.At(150, 50), 191, 0, 64, "group times the colour's alpha", 3);
  half->CrossFadeAlpha(0.0f, 0.0f, true);
  d.Render();
  ExpectColour(d.At(150, 50), 255, 0, 0, "faded out", 3);
}

TEST(UiRenderer, FilledImagesShowTheirPart) {
  struct Case {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    glm::ivec2 shown, hidden;  // pixels inside the 100 x 100 rect at (50, 50)
  };
  const std::vector<Case> cases = {
      {Image::FillMethod::Horizontal, 0, true, {60, 100}, {140, 100}},
      {Image::FillMethod::Horizontal, 1, true, {140, 100}, {60, 100}},
      {Image::FillMethod::Vertical, 0, true, {100, 60}, {100, 140}},
      {Image::FillMethod::Vertical, 1, true, {100, 140}, {100, 60}},
      // From the bottom, clockwise: the left half; counter-clockwise: the right half.
      {Image::FillMethod::Radial360, 0, true, {60, 100}, {140, 100}},
      {Image::FillMethod::Radial360, 0, false, {140, 100}, {60, 100}},
      // Around the lower left corner, half of the quarter turn clockwise: the upper left wedge.
      {Image::FillMethod::Radial90, 0, true, {60, 140}, {140, 60}},
      {Image::FillMethod::Radial180, 0, true, {60, 60}, {140, 60}},
  };
  UiDraw d;
  OPEN_OR_SKIP(d);
  Canvas* c = d.MakeCanvas("Canvas", 0);
  Image* img = d.MakeImage(c, "Fill", {50, 50}, {100, 100}, Color::Red());
  img->type = Image::Type::Filled;
  img->SetFillAmount(0.5f);
  for (const Case& k : cases) {
    img->fillMethod = k.method;
    img->fillOrigin = k.origin;
    img->fillClockwise = k.clockwise;
    d.Render();
    const std::string what = "method " + std::to_string(static_cast<int>(k.method)) + " origin " +
                             std::to_string(k.origin) + (k.clockwise ? " cw" : " ccw");
    ExpectColour(d.At(k.shown.x, k.shown.y), 255, 0, 0, what + " shown");
    ExpectColour(d.At(k.hidden.x, k.hidden.y), 0, 0, 0, what + " hidden");
  }
  img->fillMethod = Image::FillMethod::Radial360;
  img->SetFillAmount(1.0f);
  d.Render();
  for (auto p : std::vector<glm::ivec2>{{52, 52}, {148, 52}, {148, 148}, {52, 148}, {100, 52}}) {
    ExpectColour(d.At(p.x, p.y), 255, 0, 0, "full radial at " + std::to_string(p.x) + "," + std::to_string(p.y));
  }
}

TEST(UiRenderer, TextShowsGlyphsInItsLaidOutRegionOnly) {
  UiDraw d;
  OPEN_OR_SKIP(d);
  Canvas* c = d.MakeCanvas("Canvas", 0);
  auto* text = d.MakeRect(c, "Label", {20, 100}, {280, 60})->GetGameObject()->AddComponent<Text>();
  text->text = "Hello <color=#00FF00>World</color>";
  text->fontSize = 32;
  text->color = Color::White();
  d.Render();
  EXPECT_EQ(d.ui->GetStats().glyphs, 10);
  // The laid-out quads in screen pixels (the canvas maps one unit to one pixel).
  const TextGenerator& gen = text->GetCachedTextGenerator();
  ASSERT_EQ(gen.quads().size(), 10u);
  const glm::vec2 origin(20, 100);  // lower left corner of the text rect; the pivot is there
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (const TextQuad& q : gen.quads()) {
    lo = glm::min(lo, q.min + origin);
    hi = glm::max(hi, q.max + origin);
  }
  int inside = 0, outside = 0, green = 0, white = 0;
  for (int y = 0; y < d.ctx->GetHeight(); ++y) {
    for (int x = 0; x < d.ctx->GetWidth(); ++x) {
      const auto p = d.At(x, y);
      if (p.r + p.g + p.b == 0) continue;
      const bool in = x >= lo.x - 1 && x <= hi.x + 1 && y >= lo.y - 1 && y <= hi.y + 1;
      (in ? inside : outside)++;
      if (p.g > 200 && p.r < 40) green++;
      if (p.r > 200 && p.g > 200 && p.b > 200) white++;
    }
  }
  EXPECT_GT(inside, 300);  // ten glyphs of 32 px
  EXPECT_EQ(outside, 0);
  EXPECT_GT(green, 50) << "rich-text colour";
  EXPECT_GT(white, 50) << "the text's own colour";
}

TEST(UiRenderer, ScaledCanvasPlacesAnchoredImagesProportionallyAtEverySize) {
  UiDraw d;
  Canvas* c = d.MakeCanvas("Scaled", 0);
  auto* scaler = c->GetGameObject()->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {320, 240};
  auto* rt = d.MakeImage(c, "Corner", {0, 0}, {20, 20}, Color::Red())->GetRectTransform();
  rt->SetAnchorMin({0.75f, 0.25f});
  rt->SetAnchorMax({0.75f, 0.25f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetAnchoredPosition({0, 0});
  // The second context stands for the window resized: the screen follows it.
  for (glm::ivec2 size : {glm::ivec2(320, 240), glm::ivec2(640, 480)}) {
    OPEN_OR_SKIP(d, size.x, size.y);
    d.Render();
    const int k = size.x / 320;  // pixels per canvas unit
    const int cx = size.x * 3 / 4, cy = size.y / 4;
    const std::string at = " at " + std::to_string(size.x) + "x" + std::to_string(size.y);
    ExpectColour(d.At(cx, cy), 255, 0, 0, "centre" + at);
    ExpectColour(d.At(cx + 9 * k, cy + 9 * k), 255, 0, 0, "scaled corner" + at);
    ExpectColour(d.At(cx + 11 * k, cy), 0, 0, 0, "right of it" + at);
    ExpectColour(d.At(cx, cy - 11 * k), 0, 0, 0, "below it" + at);
  }
}

TEST(UiRenderer, InitFailsClearlyWithoutTheFont) {
  UiDraw d;
  OPEN_OR_SKIP(d);
  UiRenderer other;
  std::string error;
  EXPECT_FALSE(other.Init("/nonexistent/font.ttf", error));
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
}

}  // namespace

// Every text the shipped game shows from its Language table (English, German, and Arabic as the
// UI shapes it) and the weapon offer's line has its glyphs in the window's font: none draws as
// a missing-glyph box.
TEST(UiGlyphs, ShippedTextsHaveEveryGlyphInTheWindowFont) {
  testsupport::GameRunScope run;
  WINDOW_TEST_CONTEXT(ctx, 64, 64);
  engine::ui::GlyphAtlas atlas;
  std::string error;
  ASSERT_TRUE(atlas.Open("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error)) << error;
  std::ifstream in(std::filesystem::path(BOLTMERE_SOURCE_DIR) / "content" / "tables" / "Language.json");
  const nlohmann::json rows = nlohmann::json::parse(in, nullptr, true, true);
  std::vector<std::pair<std::string, std::string>> texts{{"weapon offer", kelvo::GunAdPanelUICtrl::RemainingText}};
  for (const auto& row : rows) {
    const std::string id = std::to_string(row.at("id").get<int>());
    texts.emplace_back(id + " en", row.at("en").get<std::string>());
    texts.emplace_back(id + " de", row.at("de").get<std::string>());
    texts.emplace_back(id + " ar", Vanto::ArabicFixer::Fix(row.at("ar").get<std::string>()));
  }
  for (const auto& [where, text] : texts) {
    for (char32_t c : engine::util::Utf8::Decode(text)) {
      if (c == U' ') continue;
      EXPECT_TRUE(atlas.Has(c)) << where << ": U+" << std::hex << static_cast<unsigned>(c) << " in " << text;
    }
  }
}

// Sprites draw their sheet's pixels: a medal from the shipped level map sheet shows gold where a
// plain image would show its white colour, and a sliced panel keeps its border at the sprite's
// own pixel size however large the rect (a stretched one would widen it).
TEST(UiRenderer, SpritesShowTheirPicturesAndSlicedBordersKeepTheirSize) {
  testsupport::ShippedContent shipped;
  UiDraw d;
  OPEN_OR_SKIP(d, 400, 300);
  Canvas* c = d.MakeCanvas("Canvas", 0);
  Image* medal = d.MakeImage(c, "Medal", {20, 20}, {64, 64}, Color::White());
  medal->sprite = Resources::Load<Sprite>("UI/LevelMap/MedalGold");
  Image* panel = d.MakeImage(c, "Panel", {100, 50}, {280, 200}, Color::White());
  panel->sprite = Resources::Load<Sprite>("UI/Common/PanelPlain");
  ASSERT_TRUE(medal->sprite.Get() && panel->sprite.Get());
  panel->type = Image::Type::Sliced;
  d.Render();
  // The medal's face below its ribbon: gold, not white.
  const windowtest::Rgba face = d.At(20 + 32, 20 + 24);
  EXPECT_GT(face.r, 150);
  EXPECT_LT(face.b, face.r - 60) << face.r << " " << face.g << " " << face.b;
  // The panel: its rounded corner leaves the background, its grey edge lies within 5 px of the
  // rect's side, white inside.
  ExpectColour(d.At(101, 51), 0, 0, 0, "rounded corner", 20);
  const windowtest::Rgba edge = d.At(100 + 3, 150), inside = d.At(100 + 10, 150), middle = d.At(240, 150);
  EXPECT_NEAR(edge.r, 0xd0, 24) << "the edge at its own size";
  EXPECT_GT(inside.r, 245) << "a stretched border would still be grey here";
  EXPECT_GT(middle.r, 245);
  // The same sprite drawn simple is stretched: the edge widens past 10 px.
  panel->type = Image::Type::Simple;
  d.Render();
  EXPECT_LT(d.At(100 + 10, 150).r, 235);
}
