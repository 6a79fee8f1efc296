/*
 * Draws the scene with one shader program, gathering the enabled renderers, lights and projectors
 * once per frame and then drawing them for each camera. Gather turns components into Drawable
 * records; DrawCamera clears, sets the camera's uniforms, rebuilds the camera-facing batches and
 * sends the sorted records through DrawItem in an opaque and a blended pass. The records borrow
 * raw pointers from the scene, so its objects must stay alive until the last camera has drawn.
 * Init must have succeeded before Draw does more than reset the statistics, and both need a
 * current GL context.
 */
#include "engine/Window/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Effects/ParticleSystem.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Light.h"
#include "engine/Render/LineRenderer.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystemRenderer.h"
#include "engine/Render/Projector.h"
#include "engine/Render/RenderSettings.h"
#include "engine/Render/SkinnedMeshRenderer.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TrailRenderer.h"
#include "engine/Window/GpuTextures.h"
#include "engine/Window/SceneBatches.h"
#include "engine/Window/SceneMeshes.h"
#include "engine/Window/SceneShaders.h"

namespace engine {

namespace {

constexpr int MAX_LIGHTS = 4;
// Tied to the two matrix uniforms, the two samplers and the two-part strength vector; raising this
// number alone would index past that vector in DrawItem.
constexpr int MAX_PROJECTORS = 2;
// A material at or above this queue number is blended even when its colour is opaque.
constexpr int TRANSPARENT_QUEUE = 3000;
constexpr GLint MAIN_TEXTURE_UNIT = 0;
constexpr GLint PROJECTOR_TEXTURE_UNIT = 1;  // and the next one

// Sent to the shader as plain numbers through uMode, so the values must stay in step with the
// shader's own tests.
enum Mode { LIT = 0, UNLIT = 1, FLAT = 2, PARTICLE = 3 };

// Matches part of the name, case included; a null shader matches nothing.
bool NameHas(const Shader* s, const char* word) { return s && s->GetName().find(word) != std::string::npos; }

glm::vec4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A material's main colour: "_Color", or the tint particle shaders name.
Color MainColor(const Material* m) {
  // White is neutral when multiplied, so a renderer without a material still shows its own tint.
  if (!m) return Color::White();
  if (!m->HasProperty("_Color") && m->HasProperty("_TintColor")) return m->GetColor("_TintColor");
  return m->GetColor();
}

// The inverse transpose for normals; a squashed axis (a flat shape) keeps the plain matrix.
glm::mat3 NormalMatrix(const glm::mat4& m) {
  const glm::mat3 a(m);
  // A singular matrix has no inverse. Very small uniform scales land here too (0.00005 on each
  // axis gives a determinant of 1.25e-13), and for those the plain matrix still turns normals the
  // right way.
  if (std::abs(glm::determinant(a)) < 1e-12f) return a;
  return glm::transpose(glm::inverse(a));
}

// The matrices of a projector's frustum, from its pose and lens (as a camera would make them).
glm::mat4 ProjectorMatrix(const Projector& p) {
  Projection v;
  Transform* t = p.GetTransform();
  v.position = t->GetPosition();
  v.rotation = t->GetRotation();
  v.orthographic = p.orthographic;
  v.fieldOfView = p.fieldOfView;
  v.orthographicSize = p.orthographicSize;
  // A ratio of zero or less would break the projection, so such a projector is treated as square.
  v.aspect = p.aspectRatio > 0.0f ? p.aspectRatio : 1.0f;
  v.nearClipPlane = p.nearClipPlane;
  v.farClipPlane = p.farClipPlane;
  // Applied right to left: world to projector space, then through the lens, so a world position
  // can be multiplied by this one matrix.
  return v.ProjectionMatrix() * v.WorldToCameraMatrix();
}

// The texture a projector casts: its main texture, or the shadow texture a shadow projector
// names.
Texture* ProjectedTexture(const Material& m) {
  if (Texture* t = m.GetMainTexture()) return t;
  return m.GetTexture("_ShadowTex");
}

}  // namespace

struct SceneRenderer::Impl {
  // What one renderer draws, fixed for the frame; batches get their vertices per camera.
  struct Drawable {
    // Borrowed from the scene, not owned; the list is rebuilt at the start of each frame's
    // gathering.
    Renderer* renderer = nullptr;
    // One bit out of 32, tested against the masks of cameras, lights and projectors.
    int layerBit = 0;
    bool receiveShadows = true;
    bool transparent = false;
    bool additive = false;
    bool batch = false;  // particles, lines, trails
    int mode = LIT;
    glm::mat4 model{1.0f};
    glm::mat3 normalMat{1.0f};
    glm::vec3 size{1.0f};
    // Radius and half the length of the straight part; zero for the other shapes.
    glm::vec2 capsule{0.0f};
    // Stays null for batches, so `batch` has to be tested before this is followed.
    const scene::ShapeRange* shape = nullptr;
    // World space. FillBatches replaces it for lines and trails with the mean of their points.
    glm::vec3 center{0.0f};  // for sorting
    glm::vec4 color{1.0f};
    // Texture scale in x and y, offset in z and w.
    glm::vec4 uvST{1, 1, 0, 0};
    Texture* texture = nullptr;
    bool flipWinding = false;
    // batch range in the batch buffer (vertices), filled per camera
    GLint first = 0;
    GLsizei count = 0;
  };
  struct ProjectorState {
    glm::mat4 matrix{1.0f};
    Texture* texture = nullptr;
    float strength = 0.0f;
    int ignoreLayers = 0;
  };

