#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {
bool SameColor(const engine::Color& a, const engine::Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
}  // namespace

// Each widget shortcut on a real UI component in the frame loop: one frame short of the
// duration it is still on its way, at the duration it holds its end value exactly, and the
// fade of a graphic changes the alpha only.
TEST(TweenWidgets, EachShortcutEndsExactlyOnItsValueAtTheDuration) {
  struct Row {
    std::string name;
    // Starts the tween on a fresh object and returns whether its end value is reached.
    std::function<std::function<bool()>(GameObject*)> start;
  };
  const engine::Color from{0.2f, 0.4f, 0.6f, 1.0f};
  const engine::Color to{1.0f, 0.5f, 0.25f, 0.75f};
  const Row rows[] = {
      {"anchored move",
       [](GameObject* go) {
         auto* rt = go->AddComponent<RectTransform>();
         rt->SetAnchoredPosition({10, 20});
         Tween::AnchoredMove(rt, {-300.5f, 125.25f}, 0.5f);
         return std::function<bool()>(
             [rt] { return rt->GetAnchoredPosition() == glm::vec2(-300.5f, 125.25f); });
       }},
      {"colour of an image",
       [&](GameObject* go) {
         auto* image = go->AddComponent<Image>();
         image->color = from;
         Tween::Color(image, to, 0.5f);
         return std::function<bool()>([image, to] { return SameColor(image->color, to); });
       }},
      {"fade of a text",
       [&](GameObject* go) {
         auto* text = go->AddComponent<Text>();
         text->color = from;
         Tween::Fade(text, 0.1f, 0.5f);
         return std::function<bool()>([text, from] {
           return SameColor(text->color, engine::Color{from.r, from.g, from.b, 0.1f});
         });
       }},
      {"fade of a canvas group",
       [](GameObject* go) {
         auto* group = go->AddComponent<CanvasGroup>();
         Tween::FadeGroup(group, 0.3f, 0.5f);
         return std::function<bool()>([group] { return group->GetAlpha() == 0.3f; });
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::TestWorld world;
    GameObject* go = world.Create("widget");
    std::function<bool()> atEnd = r.start(go);
    world.Step(29);
    EXPECT_FALSE(atEnd());
    world.Step(1);  // 0.5 s at 60 frames a second
    EXPECT_TRUE(atEnd());
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
  }
}
