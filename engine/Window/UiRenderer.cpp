/*
 * Each frame the active canvases are laid out, sorted and then drawn one at a time. Walking a
 * canvas's objects depth first appends vertices in world or screen space to one shared list and
 * records commands over ranges of it; the list is then uploaded and the commands are replayed in
 * order. Painting order comes from that sequence, so later objects cover earlier ones. Masks are
 * counted in the stencil buffer: entering one raises the level inside its rect and leaving it
 * lowers the level again. New glyphs reach the atlas texture between the walk and the replay.
 */
#include "engine/Window/UiRenderer.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Texture.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/FontMetrics.h"
#include "engine/UI/Image.h"
#include "engine/UI/Mask.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/Util/Utf8.h"
#include "engine/Window/Gl.h"
#include "engine/Window/GpuTextures.h"
#include "engine/Window/UiGeometry.h"
#include "engine/Window/UiGlyphAtlas.h"

namespace engine {

namespace {

// The attribute locations must agree with the pointers set in Init. Positions arrive already
// placed, so there is no model matrix.
const char* VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = uViewProj * vec4(aPos, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

// One formula serves every graphic: plain colours sample a white texture, and text samples the
// atlas, which reads as white with coverage in alpha.
const char* FRAGMENT_SHADER = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUv) * vColor; }
)";

glm::vec4 Vec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// A run of vertices drawn one way: shown (inside stencil `ref`), or a mask's rect raising
// the stencil from ref - 1 to ref (push) or lowering it back (pop).
struct Command {
  // The order of commands matters, because the stencil level a draw is tested against is built by
  // the pushes and pops before it.
  enum class Kind { Draw, Push, Pop } kind = Kind::Draw;
  GLint first = 0;
  GLsizei count = 0;
  GLuint texture = 0;
  // The number of masks around the content, 0 outside any mask. For a push or pop it counts that
  // mask too.
  int ref = 0;
};

// What one canvas draws in one frame: a root canvas, or a nested one sorting on its own.
struct Unit {
  Canvas* canvas = nullptr;
  const Camera* camera = nullptr;  // null: screen pixels
  bool overlay = true;
  int order = 0;
  // Position in the list of active canvases, used to settle equal sorting orders.
  std::size_t enableIndex = 0;
};

}  // namespace

struct UiRenderer::Impl {
  Stats stats;
  GLuint program = 0, vao = 0, vbo = 0;
  GLint viewProjLoc = -1, texLoc = -1;
  ui::GlyphAtlas atlas;
  // Vertices and commands belong to the canvas being drawn and are cleared before the next one.
  // Commands refer to vertices by index, so the list may grow freely during the walk.
  std::vector<ui::Vertex> vertices;
  std::vector<Command> commands;
  bool hasMasks = false;

  ~Impl() {
    // Handles still zero are skipped, as Init may have stopped halfway. The atlas member is
    // destroyed after this body and deletes its texture too, so the GL context must outlive the
    // renderer.
    gl::ForeignAllocations foreign;
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
    if (program) glDeleteProgram(program);
  }

  // Ends the open run of vertices as a command (merged with the last one when nothing differs).
  void Close(Command::Kind kind, GLuint texture, int ref, std::size_t start) {
    const auto count = static_cast<GLsizei>(vertices.size() - start);
    // A graphic that added nothing, such as a text of blanks, leaves no command behind.
    if (count == 0) return;
    if (!commands.empty()) {
      Command& last = commands.back();
      // Only a draw directly following one with the same texture and mask level is merged, which
      // keeps the painting order. Two white images of six vertices each become one call of 12.
      // Pushes and pops stay apart because each is one step of the stencil.
      if (kind == Command::Kind::Draw && last.kind == kind && last.texture == texture && last.ref == ref &&
          static_cast<std::size_t>(last.first + last.count) == start) {
        last.count += count;
        return;
      }
    }
    commands.push_back({kind, static_cast<GLint>(start), count, texture, ref});
    if (kind != Command::Kind::Draw) hasMasks = true;
  }