  Stats stats;
  bool ready = false;
  GLuint program = 0;
  scene::SceneMeshes meshes;
  GLuint batchVao = 0, batchVbo = 0;
  std::size_t batchCapacity = 0;  // floats

  struct {
    GLint model, viewProj, normalMat, size, capsule, uvST, mode, color, tex, ambient, lightCount, lightMask,
        lightPos, lightColor, proj0, proj1, projTex0, projTex1, projStrength, eye, fog, fogColor;
  } u{};

  // Per-frame scratch, kept to avoid reallocating.
  std::vector<Drawable> drawables;
  std::vector<Light*> lights;
  std::vector<ProjectorState> projectors;
  std::vector<float> batchData;
  std::vector<ParticleSystem::Particle> particles;
  std::vector<glm::vec3> points;
  // View depth with a pointer into `drawables`, which therefore must not grow or be reordered
  // while a camera draws.
  std::vector<std::pair<float, const Drawable*>> order;

  bool Init(std::string& error);
  void Release();
  void Gather();
  void AddRenderer(Renderer* r);
  void DrawCamera(Camera& camera);
  void FillBatches(glm::vec3 eye, glm::vec3 right, glm::vec3 up, int mask);
  void DrawItem(const Drawable& d, const RenderTexture* target, bool flat);
};

// A failure can leave some GL objects made; SceneRenderer::Init then calls Release, which copes
// with a partly built state.
bool SceneRenderer::Impl::Init(std::string& error) {
  program = gl::BuildProgram(scene::SCENE_VERTEX_SHADER, scene::SCENE_FRAGMENT_SHADER, error);
  if (!program) return false;
  if (!meshes.Build()) {
    error = "scene renderer: no vertex buffer for the shapes";
    return false;
  }
  {
    gl::ForeignAllocations foreign;
    glGenVertexArrays(1, &batchVao);
    glGenBuffers(1, &batchVbo);
    glBindVertexArray(batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo);
    // Room for 256 quads to start with: 6 * 9 * 256 = 13824 floats. FillBatches enlarges it when a
    // camera needs more.
    batchCapacity = 6 * scene::BATCH_FLOATS * 256;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batchCapacity * sizeof(float)), nullptr, GL_DYNAMIC_DRAW);
    const GLsizei stride = scene::BATCH_FLOATS * sizeof(float);
    // Position and uv use the same locations, 0 and 2, as in the shape buffer, so one program
    // reads both. Normal (1) and cap (3) stay disabled here, and colour gets location 4 of its
    // own.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
    glBindVertexArray(0);
  }
  auto at = [this](const char* name) { return glGetUniformLocation(program, name); };
  // Filled by position: the names must follow the order of the fields in `u`, or values go to the
  // wrong uniforms. A name the program does not use yields -1, which GL ignores when it is set.
  u = {at("uModel"),       at("uViewProj"),    at("uNormalMat"),  at("uSize"),       at("uCapsule"),
       at("uUvST"),        at("uMode"),        at("uColor"),      at("uTex"),        at("uAmbient"),
       at("uLightCount"),  at("uLightMask"),   at("uLightPos"),   at("uLightColor"), at("uProj0"),
       at("uProj1"),       at("uProjTex0"),    at("uProjTex1"),   at("uProjStrength"), at("uEye"),
       at("uFog"),         at("uFogColor")};
  // Sampler units are stored in the program, so setting them once is enough, but the program must
  // be in use while they are set.
  glUseProgram(program);
  glUniform1i(u.tex, MAIN_TEXTURE_UNIT);
  glUniform1i(u.projTex0, PROJECTOR_TEXTURE_UNIT);
  glUniform1i(u.projTex1, PROJECTOR_TEXTURE_UNIT + 1);
  glUseProgram(0);
  ready = gl::CheckErrors("SceneRenderer::Init");
  if (!ready) error = "scene renderer: GL errors while setting up";
  return ready;
}

