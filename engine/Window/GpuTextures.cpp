/*
 * Turns the engine's textures into GL names, made on first use and kept until Clear. Sample and
 * SpriteSheet give something to draw with, Framebuffer something to draw into; TargetFor serves
 * both, so a render texture is sampled from the same GL texture it was drawn to. A texture without
 * pixels falls back to the shared White one. Callers need the GL context current, and GlContext's
 * destructor calls Clear before that context goes.
 */
#include "engine/Window/GpuTextures.h"

#include "engine/Core/Log.h"
#include "engine/Render/RenderTexture.h"
#include "engine/Resources/Resources.h"

namespace engine {

GLuint GpuTextures::White() {
  if (!white_) {
    const unsigned char px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // The default minifying filter wants mipmaps; with only level 0 present the texture would be
    // incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return white_;
}

GpuTextures::Target& GpuTextures::TargetFor(const RenderTexture* rt) {
  Target& t = targets_[rt->GetInstanceID()];
  // Sizes below 1 count as 1, because a framebuffer with a zero-sized attachment is incomplete. A
  // framebuffer name of 0 marks an entry that operator[] has just made.
  const int w = rt->width > 0 ? rt->width : 1, h = rt->height > 0 ? rt->height : 1;
  if (t.framebuffer && t.width == w && t.height == h) return t;
  gl::ForeignAllocations foreign;
  if (t.framebuffer) {
    glDeleteFramebuffers(1, &t.framebuffer);
    glDeleteTextures(1, &t.color);
    if (t.depthStencil) glDeleteRenderbuffers(1, &t.depthStencil);
    // Drops the old names too, so a rebuild without depth does not keep a deleted renderbuffer's
    // name.
    t = Target{};
  }
  t.width = w;
  t.height = h;
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &t.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  if (rt->depth > 0) {
    glGenRenderbuffers(1, &t.depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depthStencil);
  }
  // Leaves the window's framebuffer bound after a build, so a caller has to bind its own target
  // after this call, not before.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  gl::CheckErrors("GpuTextures::TargetFor");
  return t;
}

GLuint GpuTextures::Upload(const Texture& t) {
  gl::ForeignAllocations foreign;
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows are tightly packed: under an alignment of 8, a row of 3 pixels (12 bytes) would be read
  // as 16.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  const bool point = t.filterMode == FilterMode::Point;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
  const GLint wrap = t.wrapMode == TextureWrapMode::Repeat   ? GL_REPEAT
                     : t.wrapMode == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                             : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  gl::CheckErrors("GpuTextures::Upload");
  return id;
}

GLuint GpuTextures::Sample(const Texture* t) {
  if (const auto* rt = dynamic_cast<const RenderTexture*>(t)) return TargetFor(rt).color;
  // Upload reads width x height x 4 bytes, so only an exact fit goes through: 16 x 16 needs 1024.
  if (t && !t->pixels.empty() && t->pixels.size() == static_cast<std::size_t>(t->width) * t->height * 4) {
    GLuint& id = pictures_[t->GetInstanceID()];
    // Uploaded once per instance ID; pixels changed later do not reach GL until Clear has dropped
    // the entry.
    if (!id) id = Upload(*t);
    return id;
  }
  return White();
}

const GpuTextures::Sheet& GpuTextures::SpriteSheet(const std::string& name) {
  if (auto it = sheets_.find(name); it != sheets_.end()) return it->second;
  Sheet sheet;
  sheet.texture = White();
  std::string error;
  auto* tex = name.empty() ? nullptr
                           : dynamic_cast<Texture*>(Resources::LoadQuiet("Textures/" + name, typeid(Texture), error));
  if (tex && !tex->pixels.empty()) {
    sheet.texture = Upload(*tex);
    sheet.width = tex->width;
    sheet.height = tex->height;
    Resources::UnloadAsset(tex);  // the GL copy is all the drawing needs
  } else if (!name.empty()) {
    Log::Warning("window: the sprite sheet \"" + name + "\" has no picture (" +
                 (error.empty() ? std::string("no pixels") : error) + "); its sprites draw plain");
  }
  // Failures are cached as well, with the white texture, so a missing sheet is looked up and
  // warned about once until Clear.
  return sheets_.emplace(name, sheet).first->second;
}

GLuint GpuTextures::Framebuffer(const RenderTexture* rt) { return rt ? TargetFor(rt).framebuffer : 0; }

void GpuTextures::Clear() {
  for (auto& [id, t] : targets_) {
    glDeleteFramebuffers(1, &t.framebuffer);
    glDeleteTextures(1, &t.color);
    if (t.depthStencil) glDeleteRenderbuffers(1, &t.depthStencil);
  }
  targets_.clear();
  for (auto& [id, tex] : pictures_) glDeleteTextures(1, &tex);
  pictures_.clear();
  // Sheets without a picture share white_, which is deleted on its own below; the comparison needs
  // white_ still set, so this loop comes before the reset.
  for (auto& [name, sheet] : sheets_)
    if (sheet.texture != white_) glDeleteTextures(1, &sheet.texture);
  sheets_.clear();
  if (white_) glDeleteTextures(1, &white_);
  white_ = 0;
}

}  // namespace engine