  // Adds the image's vertices; returns the texture they sample (the sprite's sheet, or white).
  GLuint DrawImage(const Image& img, const RectTransform& rt, const ui::Frame& frame, const glm::vec4& color) {
    glm::vec2 fmin(0.0f), fmax(1.0f);
    const Sprite* sprite = img.GetActiveSprite();
    GLuint texture = GpuTextures::White();
    ui::Frame shown = frame;
    bool pictured = false;
    if (sprite) {
      const GpuTextures::Sheet& sheet = GpuTextures::SpriteSheet(sprite->texture);
      if (sheet.width > 0 && sheet.height > 0 && sprite->rect.width > 0.0f && sprite->rect.height > 0.0f) {
        // Sheet rects count rows from the picture's top, as its pixels are uploaded.
        const float w = static_cast<float>(sheet.width), h = static_cast<float>(sheet.height);
        // The v axis is flipped because v = 0 is the picture's top row. In a sheet 100 high, a
        // rect at y 10 with height 20 gets uvMin.y 0.3 for its lower edge and uvMax.y 0.1 for its
        // upper one.
        shown.uvMin = {sprite->rect.x / w, (sprite->rect.y + sprite->rect.height) / h};
        shown.uvMax = {(sprite->rect.x + sprite->rect.width) / w, sprite->rect.y / h};
        texture = sheet.texture;
        pictured = true;
      }
    }
    if (pictured && (img.type == Image::Type::Sliced || img.type == Image::Type::Tiled) && sprite->border != glm::vec4(0.0f)) {
      // Borders are in sprite pixels and become rect units through the pixels per unit. A border
      // of 10 at 2 per unit takes 5 units, or 0.05 of a rect 100 wide, while it samples 0.25 of a
      // sprite 40 wide.
      const float ppu = img.GetPixelsPerUnit() > 0.0f ? img.GetPixelsPerUnit() : 1.0f;
      glm::vec2 cutsMin, cutsMax;
      ui::SliceCuts(rt.GetRect().size(), sprite->border / ppu, cutsMin, cutsMax);
      const glm::vec2 uvMin{sprite->border.x / sprite->rect.width, sprite->border.y / sprite->rect.height};
      const glm::vec2 uvMax{1.0f - sprite->border.z / sprite->rect.width, 1.0f - sprite->border.w / sprite->rect.height};
      ui::AppendSliced(vertices, shown, cutsMin, cutsMax, uvMin, uvMax, img.fillCenter, color);
      return texture;
    }
    const bool fitted = img.preserveAspect && (img.type == Image::Type::Simple || img.type == Image::Type::Filled);
    // The aspect comes from the sprite's own rect and not from its sheet. Without a sprite the
    // image covers the whole rect.
    if (fitted && sprite && sprite->rect.height > 0.0f) {
      ui::FitAspect(rt.GetRect().size(), sprite->rect.width / sprite->rect.height, rt.GetPivot(), fmin, fmax);
    }
    // The fill and fit work in fractions of the shown box.
    ui::Frame box = shown;
    // Only the placement shrinks; the texture coordinates still span the whole sprite. A fill
    // applied to this box then cuts the fitted picture and not the empty space beside it.
    box.origin = frame.origin + frame.xAxis * fmin.x + frame.yAxis * fmin.y;
    box.xAxis = frame.xAxis * (fmax.x - fmin.x);
    box.yAxis = frame.yAxis * (fmax.y - fmin.y);
    if (img.type != Image::Type::Filled) {
      ui::AppendRect(vertices, box, glm::vec2(0.0f), glm::vec2(1.0f), color);
      return texture;
    }
    const float amount = img.GetFillAmount();
    // Returning without vertices makes DrawGraphic report that nothing was shown.
    if (amount <= 0.0f) return texture;
    switch (img.fillMethod) {
      case Image::FillMethod::Horizontal:
      case Image::FillMethod::Vertical: {
        glm::vec2 a, b;
        ui::LinearFill(img.fillMethod == Image::FillMethod::Vertical, img.fillOrigin, amount, a, b);
        ui::AppendRect(vertices, box, a, b, color);
        break;
      }
      case Image::FillMethod::Radial90:
      case Image::FillMethod::Radial180:
      case Image::FillMethod::Radial360: {
        // The fill's extent picks the fan: a quarter turn around a corner, a half turn around an
        // edge's middle, or a full turn around the centre.
        const ui::Radial kind = img.fillMethod == Image::FillMethod::Radial90    ? ui::Radial::Quarter
                                : img.fillMethod == Image::FillMethod::Radial180 ? ui::Radial::Half
                                                                                 : ui::Radial::Full;
        ui::AppendFan(vertices, box, ui::RadialFan(kind, img.fillOrigin, img.fillClockwise, amount), color);
        break;
      }
    }
    return texture;
  }