void SceneRenderer::Impl::Release() {
  meshes.Release();
  if (batchVbo) glDeleteBuffers(1, &batchVbo);
  if (batchVao) glDeleteVertexArrays(1, &batchVao);
  if (program) glDeleteProgram(program);
  batchVbo = batchVao = program = 0;
  ready = false;
}

// Turns one renderer into a Drawable. Material values come first as defaults, then the switch
// overrides what its kind needs, and transparency is settled last because it depends on the final
// colour. Particle renderers with nothing to show return before anything is added.
void SceneRenderer::Impl::AddRenderer(Renderer* r) {
  Drawable d;
  d.renderer = r;
  GameObject* g = r->GetGameObject();
  Transform* t = r->GetTransform();
  // The mask keeps the shift within 0 to 31; layer 33 would count as layer 1.
  d.layerBit = 1 << (g->GetLayer() & 31);
  d.receiveShadows = r->receiveShadows;
  const Material* m = r->GetSharedMaterial();
  const Shader* shader = m ? m->GetShader() : nullptr;
  Color color = MainColor(m);
  d.texture = m ? m->GetMainTexture() : nullptr;
  if (m) {
    const glm::vec2 s = m->GetMainTextureScale(), o = m->GetMainTextureOffset();
    d.uvST = {s.x, s.y, o.x, o.y};
  }
  // No material or no shader means LIT. Sprites, particles, lines and trails replace this choice
  // below.
  d.mode = NameHas(shader, "Unlit") || NameHas(shader, "Particles") || NameHas(shader, "Lines") ? UNLIT : LIT;
  d.additive = NameHas(shader, "Additive");
  bool blended = (m && m->GetRenderQueue() >= TRANSPARENT_QUEUE) || d.additive;
  glm::mat4 world = t->GetLocalToWorldMatrix();
  d.center = t->GetPosition();

  switch (r->GetKind()) {
    case RendererKind::Mesh: {
      const auto* mr = static_cast<const MeshRenderer*>(r);
      d.shape = &meshes.Get(mr->shape);
      d.size = mr->size;
      glm::vec3 normalScale = d.size;
      if (d.shape->capsule) {
        // A size of (1, 3, 1) gives radius 0.5 and half length 1.5 - 0.5 = 1. When the height is
        // less than the width, the straight part is clamped to 0.
        const float radius = 0.5f * std::min(d.size.x, d.size.z);
        d.capsule = {radius, std::max(0.0f, 0.5f * d.size.y - radius)};
        // The caps stay round whatever the height, so their normals are scaled by the diameter;
        // the full height would tilt them as on a stretched ball.
        normalScale.y = 2.0f * radius;
      }
      // The size is left out because it goes to the shader as its own uniform; the normal matrix
      // has to include it.
      d.model = world;
      d.normalMat = NormalMatrix(world * glm::scale(glm::mat4(1.0f), normalScale));
      break;
    }
    case RendererKind::SkinnedMesh: {
      // Not skinned: the box it covers, around its root bone.
      const auto* sr = static_cast<const SkinnedMeshRenderer*>(r);
      const Transform* bone = sr->rootBone.Get();
      // Without a root bone the renderer's own transform stays in use.
      if (bone) world = bone->GetLocalToWorldMatrix();
      d.model = glm::translate(world, sr->localCenter);
      d.shape = &meshes.Get("box");
      d.size = sr->localSize;
      d.normalMat = NormalMatrix(d.model * glm::scale(glm::mat4(1.0f), d.size));
      // The last column is the origin moved by localCenter, which is the middle of the box in
      // world space and a better sorting point than the object's position.
      d.center = glm::vec3(d.model[3]);
      break;
    }
    case RendererKind::Sprite: {
      const auto* sp = static_cast<const SpriteRenderer*>(r);
      d.shape = &meshes.Quad();
      d.model = world;
      d.size = {sp->size, 1.0f};
      d.normalMat = NormalMatrix(world);
      color = Times(color, sp->color);
      // Negating the scale and adding 1 mirrors the picture: with scale 1 and offset 0, u = 0
      // becomes 1 and u = 1 becomes 0.
      if (sp->flipX) d.uvST.x = -d.uvST.x, d.uvST.z += 1.0f;
      if (sp->flipY) d.uvST.y = -d.uvST.y, d.uvST.w += 1.0f;
      d.mode = UNLIT;
      blended = true;
      break;
    }
    case RendererKind::Particle:
      if (static_cast<const ParticleSystemRenderer*>(r)->renderMode == ParticleSystemRenderMode::None) return;
      // FillBatches uses this component without testing for null and relies on this check.
      if (!g->GetComponent<ParticleSystem>()) return;
      d.batch = true;
      d.mode = PARTICLE;
      blended = true;
      break;
    case RendererKind::Line:
      d.batch = true;
      d.mode = UNLIT;
      break;
    case RendererKind::Trail:  // fades out towards its old end
      d.batch = true;
      d.mode = UNLIT;
      blended = true;
      break;
  }
  d.color = ToVec(color);
  // Uses the final colour, so a sprite's own alpha counts as well as the material's.
  d.transparent = blended || color.a < 1.0f;
  // A mirrored transform such as scale (-1, 1, 1) has a negative determinant and reverses the
  // triangles on screen; two mirrored axes cancel out. DrawItem swaps the front face to match.
  d.flipWinding = !d.batch && glm::determinant(glm::mat3(d.model)) < 0.0f;
  drawables.push_back(d);
}

