/*
 * Feeds JSON templates, sound and broken, to the template loader and checks the objects it builds
 * and the errors it logs. The sound ones cover nested templates, overrides and references between
 * objects; the broken ones must give null and a message that leads to the fault. Failures are also
 * checked for leftovers through the root count of the active scene and the journal, a list shared
 * by all probes in the process, which is why it is cleared between the cases of broken files.
 */
#include <gtest/gtest.h>

#include "ContentWorld.h"
#include "TestComponents.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Resources/Resources.h"
#include "engine/Resources/TemplateBuilder.h"
#include "engine/Core/Scene.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Core/SceneRegistry.h"

using engine::GameObject;
using testing_content::Journal;
using testing_content::Probe;

namespace {

TEST(TemplateBuilder, ReadsObjectsComponentsNestedTemplatesAndOverrides) {
  testing_content::ContentWorld world;
  // Speed 3 and the disabled probe are the values to look for later: a copy without overrides must
  // keep them. The reference "Tip" is written relative to the barrel, so each nested copy has to
  // find its own Tip.
  world.Write("resources/Parts/Barrel.json", R"({
    "name": "Barrel", "tag": "Enemy", "layer": "Ground",
    "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
    "components": [{"type": "Test::Probe", "enabled": false, "fields": {"speed": 3, "target": {"ref": "Tip"}}},
                   {"type": "Test::Marker", "fields": {"weight": 0.5}}],
    "children": [{"name": "Tip"}]})");
  world.Write("resources/Gun.json", R"({
    "name": "Gun",
    "components": [{"type": "Test::Probe", "fields": {
        "peer": {"ref": "Left/Tip", "component": "Probe"},
        "prefab": {"asset": "Parts/Barrel"}}}],
    "children": [
      {"template": "Parts/Barrel", "overrides": {"name": "Left", "active": false,
        "components": {"Test::Probe": {"speed": 9, "target": {"ref": ""}}},
        "children": {"Tip": {"components": {"Test::Probe": {}}, "name": "Muzzle"}}}},
      {"template": "Parts/Barrel"}
    ]})");
  world.Start();
  // The override above names a component that Tip does not have: the whole template fails.
  EXPECT_EQ(engine::Resources::Load<GameObject>("Gun"), nullptr);
  // A single line is expected although the gun's peer also names "Left/Tip", where there is no
  // Probe either: the bad override is what gets reported.
  ASSERT_EQ(world.Errors().size(), 1u);
  EXPECT_NE(world.Errors()[0].find("resources/Gun.json"), std::string::npos) << world.Errors()[0];
  EXPECT_NE(world.Errors()[0].find("child \"Tip\": component \"Test::Probe\""), std::string::npos)
      << world.Errors()[0];

  // Same path as the failed load, so this also shows that a failure is not cached: the next Load
  // reads the file again. The peer is named "Probe" without its "Test::" prefix, and must still
  // resolve.
  world.Write("resources/Gun.json", R"({
    "name": "Gun",
    "components": [{"type": "Test::Probe", "fields": {
        "peer": {"ref": "Left", "component": "Probe"},
        "target": {"ref": "Left/Muzzle"},
        "prefab": {"asset": "Parts/Barrel"}}}],
    "children": [
      {"template": "Parts/Barrel", "overrides": {"name": "Left", "active": false,
        "components": {"Test::Probe": {"speed": 9, "target": {"ref": ""}}},
        "children": {"Tip": {"name": "Muzzle"}}}},
      {"template": "Parts/Barrel"}
    ]})");
  GameObject* gun = engine::Resources::Load<GameObject>("Gun");
  ASSERT_TRUE(gun) << (world.Errors().empty() ? "" : world.Errors().back());
  ASSERT_EQ(gun->ChildObjectCount(), 2);
  GameObject* left = gun->ChildObject(0);
  GameObject* right = gun->ChildObject(1);
  EXPECT_EQ(left->GetName(), "Left");
  EXPECT_FALSE(left->GetActiveSelf());
  EXPECT_EQ(right->GetName(), "Barrel");
  EXPECT_TRUE(right->CompareTag("Enemy"));
  // The file gives the layer by name; "Ground" has to come out as index 8.
  EXPECT_EQ(right->GetLayer(), 8);
  EXPECT_EQ(right->GetTransform()->GetLocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(right->GetTransform()->GetLocalScale(), glm::vec3(2, 2, 2));
  // Angles in the file are degrees. A turn of 90 about y takes forward (0, 0, 1) to (1, 0, 0), and
  // the small tolerance allows for float rounding in the quaternion.
  EXPECT_LT(glm::length(right->GetTransform()->GetLocalRotation() * glm::vec3(0, 0, 1) - glm::vec3(1, 0, 0)),
            1e-5f);

  auto* lp = left->GetComponent<Probe>();
  auto* rp = right->GetComponent<Probe>();
  // The right barrel has no overrides and keeps speed 3, while the left one has 9. Both come from
  // one template, so an override that leaked into the shared source would show here.
  EXPECT_FALSE(rp->GetEnabled());
  EXPECT_EQ(rp->speed, 3);
  EXPECT_EQ(lp->speed, 9);
  // Overridden reference: relative to the file that wrote it (the gun).
  EXPECT_EQ(lp->target.Get(), gun);
  // The nested template's own reference points into its own copy.
  EXPECT_EQ(rp->target.Get(), right->GetTransform()->Find("Tip")->GetGameObject());
  EXPECT_EQ(right->GetComponent<testing_content::Marker>()->weight, 0.5f);

  auto* gp = gun->GetComponent<Probe>();
  EXPECT_EQ(gp->peer.Get(), lp);
  // "Left/Muzzle" uses names that exist only through the overrides, so the gun's references must
  // be resolved after the nested templates have been renamed.
  EXPECT_EQ(gp->target.Get(), left->GetTransform()->Find("Muzzle")->GetGameObject());
  // An asset field points at the cached template itself, the same object that Load returns, and
  // not at a new copy.
  EXPECT_EQ(gp->prefab.Get(), engine::Resources::Load<GameObject>("Parts/Barrel"));
  // With position 0, rfind matches only at the start of the string, so this passes when the
  // journal is empty or its last line is not an Awake line.
  EXPECT_TRUE(Journal().empty() || Journal().back().rfind("Awake", 0) != 0);
}