  // Glyph quads of the text's laid-out characters, each glyph's ink fitted into its cell on the
  // line's baseline; returns the glyphs drawn.
  int DrawText(const Text& text, const RectTransform& rt, bool flatten, const glm::vec4& tint) {
    const TextGenerator& gen = text.GetCachedTextGenerator();
    const glm::mat4 toWorld = rt.GetLocalToWorldMatrix();
    const auto& chars = gen.characters();
    int glyphs = 0;
    for (const TextQuad& q : gen.quads()) {
      // Quads that point outside the laid-out characters or the current string are skipped, so a
      // layout that does not match the text cannot read past either.
      if (q.charIndex < 0 || q.charIndex >= static_cast<int>(chars.size())) continue;
      const auto byte = static_cast<std::size_t>(chars[static_cast<std::size_t>(q.charIndex)].byteIndex);
      if (byte >= text.text.size()) continue;
      // Four bytes are enough for the longest UTF-8 sequence. They may hold several characters, of
      // which the first is used.
      const std::u32string cp = util::Utf8::Decode(std::string_view(text.text).substr(byte, 4));
      if (cp.empty()) continue;
      // May rasterise the glyph now. Its place in the atlas is final at once, so the quad can be
      // built before the pixels are uploaded.
      const ui::GlyphAtlas::Glyph& g = atlas.Get(cp[0]);
      if (!g.ink) continue;
      // A cell is LINE_HEIGHT font sizes tall, so dividing gives the size in rect units. At size
      // 24 with atlas glyphs made at 48 the scale is 0.5, and ink 30 pixels wide becomes 15 units.
      const float size = (q.max.y - q.min.y) / FontMetrics::LINE_HEIGHT;
      const float scale = size / static_cast<float>(ui::GlyphAtlas::PIXEL_SIZE);
      const float cell = q.max.x - q.min.x;
      // Wide ink is squeezed to keep clear of the neighbours in the fixed-advance layout.
      const float width = std::min(g.size.x * scale, cell * 0.92f);
      const float baseline = q.min.y + FontMetrics::DESCENT * size;
      // Ink is centred in its cell, so the font's own side bearings play no part.
      const float x0 = 0.5f * (q.min.x + q.max.x - width), y0 = baseline + g.bottom * scale;
      const glm::vec3 ll = glm::vec3(toWorld * glm::vec4(x0, y0, 0.0f, 1.0f));
      const glm::vec3 lr = glm::vec3(toWorld * glm::vec4(x0 + width, y0, 0.0f, 1.0f));
      const glm::vec3 ul = glm::vec3(toWorld * glm::vec4(x0, y0 + g.size.y * scale, 0.0f, 1.0f));
      // Three corners are transformed and the fourth follows from them, in the order lower left,
      // upper left, upper right, lower right that FromCorners expects.
      ui::Frame f = ui::Frame::FromCorners({ll, ul, ul + (lr - ll), lr}, flatten);
      f.uvMin = g.uvMin;
      f.uvMax = g.uvMax;
      ui::AppendRect(vertices, f, glm::vec2(0.0f), glm::vec2(1.0f), q.color * tint);
      ++glyphs;
    }
    return glyphs;
  }

