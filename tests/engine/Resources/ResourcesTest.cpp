/*
 * Writes text files and JSON templates into a content world, loads them by path and type, and
 * judges the loader by the object returned and the lines logged. A loaded asset stays the same
 * object until it is unloaded, and asynchronous loads are stepped frame by frame to their end. The
 * last test runs two worlds in turn to show that the cache ends with the run that filled it.
 */
#include <gtest/gtest.h>

#include "ContentWorld.h"
#include "TestComponents.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Resources.h"
#include "engine/Resources/TextAsset.h"

using engine::GameObject;
using engine::Resources;
using engine::TextAsset;

namespace {

TEST(Resources, LoadsByTypeAndReportsMissingOtherTypeAndEscapingPaths) {
  testing_content::ContentWorld world;
  world.Write("resources/Texts/Hello.txt", "hello");
  world.Write("resources/Prefabs/Box.json", R"({"components": [{"type": "Test::Probe"}]})");
  world.Start();

  auto* text = Resources::Load<TextAsset>("Texts/Hello");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->GetText(), "hello");
  EXPECT_EQ(text->GetName(), "Hello");
  EXPECT_EQ(Resources::Load<TextAsset>("Texts/Hello"), text);  // cached
  EXPECT_EQ(Resources::GetAssetPath(text), "Texts/Hello");
  auto* box = Resources::Load<GameObject>("Prefabs/Box");
  ASSERT_TRUE(box);
  // Asking for a component type at a template's path gives the component on the cached template
  // itself, not on a copy.
  EXPECT_EQ(Resources::Load<testing_content::Probe>("Prefabs/Box"),
            box->GetComponent<testing_content::Probe>());
  EXPECT_TRUE(world.Log().empty());

  struct Case {
    const char* path;
    bool asText;
    engine::LogType type;
    const char* expect;
  };
  // A well-formed path that holds nothing of the wanted type gives a warning; a path refused for
  // its form gives an error. Prefabs/Box and Texts/Hello loaded above, so here only the requested
  // type is wrong.
  const Case cases[] = {
      {"Texts/Nope", true, engine::LogType::Warning, "no TextAsset at \"Texts/Nope\""},
      {"Prefabs/Box", true, engine::LogType::Warning, "\"Prefabs/Box\" is a template, not a TextAsset"},
      {"Texts/Hello", false, engine::LogType::Warning, "\"Texts/Hello\" is a TextAsset, not a template"},
      {"../settings", false, engine::LogType::Error, "refused path \"../settings\""},
      {"Texts\\Hello", true, engine::LogType::Error, "backslash"},
  };
  for (const auto& c : cases) {
    world.ClearLog();
    engine::Object* got = c.asText ? static_cast<engine::Object*>(Resources::Load<TextAsset>(c.path))
                                   : static_cast<engine::Object*>(Resources::Load<GameObject>(c.path));
    EXPECT_EQ(got, nullptr) << c.path;
    const auto log = world.Log();
    ASSERT_EQ(log.size(), 1u) << c.path;
    EXPECT_EQ(log[0].type, c.type) << c.path;
    EXPECT_NE(log[0].message.find(c.expect), std::string::npos) << log[0].message;
  }

  // Unloading: handles read null; an asset with a live handle survives UnloadUnusedAssets.
  engine::Ref<TextAsset> held(text);
  // Only the text has a Ref, so the box is the one asset freed, and the raw box pointer must not
  // be used after this.
  EXPECT_EQ(Resources::UnloadUnusedAssets(), 1);  // the box template had no handle
  EXPECT_TRUE(held);
  Resources::UnloadAsset(text);
  EXPECT_FALSE(held);
}

TEST(Resources, LoadAsyncCompletesAFixedNumberOfFramesLater) {
  testing_content::ContentWorld world;
  world.Write("resources/Texts/Hello.txt", "hello");
  world.Start();
  auto request = Resources::LoadAsync<TextAsset>("Texts/Hello");
  auto missing = Resources::LoadAsync<TextAsset>("Texts/Missing");
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(request->GetAsset(), nullptr);
  // Tested before each step, so a load that finishes even one frame early fails here, and one that
  // finishes late fails after the loop.
  for (int i = 0; i < Resources::kAsyncFrames; ++i) {
    EXPECT_FALSE(request->IsDone());
    world.Step();
  }
  EXPECT_TRUE(request->IsDone());
  ASSERT_TRUE(request->GetAsset<TextAsset>());
  EXPECT_EQ(request->GetAsset<TextAsset>()->GetText(), "hello");
  // A missing asset does not leave its request pending: it finishes with null and a single
  // warning.
  EXPECT_TRUE(missing->IsDone());
  EXPECT_EQ(missing->GetAsset(), nullptr);
  EXPECT_EQ(world.Warnings().size(), 1u);
}

}  // namespace

namespace {

// Loads a text asset while it is being destroyed, as a dying object might at shutdown.
class LateLoader : public engine::Component {
 public:
  void OnDestroy() override { Resources::Load<TextAsset>("Texts/Hello"); }
};

}  // namespace

BOLTMERE_REGISTER_COMPONENT(LateLoader, "Test::LateLoader")

namespace {

// Both runs use the same path with different text, so an entry left by the first run, or put back
// by the late loader during shutdown, would read "first" at the end.
TEST(Resources, NothingCachedInOneApplicationRunReachesTheNext) {
  {
    testing_content::ContentWorld first;
    first.Write("resources/Texts/Hello.txt", "first");
    first.Start();
    ASSERT_EQ(Resources::Load<TextAsset>("Texts/Hello")->GetText(), "first");
    GameObject::Create("Late")->AddComponent<LateLoader>();
  }  // shutdown: the late loader loads again while dying
  testing_content::ContentWorld second;
  second.Write("resources/Texts/Hello.txt", "second");
  second.Start();
  auto* text = Resources::Load<TextAsset>("Texts/Hello");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->GetText(), "second");
}

}  // namespace