// The two faults sit in different children, so the loader must go on to the second child after the
// first has failed. Errors come in child order.
TEST(TemplateBuilder, EveryErrorOfAFileIsReportedOnItsOwnLine) {
  testing_content::ContentWorld world;
  world.Write("resources/Parts/Bad.json",
              R"({"components": [{"type": "Test::Probe", "fields": {"sped": 1}}]})");
  world.Write("resources/Two.json",
              R"({"children": [{"template": "Parts/Bad"}, {"name": "B", "tag": "Nope"}]})");
  world.Start();
  EXPECT_EQ(engine::Resources::Load<GameObject>("Two"), nullptr);
  const auto errors = world.Errors();
  ASSERT_EQ(errors.size(), 2u);
  // An error inside a nested template carries the whole chain: outer file, outer object, template
  // path, then the inner file with its own message. Neither file sets a name, so the root objects
  // are called "Two" and "Bad" after their files.
  EXPECT_NE(
      errors[0].find("resources/Two.json: object \"Two\": template \"Parts/Bad\": resources/Parts/Bad.json: "
                     "object \"Bad\": component \"Test::Probe\": unknown field \"sped\""),
      std::string::npos)
      << errors[0];
  EXPECT_NE(errors[1].find("resources/Two.json: object \"Two/B\": unknown tag \"Nope\""), std::string::npos)
      << errors[1];
}