// Rebuilds the frame's lists from the scene. It has to finish before the first camera draws, since
// the sorting lists point into `drawables`.
void SceneRenderer::Impl::Gather() {
  drawables.clear();
  lights.clear();
  projectors.clear();
  for (GameObject* g : GameObject::AllObjects(false)) {
    for (const auto& slot : g->ComponentSlots()) {
      Component* c = slot.get();
      if (!c || !c->GetEnabled()) continue;
      if (auto* r = dynamic_cast<Renderer*>(c)) {
        AddRenderer(r);
      } else if (auto* l = dynamic_cast<Light*>(c)) {
        // The first four enabled lights in object order are kept, whatever their distance or
        // brightness; the rest are ignored.
        if (static_cast<int>(lights.size()) < MAX_LIGHTS) lights.push_back(l);
      } else if (auto* p = dynamic_cast<Projector*>(c)) {
        const Material* m = p->GetMaterial();
        // A projector without a material is passed over without using up one of the slots.
        if (!m || static_cast<int>(projectors.size()) >= MAX_PROJECTORS) continue;
        ProjectorState s;
        s.matrix = ProjectorMatrix(*p);
        s.texture = ProjectedTexture(*m);
        // "_shadowfactor" is the share of the light a shadow leaves.
        const float left = m->HasProperty("_shadowfactor") ? std::clamp(m->GetFloat("_shadowfactor"), 0.0f, 1.0f) : 0.0f;
        // An alpha of 0.8 with a factor of 0.25 gives 0.8 * 0.75 = 0.6. Without the property
        // nothing is left, so the alpha counts in full.
        s.strength = MainColor(m).a * (1.0f - left);
        s.ignoreLayers = p->ignoreLayers;
        projectors.push_back(s);
      }
    }
  }
  // Render textures read this frame get their GL copies now: making one rebinds the
  // framebuffer, which must not happen while a camera draws.
  for (const Drawable& d : drawables)
    if (d.texture) GpuTextures::Sample(d.texture);
  for (const ProjectorState& p : projectors)
    if (p.texture) GpuTextures::Sample(p.texture);
}

