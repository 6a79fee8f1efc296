#include "engine/Window/UiRenderer.h"

namespace engine {

struct UiRenderer::Impl {
  Stats stats;
};

UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) {}
UiRenderer::~UiRenderer() = default;
bool UiRenderer::Init(const std::string&, std::string&) { return true; }
void UiRenderer::Draw(int, int) {}
const UiRenderer::Stats& UiRenderer::GetStats() const { return impl_->stats; }

}  // namespace engine