// Each broken file fails alone, names its file (and field), and leaves nothing behind.
TEST(TemplateBuilder, ErrorsNameTheFileAndLeaveNothingHalfBuilt) {
  struct Case {
    // Serves as the file name under Bad/ and, where the JSON sets no name, as the root object's
    // name in messages, as in "UnknownType/A".
    const char* name;
    const char* json;
    std::vector<const char*> expect;  // parts of the one error line
  };
  const std::vector<Case> cases = {
      {"UnknownType",
       R"({"children": [{"name": "A", "components": [{"type": "Nope::Shooter"}]}]})",
       {"resources/Bad/UnknownType.json", "object \"UnknownType/A\"",
        "unknown component type \"Nope::Shooter\""}},
      {"UnknownField",
       R"({"components": [{"type": "Test::Probe", "fields": {"sped": 3}}]})",
       {"resources/Bad/UnknownField.json", "component \"Test::Probe\"", "unknown field \"sped\""}},
      {"WrongValue",
       R"({"components": [{"type": "Test::Probe", "fields": {"speed": "fast"}}]})",
       {"resources/Bad/WrongValue.json", "field \"speed\"", "expected a whole number"}},
      {"MissingTemplate",
       R"({"children": [{"template": "Parts/Nowhere"}]})",
       {"resources/Bad/MissingTemplate.json", "template \"Parts/Nowhere\"",
        "no template at \"Parts/Nowhere\""}},
      {"EscapingTemplate",
       R"({"children": [{"template": "../settings"}]})",
       {"resources/Bad/EscapingTemplate.json", "refused path \"../settings\""}},
      {"EscapingAsset",
       R"({"components": [{"type": "Test::Probe", "fields": {"prefab": {"asset": "/etc/passwd"}}}]})",
       {"resources/Bad/EscapingAsset.json", "field \"prefab\"",
        "refused path \"/etc/passwd\": the path is absolute"}},
      {"MissingAsset",
       R"({"components": [{"type": "Test::Probe", "fields": {"prefab": {"asset": "Parts/Gone"}}}]})",
       {"resources/Bad/MissingAsset.json", "field \"prefab\"", "Parts/Gone"}},
      {"BrokenRef",
       R"({"components": [{"type": "Test::Probe", "fields": {"target": {"ref": "Nobody"}}}]})",
       {"resources/Bad/BrokenRef.json", "field \"target\"", "broken reference: no object at \"Nobody\""}},
      {"WrongComponentRef",
       R"({"components": [{"type": "Test::Probe", "fields": {"target": {"ref": "", "component": "Test::Marker"}}}]})",
       {"resources/Bad/WrongComponentRef.json", "field \"target\"", "has no component \"Test::Marker\""}},
      {"UnknownTag", R"({"tag": "Enemyy"})", {"resources/Bad/UnknownTag.json", "unknown tag \"Enemyy\""}},
      {"UnknownKey", R"({"colour": 1})", {"resources/Bad/UnknownKey.json", "unknown key \"colour\""}},
      {"SelfInclude",
       R"({"children": [{"template": "Bad/SelfInclude"}]})",
       {"resources/Bad/SelfInclude.json", "includes itself"}},
      {"NotJson", R"({"name": )", {"resources/Bad/NotJson.json", "not valid JSON"}},
  };
  // One world serves all the cases, so a broken file that disturbed the loader would also upset
  // the cases after it.
  testing_content::ContentWorld world;
  for (const auto& c : cases) world.Write(std::string("resources/Bad/") + c.name + ".json", c.json);
  world.Start();
  engine::Scene* scene = engine::SceneRegistry::GetActiveScene();
  for (const auto& c : cases) {
    world.ClearLog();
    Journal().clear();
    // Instantiate adds a root to the scene when it succeeds. An unchanged count together with an
    // empty journal shows that no part of the failed object was placed or woken.
    const int before = scene->GetRootCount();
    EXPECT_EQ(engine::Instantiate(std::string("Bad/") + c.name), nullptr) << c.name;
    // Exactly one line per fault: a follow-up error caused by the first one would fail here, and
    // all the expected parts must be found in that same line.
    ASSERT_EQ(world.Errors().size(), 1u) << c.name;
    for (const char* part : c.expect)
      EXPECT_NE(world.Errors()[0].find(part), std::string::npos) << c.name << ": " << world.Errors()[0];
    EXPECT_EQ(scene->GetRootCount(), before) << c.name;
    EXPECT_TRUE(Journal().empty()) << c.name;
  }
}

}  // namespace