  // Adds the graphic's vertices; true when it showed anything.
  bool DrawGraphic(Graphic& g, bool flatten, int ref) {
    auto* rt = g.GetRectTransform();
    if (!rt) return false;
    const Color shown = g.GetShownColor();
    // A fully faded graphic costs no vertices and is not counted.
    if (shown.a <= 0.0f) return false;
    // Everything appended from here on belongs to this graphic; Close turns that range into a
    // command.
    const std::size_t start = vertices.size();
    const ui::Frame frame = ui::Frame::FromCorners(rt->GetWorldCorners(), flatten);
    GLuint texture = GpuTextures::White();
    if (auto* img = dynamic_cast<Image*>(&g)) {
      texture = DrawImage(*img, *rt, frame, Vec(shown));
    } else if (auto* raw = dynamic_cast<RawImage*>(&g)) {
      const auto* tex = dynamic_cast<const Texture*>(raw->textureObject.Get());
      // With neither a texture object nor a texture name there is nothing to show, not even a
      // white rect.
      if (!tex && raw->texture.empty()) return false;
      texture = GpuTextures::Sample(tex);
      ui::Frame f = frame;
      f.uvMin = raw->uvRect.position();
      f.uvMax = raw->uvRect.position() + raw->uvRect.size();
      ui::AppendRect(vertices, f, glm::vec2(0.0f), glm::vec2(1.0f), Vec(shown));
    } else if (auto* text = dynamic_cast<Text*>(&g)) {
      // The generator's colours are the text's own (or its rich-text tags'): add the fade and groups.
      glm::vec4 tint = Vec(g.GetCrossFadeColor());
      tint.a *= CanvasGroup::InheritedAlpha(g.GetGameObject());
      texture = atlas.Texture();
      stats.glyphs += DrawText(*text, *rt, flatten, tint);
    }
    // One texture covers the whole range, so a graphic must not mix textures among its vertices.
    Close(Command::Kind::Draw, texture, ref, start);
    return vertices.size() > start;
  }

  // Draws an object's own graphics first and then its children in order, which puts children above
  // parents and later siblings above earlier ones. The mask level is passed by value, so a mask
  // affects the object and its descendants but not its siblings.
  void Walk(GameObject* go, const Canvas* own, bool flatten, int ref) {
    if (!go->GetActiveInHierarchy()) return;
    // Such a nested canvas gets its own unit in CollectUnits and would otherwise be drawn twice.
    // The starting canvas is exempt, or its own walk would end here.
    if (auto* c = go->GetComponent<Canvas>(); c && c != own && c->GetEnabled() && c->overrideSorting) return;
    Mask* mask = go->GetComponent<Mask>();
    RectTransform* rt = RectTransform::Of(go->GetTransform());
    // The level has to fit the stencil's eight bits, so a mask nested below level 255 no longer
    // clips.
    const bool masking = mask && mask->MaskEnabled() && rt && ref < 255;
    ui::Frame maskFrame;
    if (masking) {
      maskFrame = ui::Frame::FromCorners(rt->GetWorldCorners(), flatten);
      const std::size_t start = vertices.size();
      ui::AppendRect(vertices, maskFrame, glm::vec2(0.0f), glm::vec2(1.0f), glm::vec4(1.0f));
      // The level is raised before the graphics are drawn, so the mask's own graphic is also
      // tested at the new level.
      Close(Command::Kind::Push, 0, ++ref, start);
    }
    for (Graphic* g : go->GetComponents<Graphic>()) {
      // A hidden mask graphic drops all graphics on this object, while the mask still clips the
      // children.
      if (!g->GetEnabled() || (masking && !mask->showMaskGraphic)) continue;
      if (DrawGraphic(*g, flatten, ref)) ++stats.graphics;
    }
    Transform* t = go->GetTransform();
    for (int i = 0, n = t->GetChildCount(); i < n; ++i) {
      if (Transform* child = t->GetChild(i)) Walk(child->GetGameObject(), own, flatten, ref);
    }
    // The same rect is drawn again after all descendants, lowering exactly the pixels the push
    // raised, so the next sibling finds the level it expects.
    if (masking) {
      const std::size_t start = vertices.size();
      ui::AppendRect(vertices, maskFrame, glm::vec2(0.0f), glm::vec2(1.0f), glm::vec4(1.0f));
      Close(Command::Kind::Pop, 0, ref, start);
    }
  }

