#include "engine/Window/SceneRenderer.h"

namespace engine {

struct SceneRenderer::Impl {
  Stats stats;
};

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}
SceneRenderer::~SceneRenderer() = default;
bool SceneRenderer::Init(std::string&) { return true; }
void SceneRenderer::Draw(int, int) {}
const SceneRenderer::Stats& SceneRenderer::GetStats() const { return impl_->stats; }

}  // namespace engine