// Rebuilds the vertices of every visible batch for one camera into a shared array, stores each
// one's range in its Drawable and uploads the array in one go. The camera's draws must follow
// before the next call, which overwrites both.
void SceneRenderer::Impl::FillBatches(glm::vec3 eye, glm::vec3 right, glm::vec3 up, int mask) {
  batchData.clear();
  for (Drawable& d : drawables) {
    // A batch skipped here keeps the range from an earlier camera; DrawCamera filters by the same
    // mask, so that stale range is not drawn.
    if (!d.batch || !(d.layerBit & mask)) continue;
    const std::size_t before = batchData.size();
    Renderer* r = d.renderer;
    const Color tint{d.color.r, d.color.g, d.color.b, d.color.a};
    switch (r->GetKind()) {
      case RendererKind::Particle: {
        const ParticleSystem* ps = r->GetGameObject()->GetComponent<ParticleSystem>();
        ps->GetParticles(particles);
        scene::AppendParticles(particles, Times(ps->main.startColor, tint), right, up, batchData);
        break;
      }
      case RendererKind::Line: {
        const auto* lr = static_cast<const LineRenderer*>(r);
        points = lr->GetPositions();
        // Repeating the first point adds the closing segment. With two points it would merely
        // retrace the line.
        if (lr->loop && points.size() > 2) points.push_back(points.front());
        if (!lr->useWorldSpace) {
          const glm::mat4 m = lr->GetTransform()->GetLocalToWorldMatrix();
          for (glm::vec3& p : points) p = glm::vec3(m * glm::vec4(p, 1.0f));
        }
        scene::AppendRibbon(points, lr->startWidth, lr->endWidth, Times(lr->startColor, tint),
                            Times(lr->endColor, tint), eye, batchData);
        break;
      }
      case RendererKind::Trail: {
        // Oldest point first; the start width is at the object.
        const auto* tr = static_cast<const TrailRenderer*>(r);
        points.clear();
        for (int i = 0; i < tr->GetPositionCount(); ++i) points.push_back(tr->GetPosition(i));
        // Keeps the tint's red, green and blue, so the tail turns clear without darkening.
        Color faded = tint;
        faded.a = 0.0f;
        scene::AppendRibbon(points, tr->endWidth, tr->startWidth, faded, tint, eye, batchData);
        break;
      }
      default:
        break;
    }
    // Floats become vertices: if two particles wrote 108 floats before this batch, it starts at
    // vertex 12.
    d.first = static_cast<GLint>(before / scene::BATCH_FLOATS);
    d.count = static_cast<GLsizei>((batchData.size() - before) / scene::BATCH_FLOATS);
    // `points` belongs to the current line or trail at this moment. For particles it would still
    // hold another renderer's points, so they keep the transform's position.
    if (d.count > 0 && r->GetKind() != RendererKind::Particle) {
      glm::vec3 sum(0.0f);
      for (const glm::vec3& p : points) sum += p;
      d.center = points.empty() ? d.center : sum / static_cast<float>(points.size());
    }
  }
  if (batchData.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, batchVbo);
  // Doubling makes reallocation rare: a need of 20000 floats takes 13824 to 27648. The buffer
  // keeps its name, so the vertex array stays valid, and the lost contents do not matter because
  // the whole array is written next.
  if (batchData.size() > batchCapacity) {
    while (batchCapacity < batchData.size()) batchCapacity *= 2;
    gl::ForeignAllocations foreign;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batchCapacity * sizeof(float)), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(batchData.size() * sizeof(float)), batchData.data());
}