namespace {

// Damaged files never crash the loader and never leave objects behind: every prefix of a
// valid template, and the template with one character replaced at every position.
TEST(TemplateBuilder, DamagedFilesFailCleanly) {
  // The text mixes references with and without a component, a null list entry, an asset, nested
  // children and overrides, so that damage at different positions reaches different parts of the
  // loader.
  const std::string good =
      R"({"name": "Gun", "tag": "Enemy", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
    "components": [{"type": "Test::Probe", "enabled": true, "fields": {"speed": 7, "label": "x",
        "target": {"ref": "Barrel"}, "peer": {"ref": "Barrel", "component": "Test::Probe"},
        "targets": [{"ref": ""}, null], "prefab": {"asset": "Parts/Tip"}}}],
    "children": [{"name": "Barrel", "components": [{"type": "Test::Probe"}]},
                 {"template": "Parts/Tip", "overrides": {"name": "T2", "components": {"Test::Probe": {"speed": 2}}}}]})";
  testing_content::ContentWorld world;
  world.Write("resources/Parts/Tip.json", R"({"components": [{"type": "Test::Probe"}]})");
  world.Write("resources/Fuzz/Good.json", good);
  world.Start();
  // The undamaged text must load first, otherwise the failures below would prove nothing.
  ASSERT_TRUE(engine::Resources::Load<GameObject>("Fuzz/Good"));
  engine::Scene* scene = engine::SceneRegistry::GetActiveScene();
  const int roots = scene->GetRootCount();
  int loaded = 0;
  const char replacements[] = {'"', '}'};
  for (std::size_t i = 0; i < good.size(); ++i) {
    // Three variants per position: the first i characters, then the full text with character i
    // replaced by a quote or by a closing brace. At i = 1 the prefix is just "{". Where the
    // character already is the replacement, the variant equals the good text.
    std::vector<std::string> variants = {good.substr(0, i)};
    for (char r : replacements) {
      std::string v = good;
      v[i] = r;
      variants.push_back(v);
    }
    for (std::size_t k = 0; k < variants.size(); ++k) {
      // Each variant gets its own path, such as "Fuzz/V12_1", so the cache cannot answer with the
      // result of an earlier one.
      const std::string path = "Fuzz/V" + std::to_string(i) + "_" + std::to_string(k);
      world.Write("resources/" + path + ".json", variants[k]);
      // Either outcome is accepted for a single variant; what matters is that the call returns and
      // leaves the scene as it was.
      if (engine::Resources::Load<GameObject>(path)) ++loaded;
    }
  }
  EXPECT_GT(loaded, 0);  // harmless replacements (inside strings, spaces) still load

  std::string deep;
  // 5000 nested objects, closed in matching order around "{}", make valid JSON. The loader must
  // refuse it for its depth and not run out of stack by recursing into it.
  for (int i = 0; i < 5000; ++i) deep += R"({"children": [)";
  deep += "{}";
  for (int i = 0; i < 5000; ++i) deep += "]}";
  world.Write("resources/Fuzz/Deep.json", deep);
  EXPECT_FALSE(engine::Resources::Load<GameObject>("Fuzz/Deep"));
  EXPECT_EQ(scene->GetRootCount(), roots);
  EXPECT_TRUE(Journal().empty());
}

}  // namespace