  std::vector<Unit> CollectUnits() {
    const std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
    // Roots are placed for the current screen first, as the event system's ray casts do.
    for (Canvas* c : canvases) {
      // All roots are placed before any unit is walked, because the walk reads world corners that
      // depend on this layout.
      if (!c->IsDestroyed() && c->IsActiveAndEnabled() && c->IsRootCanvas()) c->ApplyScreenLayout();
    }
    std::vector<Unit> units;
    for (std::size_t i = 0; i < canvases.size(); ++i) {
      Canvas* c = canvases[i];
      if (c->IsDestroyed() || !c->IsActiveAndEnabled() || !c->GetGameObject()) continue;
      // Other nested canvases are drawn as part of the canvas above them, by the same rule Walk
      // uses to stop.
      if (!c->IsRootCanvas() && !c->overrideSorting) continue;
      // Overlay mode and camera are taken from the root, while the sorting order is the canvas's
      // own.
      const Canvas* root = c->GetRootCanvas();
      Unit u{c, nullptr, root->IsOverlay(), c->sortingOrder, i};
      if (!u.overlay) {
        u.camera = dynamic_cast<const Camera*>(root->GetEventCamera());
        // Canvases of cameras drawing into textures are not on the screen.
        if (!u.camera || !u.camera->IsActiveAndEnabled() || u.camera->GetTargetTexture()) continue;
      }
      units.push_back(u);
    }
    // Camera and world canvases go with the scene, overlays above them; then sorting order,
    // ties in enable order.
    std::sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) {
      // A canvas in the scene with order 5 still comes before an overlay with order 0. The index
      // makes every comparison decisive, so the unstable sort gives the same result each frame.
      if (a.overlay != b.overlay) return b.overlay;
      if (a.order != b.order) return a.order < b.order;
      return a.enableIndex < b.enableIndex;
    });
    return units;
  }

  void Submit(const Unit& u, int width, int height) {
    // Overlay canvases keep this projection, which takes their flattened vertices as screen
    // pixels.
    glm::mat4 viewProj = gl::PixelProjection(width, height);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    if (u.camera) {
      const Rect r = u.camera->GetPixelRect();
      glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width),
                 static_cast<GLsizei>(r.height));
      // Vertices are already in world space, so the camera's view and projection are all that is
      // left to apply.
      viewProj = u.camera->GetProjectionMatrix() * u.camera->GetWorldToCameraMatrix();
      // World canvases stand among the scene's objects.
      if (u.canvas->GetRootCanvas()->renderMode == RenderMode::WorldSpace) {
        // Scene objects in front hide the canvas through the depth buffer. Draw has turned depth
        // writes off, so graphics lying in one plane do not block each other.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
      }
    }
    glUniformMatrix4fv(viewProjLoc, 1, GL_FALSE, glm::value_ptr(viewProj));
    // Replaces the whole buffer for each canvas. It acts on the array buffer bound in Draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ui::Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    if (hasMasks) {
      glEnable(GL_STENCIL_TEST);
      // Clearing obeys the stencil write mask, so the mask is opened first. Every canvas starts
      // from level 0, which means masks of one canvas do not reach into another.
      glStencilMask(0xFF);
      glClearStencil(0);
      glClear(GL_STENCIL_BUFFER_BIT);
    } else {
      glDisable(GL_STENCIL_TEST);
    }
    for (const Command& c : commands) {
      if (c.kind == Command::Kind::Draw) {
        if (hasMasks) {
          // Content shows only where all of its masks overlap, since only there has the stencil
          // reached its level.
          glStencilFunc(GL_EQUAL, c.ref, 0xFF);
          glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glBindTexture(GL_TEXTURE_2D, c.texture);
      } else {
        // A mask's rect changes only the stencil, inside the masks around it.
        const bool push = c.kind == Command::Kind::Push;
        // An outer push raises its rect from 0 to 1, and an inner push then raises only pixels
        // already at 1, so 2 marks the overlap. The inner pop lowers those back to 1.
        glStencilFunc(GL_EQUAL, push ? c.ref - 1 : c.ref, 0xFF);
        // Pixels failing the depth test keep their level. With depth writes off, the push and pop
        // of one rect meet the same depths and stay balanced.
        glStencilOp(GL_KEEP, GL_KEEP, push ? GL_INCR : GL_DECR);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      }
      glDrawArrays(GL_TRIANGLES, c.first, c.count);
    }
    // A last pop leaves colour writes off, which would also block later clears and draws.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  }
};

UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here because the owning pointer needs the complete Impl to delete it.
UiRenderer::~UiRenderer() = default;

// Opens the atlas, builds the program and then makes the buffers, stopping at the first failure;
// whatever exists by then is released by Impl's destructor. Until the program is built, Draw only
// resets the statistics.
bool UiRenderer::Init(const std::string& fontPath, std::string& error) {
  Impl& m = *impl_;
  if (!m.atlas.Open(fontPath, error)) {
    error = "UI renderer: " + error;
    return false;
  }
  m.program = gl::BuildProgram(VERTEX_SHADER, FRAGMENT_SHADER, error);
  if (!m.program) {
    error = "UI renderer: " + error;
    return false;
  }
  m.viewProjLoc = glGetUniformLocation(m.program, "uViewProj");
  m.texLoc = glGetUniformLocation(m.program, "uTex");
  gl::ForeignAllocations foreign;
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  // The vertex array remembers the layout and the buffer it reads from. It does not remember the
  // array buffer binding itself, so Draw binds that again before uploading.
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  const auto stride = static_cast<GLsizei>(sizeof(ui::Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ui::Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ui::Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ui::Vertex, r)));
  glBindVertexArray(0);
  GpuTextures::White();
  if (!gl::CheckErrors("UiRenderer::Init")) {
    error = "UI renderer: the driver refused the vertex buffers";
    return false;
  }
  return true;
}

void UiRenderer::Draw(int width, int height) {
  Impl& m = *impl_;
  // Reset before the early return, so a frame that draws nothing reports zeros.
  m.stats = {};
  if (!m.program || width <= 0 || height <= 0) return;
  // Has to precede the first walk, as clearing the atlas later would invalidate quads already
  // built.
  m.atlas.BeginFrame();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glUseProgram(m.program);
  glUniform1i(m.texLoc, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  // Mirrored or turned rects have the opposite winding and still need to show.
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target keeps its coverage: 0.5 over an opaque 1 stays 1,
  // where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const Unit& u : m.CollectUnits()) {
    m.vertices.clear();
    m.commands.clear();
    m.hasMasks = false;
    const int before = m.stats.graphics;
    m.Walk(u.canvas->GetGameObject(), u.canvas, u.overlay, 0);
    if (m.commands.empty()) continue;
    // A canvas with only masks is still submitted but not counted as drawn.
    if (m.stats.graphics > before) ++m.stats.canvases;
    // Must come before Submit. It binds the atlas texture, which does no harm because each draw
    // command binds its own.
    m.atlas.Upload();  // glyphs first met while walking this canvas
    m.Submit(u, width, height);
  }
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_DEPTH_TEST);
  // Depth clears obey this mask, so the next frame's clear would do nothing if it stayed off.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glViewport(0, 0, width, height);
  gl::CheckErrors("UiRenderer::Draw");
}

// Refers to the live counters, which the next Draw overwrites.
const UiRenderer::Stats& UiRenderer::GetStats() const { return impl_->stats; }

}  // namespace engine