// Sets the uniforms that differ per object and issues one draw call. The program, camera uniforms,
// depth and blend state must already be set by DrawCamera.
void SceneRenderer::Impl::DrawItem(const Drawable& d, const RenderTexture* target, bool flat) {
  glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(d.model));
  glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, glm::value_ptr(d.normalMat));
  glUniform3fv(u.size, 1, glm::value_ptr(d.size));
  glUniform2fv(u.capsule, 1, glm::value_ptr(d.capsule));
  glUniform4fv(u.uvST, 1, glm::value_ptr(d.uvST));
  glUniform1i(u.mode, flat ? FLAT : d.mode);
  const glm::vec4 black(0, 0, 0, 1);
  glUniform4fv(u.color, 1, glm::value_ptr(flat ? black : d.color));
  // Bit i stands for lights[i], the same index under which DrawCamera uploads the light.
  int lightMask = 0;
  for (std::size_t i = 0; i < lights.size(); ++i)
    if (lights[i]->cullingMask & d.layerBit) lightMask |= 1 << i;
  glUniform1i(u.lightMask, lightMask);
  // Zero switches a projector off for this object, so slots without a projector need no other
  // handling.
  glm::vec2 strength(0.0f);
  for (std::size_t i = 0; i < projectors.size(); ++i) {
    const ProjectorState& p = projectors[i];
    // A texture being drawn into cannot be read in the same pass.
    const bool drawnNow = target && p.texture == target;
    if (d.receiveShadows && !(p.ignoreLayers & d.layerBit) && !drawnNow) strength[i] = p.strength;
  }
  glUniform2fv(u.projStrength, 1, glm::value_ptr(strength));
  // An object textured with the current target is drawn with the white texture instead. When both
  // are null the result is null too, which also samples white.
  const Texture* tex = d.texture == target ? nullptr : d.texture;
  glActiveTexture(GL_TEXTURE0 + MAIN_TEXTURE_UNIT);
  glBindTexture(GL_TEXTURE_2D, GpuTextures::Sample(tex));
  if (d.batch) {
    glBindVertexArray(batchVao);
    // The winding of particle and ribbon quads is not matched to the view, so culling could remove
    // visible ones.
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, d.first, d.count);
  } else {
    glBindVertexArray(meshes.GetVertexArray());
    if (d.shape->closed) {
      glEnable(GL_CULL_FACE);
      glFrontFace(d.flipWinding ? GL_CW : GL_CCW);
    } else {
      glDisable(GL_CULL_FACE);
    }
    glDrawArrays(GL_TRIANGLES, d.shape->first, d.shape->count);
  }
  ++stats.drawCalls;
}

