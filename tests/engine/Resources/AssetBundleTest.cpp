/*
 * Checks opening, loading from and unloading asset bundles, which are zip archives in the
 * persistent data folder. Most tests start a world, write an archive with a helper and open it by
 * its name without the extension, then compare the returned objects and the captured log. The
 * asynchronous tests step the world by hand, because requests advance only with its frames. The
 * later tests feed in damaged, escaping, deeply nested or falsely sized data and expect null with
 * a single error.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "ContentWorld.h"
#include "TestComponents.h"
#include "engine/App/Application.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Resources/AssetBundle.h"
#include "engine/Resources/Resources.h"
#include "engine/Resources/TextAsset.h"
#include "engine/Core/Scene.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Util/Zip.h"
#include "support/LogCapture.h"
#include "support/ShippedContent.h"
#include "support/TestWorld.h"
#include "support/ZipFixture.h"
#include "game/targets/ShippedSettings.h"

namespace fs = std::filesystem;
using engine::AssetBundle;
using engine::GameObject;

namespace {

fs::path DataPath() { return fs::path(engine::Application::GetPersistentDataPath()); }

// Writes a bundle file <data>/<name>.ab holding (entry name, text) pairs.
void WriteBundle(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) {
  std::vector<engine::util::Zip::Entry> entries;
  for (const auto& [entry, text] : files) entries.push_back({entry, engine::util::ToBytes(text)});
  const fs::path file = DataPath() / (name + ".ab");
  fs::create_directories(file.parent_path());
  // A fatal assertion leaves only this helper; the calling test runs on and meets the absent
  // bundle at its own open.
  ASSERT_TRUE(engine::util::Zip::Write(file.string(), entries));
}

// The entries are chosen to show where a lookup ends. Parts/Inner is here with weight 1 and in the
// content root with weight 2, while Parts/Shared, which Field's probe refers to, is in the content
// root alone. The scene nests the Field template under GoField.
const std::vector<std::pair<std::string, std::string>> kFieldBundle = {
    {"resources/Fields/Field.json",
     R"({"components": [{"type": "Test::Probe", "fields": {"speed": 3, "prefab": {"asset": "Parts/Shared"}}}],
         "children": [{"template": "Parts/Inner"}]})"},
    {"resources/Parts/Inner.json", R"({"components": [{"type": "Test::Marker", "fields": {"weight": 1}}]})"},
    {"resources/Texts/Note.txt", "hi"},
    {"scenes/Bake_Field.json",
     R"({"name": "Bake_Field", "objects": [{"name": "GoField", "children": [{"template": "Fields/Field"}]}]})"},
};

// Writes the content root's side of the lookup tests before the world starts. Its Parts/Inner
// shares a path with the bundle's entry but has another weight, so a wrong lookup shows up as a
// wrong number.
void StartWithContentTemplates(testing_content::ContentWorld& world) {
  world.Write("resources/Parts/Shared.json", R"({"components": [{"type": "Test::Marker"}]})");
  world.Write("resources/Parts/Inner.json",
              R"({"components": [{"type": "Test::Marker", "fields": {"weight": 2}}]})");
  world.Start();
}

TEST(AssetBundle, LoadsAssetsByNameAndTypeLookingInTheBundleBeforeTheContentRoot) {
  testing_content::ContentWorld world;
  StartWithContentTemplates(world);
  WriteBundle("BG/Field@Field", kFieldBundle);

  AssetBundle* bundle = AssetBundle::LoadFromFile("BG/Field@Field");
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->GetName(), "BG/Field@Field");
  // The scene is listed by its full entry path, unlike assets, which can be asked for by their
  // short name.
  EXPECT_EQ(bundle->GetAllScenePaths(), (std::vector<std::string>{"scenes/Bake_Field.json"}));

  auto* field = bundle->LoadAsset<GameObject>("Field");
  ASSERT_TRUE(field);
  EXPECT_EQ(bundle->LoadAsset<GameObject>("fields/FIELD"), field);  // whole path, case ignored
  EXPECT_EQ(bundle->LoadAsset<testing_content::Probe>("Field"),
            field->GetComponent<testing_content::Probe>());
  // A nested template comes from the bundle, an asset the bundle lacks from the content root;
  // the content root's own template of that path stays its own.
  ASSERT_EQ(field->GetTransform()->GetChildCount(), 1);
  // Gives -1 for a null object, a weight no template here has, so a failed load shows as a
  // mismatch instead of a null dereference.
  auto weight = [](GameObject* go) {
    return go ? go->GetComponent<testing_content::Marker>()->weight : -1.0f;
  };
  EXPECT_EQ(weight(field->GetTransform()->GetChild(0)->GetGameObject()), 1.0f);
  EXPECT_EQ(field->GetComponent<testing_content::Probe>()->prefab.Get(),
            engine::Resources::Load<GameObject>("Parts/Shared"));
  EXPECT_EQ(weight(engine::Resources::Load<GameObject>("Parts/Inner")), 2.0f);
  ASSERT_TRUE(bundle->LoadAsset<engine::TextAsset>("Note"));
  EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("Note")->GetText(), "hi");

  // The two templates are Field and Inner and the text is Note, three objects in all; the scene
  // entry is not counted as an asset.
  EXPECT_EQ(bundle->LoadAllAssets<GameObject>().size(), 2u);
  EXPECT_EQ(bundle->LoadAllAssets<engine::TextAsset>().size(), 1u);
  EXPECT_EQ(bundle->LoadAllAssets<engine::Object>().size(), 3u);
  // Falling back to the content root for Parts/Shared is normal and must not leave even a warning.
  EXPECT_TRUE(world.Log().empty());

  // One refused load: the name asked for, whether it is asked for as text or as a template, and
  // the severity and a piece of the message expected in the log.
  struct Case {
    const char* name;
    bool asText;
    engine::LogType type;
    const char* expect;
  };
  const Case cases[] = {
      {"Nope", false, engine::LogType::Warning, "no asset named \"Nope\""},
      {"Field", true, engine::LogType::Warning, "is a template, not a TextAsset"},
      {"../Parts/Inner", false, engine::LogType::Error, "refused asset name \"../Parts/Inner\""},
      {"/Parts/Inner", false, engine::LogType::Error, "absolute"},
  };
  for (const auto& c : cases) {
    world.ClearLog();
    // The asset type is a template argument fixed at compile time, so the flag picks between two
    // calls, and both results are cast to the common base to share one variable.
    engine::Object* got = c.asText
                              ? static_cast<engine::Object*>(bundle->LoadAsset<engine::TextAsset>(c.name))
                              : static_cast<engine::Object*>(bundle->LoadAsset<GameObject>(c.name));
    EXPECT_EQ(got, nullptr) << c.name;
    const auto log = world.Log();
    ASSERT_EQ(log.size(), 1u) << c.name;
    EXPECT_EQ(log[0].type, c.type) << c.name;
    EXPECT_NE(log[0].message.find(c.expect), std::string::npos) << log[0].message;
    // Every message also names the bundle file, whichever reason it gives.
    EXPECT_NE(log[0].message.find("BG/Field@Field.ab"), std::string::npos) << log[0].message;
  }
}

TEST(AssetBundle, ScenesOfAnOpenBundleLoadByNameAndUnloadKeepsOrDestroysItsAssets) {
  testing_content::ContentWorld world;
  StartWithContentTemplates(world);
  WriteBundle("BG/Field@Field", kFieldBundle);
  // Checked before the open as well, so that the same check afterwards proves the scene name came
  // from the bundle.
  EXPECT_FALSE(engine::SceneManager::SceneExists("Bake_Field"));

  AssetBundle* bundle = AssetBundle::LoadFromFile("BG/Field@Field");
  ASSERT_TRUE(bundle);
  EXPECT_TRUE(engine::SceneManager::SceneExists("Bake_Field"));
  engine::Scene* scene = engine::SceneManager::LoadScene("Bake_Field");
  ASSERT_TRUE(scene);
  GameObject* goField = GameObject::Find("GoField");
  ASSERT_TRUE(goField);
  ASSERT_EQ(goField->GetTransform()->GetChildCount(), 1);
  // GoField is the scene's own object; its single child is the instance of the bundle's Field
  // template, which carries the probe with speed 3.
  auto* probe = goField->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<testing_content::Probe>();
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->speed, 3);

  // Unloaded without its objects: what was loaded stays alive, the scene too.
  engine::Ref<GameObject> kept(bundle->LoadAsset<GameObject>("Field"));
  // This handle must read null as soon as Unload returns, although the bundle's memory is freed
  // only at the next step.
  engine::Ref<AssetBundle> handle(bundle);
  bundle->Unload(false);
  EXPECT_FALSE(handle);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(engine::SceneManager::SceneExists("Bake_Field"));
  EXPECT_TRUE(GameObject::Find("GoField"));
  world.Step();  // the unloaded bundle is freed here
  EXPECT_TRUE(kept);

  // Unloaded with them: handles read null; instances in the scene are untouched.
  AssetBundle* again = AssetBundle::LoadFromFile("BG/Field@Field");
  ASSERT_TRUE(again);
  engine::Ref<GameObject> lost(again->LoadAsset<GameObject>("Field"));
  ASSERT_TRUE(lost);
  EXPECT_NE(lost.Get(), kept.Get());  // a second open is its own bundle
  again->Unload(true);
  EXPECT_FALSE(lost);
  EXPECT_TRUE(kept);
  // The pointer taken before both unloads is compared with a fresh lookup, which shows that the
  // scene instance still has the very same component.
  EXPECT_TRUE(probe ==
              goField->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<testing_content::Probe>());
  world.Step();
  EXPECT_TRUE(world.Errors().empty());
}

TEST(AssetBundle, AsyncOpenAndLoadsCompleteAFixedNumberOfFramesLater) {
  testing_content::ContentWorld world;
  StartWithContentTemplates(world);
  WriteBundle("BG/Field@Field", kFieldBundle);

  auto open = AssetBundle::LoadFromFileAsync("BG/Field@Field");
  auto missing = AssetBundle::LoadFromFileAsync("BG/Missing");
  // Both requests must stay open through the whole wait: the check runs before each step, so
  // finishing one frame early fails here and one frame late fails just after the loop.
  for (int i = 0; i < engine::Resources::kAsyncFrames; ++i) {
    EXPECT_FALSE(open->IsDone());
    world.Step();
  }
  ASSERT_TRUE(open->IsDone());
  AssetBundle* bundle = open->GetAssetBundle();
  ASSERT_TRUE(bundle);
  EXPECT_TRUE(missing->IsDone());
  EXPECT_EQ(missing->GetAssetBundle(), nullptr);
  // The only error comes from the missing file; the good bundle opened beside it adds none.
  ASSERT_EQ(world.Errors().size(), 1u);
  EXPECT_NE(world.Errors()[0].find("BG/Missing.ab"), std::string::npos) << world.Errors()[0];

  auto one = bundle->LoadAssetAsync<GameObject>("Field");
  auto all = bundle->LoadAllAssetsAsync<GameObject>();
  // Nobody asks this request for its asset, yet it has to finish along with the others.
  auto dropped = bundle->LoadAssetAsync<engine::TextAsset>("Note");
  EXPECT_FALSE(one->IsDone());
  EXPECT_EQ(one->GetAsset(), nullptr);
  world.Step(engine::Resources::kAsyncFrames);
  ASSERT_TRUE(one->IsDone());
  // The request hands out the same object as the synchronous call, not a second copy of the
  // template.
  EXPECT_EQ(one->GetAsset<GameObject>(), bundle->LoadAsset<GameObject>("Field"));
  EXPECT_EQ(all->GetAllAssets().size(), 2u);
  EXPECT_TRUE(dropped->IsDone());

  // A load still waiting when its bundle is unloaded ends with nothing.
  auto late = bundle->LoadAssetAsync<GameObject>("Field");
  // The unload comes before any step, so the request is still pending and its bundle is gone when
  // its frames run out.
  bundle->Unload(true);
  world.Step(engine::Resources::kAsyncFrames);
  EXPECT_TRUE(late->IsDone());
  EXPECT_EQ(late->GetAsset(), nullptr);
}

// A bundle of several read steps opens over frames, and a load of all its assets over
// several load steps; progress rises below 1 until each is done, and both end as the
// synchronous calls do.
TEST(AssetBundle, LargeBundleOpensAndLoadsOverFramesWithRisingProgress) {
  testing_content::ContentWorld world;
  world.Start();
  // Three more than two full load steps, so loading everything needs at least a third step. Each
  // entry's size is the rounded-down share of three read steps plus one byte, which makes the sum
  // exceed three read steps whatever the division drops.
  const int count = static_cast<int>(2 * AssetBundle::kAsyncLoadStep + 3);
  auto entries = testsupport::IncompressibleEntries("resources/Blobs/B", ".bytes", count,
                                                    3 * AssetBundle::kAsyncReadStep / count + 1);
  entries.push_back({"scenes/Big.json", engine::util::ToBytes(R"({"name": "Big", "objects": []})")});
  ASSERT_TRUE(engine::util::Zip::Write((DataPath() / "Big.ab").string(), entries));
  // Confirms that the data did not shrink in the archive; a smaller file could open in fewer steps
  // than the test counts on.
  ASSERT_GT(fs::file_size(DataPath() / "Big.ab"), 3 * AssetBundle::kAsyncReadStep);

  // Steps the world until the operation is done; the progress seen before each step.
  auto progressUntilDone = [&](const engine::AsyncOperation& op) {
    std::vector<float> seen;
    // The limit of 20 steps turns an operation that never finishes into a failed check instead of
    // an endless loop.
    for (int i = 0; i < 20 && !op.IsDone(); ++i) {
      seen.push_back(op.GetProgress());
      world.Step();
    }
    EXPECT_TRUE(op.IsDone());
    EXPECT_EQ(op.GetProgress(), 1.0f);
    return seen;
  };
  // The list holds one value per step taken, so its length is the number of frames the operation
  // needed. The length check leaves the lambda on failure, which keeps front() from being called
  // on an empty list.
  auto expectRising = [](const std::vector<float>& seen, std::size_t atLeast) {
    ASSERT_GE(seen.size(), atLeast);
    EXPECT_EQ(seen.front(), 0.0f);
    for (std::size_t i = 1; i < seen.size(); ++i) {
      EXPECT_GT(seen[i], seen[i - 1]) << i;
      EXPECT_LT(seen[i], 1.0f) << i;
    }
  };

  auto open = AssetBundle::LoadFromFileAsync("Big");
  // A file larger than three read steps cannot be read in fewer than four.
  expectRising(progressUntilDone(*open), 4);
  AssetBundle* bundle = open->GetAssetBundle();
  ASSERT_TRUE(bundle);
  // Opens the same file a second time while the first bundle is still open, to have a synchronous
  // result to compare with.
  AssetBundle* sync = AssetBundle::LoadFromFile("Big");
  ASSERT_TRUE(sync);
  EXPECT_EQ(bundle->GetName(), sync->GetName());
  EXPECT_EQ(bundle->GetAllAssetNames(), sync->GetAllAssetNames());
  EXPECT_EQ(bundle->GetAllScenePaths(), sync->GetAllScenePaths());

  auto all = bundle->LoadAllAssetsAsync<engine::TextAsset>();
  expectRising(progressUntilDone(*all), 3);
  const auto expected = sync->LoadAllAssets<engine::TextAsset>();
  const auto got = all->GetAllAssets();
  ASSERT_EQ(got.size(), expected.size());
  ASSERT_EQ(got.size(), static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_EQ(dynamic_cast<engine::TextAsset*>(got[i])->GetText(), expected[i]->GetText()) << i;

  // A load of all assets whose bundle is unloaded between its steps ends with nothing.
  auto cut = bundle->LoadAllAssetsAsync<engine::TextAsset>();
  // One step takes the load part of the way. After the unload the next step must end it with an
  // empty list, not with the assets already loaded, and without an error.
  world.Step();
  ASSERT_FALSE(cut->IsDone());
  bundle->Unload(true);
  world.Step();
  EXPECT_TRUE(cut->IsDone());
  EXPECT_TRUE(cut->GetAllAssets().empty());
  EXPECT_TRUE(world.Errors().empty());
}

TEST(AssetBundle, MissingDamagedOrEscapingBundlesGiveNullAndOneErrorNamingTheFile) {
  testing_content::ContentWorld world;
  world.Start();
  WriteBundle("Good", kFieldBundle);
  std::ifstream in(DataPath() / "Good.ab", std::ios::binary);
  // The extra parentheses around the first iterator keep the line from being parsed as a function
  // declaration.
  std::string zip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The stream is a temporary that closes at the end of the statement, so the file is complete on
  // disk before a bundle is opened from it. Binary mode keeps the bytes as given.
  auto writeRaw = [](const std::string& name, const std::string& bytes) {
    std::ofstream(DataPath() / name, std::ios::binary) << bytes;
  };
  // A zip archive keeps its directory at the end, so the first half has lost the list of its
  // entries.
  writeRaw("Truncated.ab", zip.substr(0, zip.size() / 2));
  writeRaw("Garbage.ab", "not a zip at all");
  std::string flipped = zip;
  // XOR with a nonzero mask changes the byte whatever its value was, and the length of the archive
  // stays the same.
  flipped[flipped.size() / 3] = static_cast<char>(flipped[flipped.size() / 3] ^ 0x5a);
  writeRaw("Flipped.ab", flipped);
  // An archive with an escaping entry, made with libzip's tool past our writer's check.
  const fs::path payload = DataPath() / "payload.txt";
  std::ofstream(payload) << "x";
  // The archive also gets an ordinary entry, resources/a.txt, so ../x is the one entry that gives
  // a reason to refuse it.
  const std::string cmd = "ziptool -n '" + (DataPath() / "Escaping.ab").string() +
                          "' add_file resources/a.txt '" + payload.string() + "' 0 0 add_file ../x '" +
                          payload.string() + "' 0 0 > /dev/null 2>&1";
  // Stops if the tool fails: an archive that was never made would also give null and one error,
  // and the loop below would pass for the wrong reason.
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  // The first name has no file, the next four have a bad one, and the last two point outside the
  // data folder. All must end alike, with null and one error holding the name as it was asked for.
  for (const char* name :
       {"Missing", "Truncated", "Garbage", "Flipped", "Escaping", "../outside", "/etc/x"}) {
    world.ClearLog();
    EXPECT_EQ(AssetBundle::LoadFromFile(name), nullptr) << name;
    const auto errors = world.Errors();
    ASSERT_EQ(errors.size(), 1u) << name;
    EXPECT_NE(errors[0].find(name), std::string::npos) << errors[0];
    // Counts entries of every severity, so the error may not come with an extra warning.
    EXPECT_EQ(world.Log().size(), 1u) << name;
  }
  // A failed open must not leave a bundle behind in the list of loaded ones.
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());

  // A sound archive with a damaged template opens; that template gives null and one error.
  WriteBundle("BadJson", {{"resources/X.json", "{\"components\": ["}});
  AssetBundle* bad = AssetBundle::LoadFromFile("BadJson");
  ASSERT_TRUE(bad);
  world.ClearLog();
  EXPECT_EQ(bad->LoadAsset<GameObject>("X"), nullptr);
  ASSERT_EQ(world.Errors().size(), 1u);
  // The error gives the place as bundle file, colon, entry path, so it leads to the broken entry
  // within the archive.
  EXPECT_NE(world.Errors()[0].find("BadJson.ab:resources/X.json"), std::string::npos) << world.Errors()[0];
  // Loading everything leaves the broken template out of the list and does not put a null in its
  // place.
  EXPECT_TRUE(bad->LoadAllAssets<GameObject>().empty());
}

// The shipped demo bundle, built by the content tools, in a data folder as the first start's
// install leaves it (unpacked from the packaged data).
TEST(AssetBundle, ShippedDemoBundleLoadsItsTemplateAndScene) {
  testsupport::TestWorld world(targettests::ShippedSettings());  // the field's tags
  engine::Resources::SetContentRootOverride(BOLTMERE_CONTENT_DIR);
  testsupport::LogCapture log;
  std::string error;
  ASSERT_TRUE(testsupport::InstallShippedPackage(world.DataPath(), &error)) << error;

  AssetBundle* bundle = AssetBundle::LoadFromFile("BG/Bake_Dust2@DemoField");
  ASSERT_TRUE(bundle);
  auto* field = bundle->LoadAsset<GameObject>("DemoField");
  ASSERT_TRUE(field);
  EXPECT_EQ(field->GetComponent<engine::MeshRenderer>()->GetSharedMaterial()->GetName(), "DemoFloor");
  EXPECT_TRUE(field->GetTransform()->Find("Walker"));
  EXPECT_EQ(bundle->GetAllScenePaths(), (std::vector<std::string>{"scenes/Bake_DemoBundle.json"}));
  // The scene can be loaded by its plain name only while the bundle is open, so this comes before
  // the unload.
  ASSERT_TRUE(world.LoadScene("Bake_DemoBundle"));
  GameObject* goField = GameObject::Find("GoField");
  ASSERT_TRUE(goField);
  EXPECT_TRUE(goField->GetTransform()->Find("DemoField/Walker"));
  bundle->Unload(false);
  world.Step();
  // The override is set through a static call and not through this world, so it is taken back by
  // hand before other tests run.
  engine::Resources::SetContentRootOverride({});
  // The capture covers everything from the install to the step after the unload; warnings are let
  // through, errors are not.
  for (const auto& e : log.Entries()) EXPECT_NE(e.type, engine::LogType::Error) << e.message;
}

}  // namespace

namespace {
// An object tree `levels` deep, as a damaged or hostile file could hold.
std::string DeepObject(int levels) {
  // For two levels the text is {"children": [{"children": [{}]}]}: all the openings, one empty
  // object in the middle, then as many closings.
  std::string text;
  for (int i = 0; i < levels; ++i) text += "{\"children\": [";
  text += "{}";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text;
}
}  // namespace

// Templates and scenes nested a hundred thousand levels deep, from the content root or a
// bundle, give null and one error; they never reach a recursive walk.
TEST(AssetBundle, DeeplyNestedTemplatesAndScenesGiveNullAndOneError) {
  testing_content::ContentWorld world;
  world.Write("resources/Prefabs/Deep.json", DeepObject(100000));
  world.Write("scenes/Deep.json", "{\"objects\": [" + DeepObject(100000) + "]}");
  world.Start();
  WriteBundle("DeepBundle", {{"resources/Deep/Inner.json", DeepObject(100000)}});
  AssetBundle* bundle = AssetBundle::LoadFromFile("DeepBundle");
  // The open itself must succeed; the nesting is refused only when the template is loaded.
  ASSERT_TRUE(bundle);
  // Wrapping each load in a function that returns a bool lets loads with different result types go
  // through the same checks.
  const std::pair<const char*, std::function<bool()>> loads[] = {
      {"template", [] { return engine::Resources::Load<GameObject>("Prefabs/Deep") != nullptr; }},
      {"scene", [] { return engine::SceneManager::LoadScene("Deep") != nullptr; }},
      {"bundle template", [bundle] { return bundle->LoadAsset<GameObject>("Inner") != nullptr; }},
  };
  for (const auto& [what, load] : loads) {
    world.ClearLog();
    EXPECT_FALSE(load()) << what;
    ASSERT_EQ(world.Errors().size(), 1u) << what;
    EXPECT_NE(world.Errors()[0].find("nested deeper than"), std::string::npos) << world.Errors()[0];
  }
}

// A bundle whose one entry declares 1 GiB but holds two bytes is refused as damaged without
// the memory it claims.
TEST(AssetBundle, EntryDeclaringAHugeSizeIsRefusedWithoutAllocatingIt) {
  testing_content::ContentWorld world;
  world.Start();
  WriteBundle("Lying", {{"resources/Big.json", "{}"}});
  std::ifstream in(DataPath() / "Lying.ab", std::ios::binary);
  const std::string zip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The whole archive is in memory by now, and the reader is closed before the same path is
  // truncated and written again.
  in.close();
  std::ofstream(DataPath() / "Lying.ab", std::ios::binary | std::ios::trunc)
      << testsupport::WithDeclaredSize(zip, 1u << 30);
  // ru_maxrss is the process's peak resident memory, counted in KiB on Linux, so the limit of 256
  // * 1024 is 256 MiB, a quarter of the declared 1 GiB. A peak never falls, so the difference is
  // what the open added to it.
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  EXPECT_EQ(AssetBundle::LoadFromFile("Lying"), nullptr);
  getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 256 * 1024);
  ASSERT_EQ(world.Errors().size(), 1u);
  EXPECT_NE(world.Errors()[0].find("damaged entry \"resources/Big.json\""), std::string::npos) << world.Errors()[0];
}