// Draws one camera in a fixed order: target and viewport, clear, shared uniforms, batches, then
// the sorted passes. Batches come before sorting because they supply the counts and centres that
// it uses.
void SceneRenderer::Impl::DrawCamera(Camera& camera) {
  RenderTexture* target = camera.GetTargetTexture();
  glBindFramebuffer(GL_FRAMEBUFFER, GpuTextures::Framebuffer(target));
  const Rect rect = camera.GetPixelRect();
  const int x = static_cast<int>(std::lround(rect.x)), y = static_cast<int>(std::lround(rect.y));
  const int w = static_cast<int>(std::lround(rect.width)), h = static_cast<int>(std::lround(rect.height));
  // Leaves before the scissor test is switched on, so an empty camera changes nothing but the
  // framebuffer binding and is not counted.
  if (w <= 0 || h <= 0) return;
  ++stats.cameras;
  glViewport(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  // glClear ignores the viewport but obeys the scissor box; without it a camera covering half the
  // screen would wipe the other half.
  glScissor(x, y, w, h);

  Color clear = camera.backgroundColor;
  GLbitfield bits = 0;
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
      // The sky is a single colour taken from the skybox material; without one the background
      // colour stands.
      if (const Material* sky = RenderSettings::GetSkybox())
        clear = sky->HasProperty("_Tint") ? sky->GetColor("_Tint") : sky->GetColor();
      bits = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
      break;
    case CameraClearFlags::SolidColor:
      bits = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
      break;
    case CameraClearFlags::Depth:
      bits = GL_DEPTH_BUFFER_BIT;
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  if (bits) {
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    // Depth clears obey the depth mask, and an earlier camera's blended pass may have left it off.
    glDepthMask(GL_TRUE);
    glClear(bits);
  }

  const glm::mat4 view = camera.GetWorldToCameraMatrix();
  const glm::mat4 viewProj = camera.GetProjectionMatrix() * view;
  Transform* ct = camera.GetTransform();
  const glm::quat rot = ct->GetRotation();
  const glm::vec3 eye = ct->GetPosition();
  // With a replacement shader set, shapes are drawn in opaque black by the same program and
  // batches are left out.
  const bool flat = camera.GetReplacementShader() != nullptr;
  const int mask = camera.cullingMask;

  glUseProgram(program);
  glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(u.eye, 1, glm::value_ptr(eye));
  const Color amb = RenderSettings::ambientLight;
  const float ai = RenderSettings::ambientIntensity;
  glUniform3f(u.ambient, amb.r * ai, amb.g * ai, amb.b * ai);
  glm::vec4 lightPos[MAX_LIGHTS]{}, lightColor[MAX_LIGHTS]{};
  for (std::size_t i = 0; i < lights.size(); ++i) {
    const Light& l = *lights[i];
    Transform* lt = l.GetTransform();
    // The w part tells the kinds apart: 0 marks a direction towards the light, hence the minus
    // sign, and 1 marks a position. The light's range travels in the colour's fourth part.
    lightPos[i] = l.type == LightType::Directional ? glm::vec4(-lt->GetForward(), 0.0f) : glm::vec4(lt->GetPosition(), 1.0f);
    lightColor[i] = {l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity, l.range};
  }
  glUniform1i(u.lightCount, static_cast<GLint>(lights.size()));
  glUniform4fv(u.lightPos, MAX_LIGHTS, glm::value_ptr(lightPos[0]));
  glUniform4fv(u.lightColor, MAX_LIGHTS, glm::value_ptr(lightColor[0]));
  // Both slots are set each time, so no matrix or texture from an earlier camera stays bound; an
  // empty slot gets the identity and white.
  for (int i = 0; i < MAX_PROJECTORS; ++i) {
    const bool has = i < static_cast<int>(projectors.size());
    glUniformMatrix4fv(i == 0 ? u.proj0 : u.proj1, 1, GL_FALSE,
                       glm::value_ptr(has ? projectors[i].matrix : glm::mat4(1.0f)));
    const Texture* tex = has && projectors[i].texture != target ? projectors[i].texture : nullptr;
    glActiveTexture(GL_TEXTURE0 + PROJECTOR_TEXTURE_UNIT + i);
    glBindTexture(GL_TEXTURE_2D, GpuTextures::Sample(tex));
  }
  // The first part is the on/off switch, followed by the start and end distances.
  glUniform3f(u.fog, RenderSettings::fog ? 1.0f : 0.0f, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance);
  const Color fc = RenderSettings::fogColor;
  glUniform3f(u.fogColor, fc.r, fc.g, fc.b);
  // The shape buffer has no colour attribute: it reads white.
  glVertexAttrib4f(4, 1.0f, 1.0f, 1.0f, 1.0f);

  if (!flat) FillBatches(eye, rot * glm::vec3(1, 0, 0), rot * glm::vec3(0, 1, 0), mask);

  // Opaque front to back (cheap rejection of hidden pixels), then blended back to front.
  auto depthOf = [&](const Drawable& d) { return (view * glm::vec4(d.center, 1.0f)).z; };
  for (int pass = 0; pass < 2; ++pass) {
    const bool blended = pass == 1;
    order.clear();
    for (const Drawable& d : drawables) {
      if (!(d.layerBit & mask)) continue;
      // Normally an object falls into exactly one pass. A flat camera draws all its shapes in the
      // first, see-through ones included, and leaves the second empty.
      if (flat ? (d.batch || blended) : (d.transparent != blended)) continue;
      if (d.batch && d.count == 0) continue;
      order.emplace_back(depthOf(d), &d);
    }
    if (order.empty()) continue;
    // View z grows away from the camera here. The stable sort keeps objects at equal depth in
    // gathering order, so they do not swap from frame to frame.
    std::stable_sort(order.begin(), order.end(), [blended](const auto& a, const auto& b) {
      return blended ? a.first > b.first : a.first < b.first;
    });
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Blended surfaces are tested against depth but do not write it, so they cannot hide one
    // another where they cross.
    glDepthMask(blended ? GL_FALSE : GL_TRUE);
    if (blended) glEnable(GL_BLEND);
    else glDisable(GL_BLEND);
    for (const auto& [depth, d] : order) {
      if (blended) {
        // Additive drawing adds colour times alpha and leaves the target's alpha as it was.
        // Ordinary blending builds alpha up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
        if (d->additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      }
      DrawItem(*d, target, flat);
    }
  }
  glDisable(GL_SCISSOR_TEST);
}

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}

SceneRenderer::~SceneRenderer() {
  // A failed Init has already released its objects, so this is needed only after a successful one;
  // the GL context must still be current.
  if (impl_->ready) impl_->Release();
}

bool SceneRenderer::Init(std::string& error) {
  // Calling Init again after a success does nothing, so no second set of GL objects is made.
  if (impl_->ready) return true;
  if (impl_->Init(error)) return true;
  impl_->Release();
  return false;
}

void SceneRenderer::Draw(int width, int height) {
  Impl& m = *impl_;
  // Reset before the readiness test, so a renderer that is not ready reports fresh statistics, not
  // those of an earlier frame.
  m.stats = Stats{};
  if (!m.ready) return;
  // The software rasterizer compiles shader variants for the state of each draw on first use
  // and keeps them for the process.
  gl::ForeignAllocations foreign;
  // The screen starts black, so cameras that clear nothing or only depth draw over black.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // The scissor test and the write masks also limit glClear, so they are reset before it.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  m.Gather();
  // Cameras drawing into textures go first, so what they draw is read this same frame; then
  // by depth, ties in the order they were enabled.
  std::vector<Camera*> cameras = Camera::GetAllCameras();
  // Having a target outweighs depth: a texture camera at depth 5 runs before a screen camera at
  // depth -1.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    const bool ta = a->GetTargetTexture() != nullptr, tb = b->GetTargetTexture() != nullptr;
    if (ta != tb) return ta;
    return a->depth < b->depth;
  });
  for (Camera* c : cameras) m.DrawCamera(*c);

  // Leave the state the UI renderer starts from.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Each camera set its own viewport, so the full window has to be restored.
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
  glUseProgram(0);
  glActiveTexture(GL_TEXTURE0);
  gl::CheckErrors("SceneRenderer::Draw");
}

// Counts from the latest Draw; the reference stays valid while the renderer lives, and the next
// Draw overwrites the values.
const SceneRenderer::Stats& SceneRenderer::GetStats() const { return impl_->stats; }

}  // namespace engine
