/*
 * Tests file access confined to one root folder, and the mapping between JSON text and plain
 * structs. The FileStore test works in a temporary folder and then tries paths that would leave
 * it. The JsonUtility tests use structs whose Visit template hands each member's name and
 * reference to a visitor, so one description serves both reading and writing.
 */
#include <gtest/gtest.h>

#include "StorageTestSupport.h"
#include "engine/Storage/FileStore.h"
#include "engine/Storage/JsonUtility.h"

using engine::storage::FileStore;

TEST(FileStore, HelpersStayInsideTheRoot) {
  storagetest::TempFolder folder;
  FileStore store(folder.path.string());
  EXPECT_TRUE(store.WriteAtomic("id.bin", "1b4e28ba-2fa1-11d2-883f-0016d3cca427"));
  EXPECT_TRUE(store.Exists("id.bin"));
  EXPECT_EQ(*store.Read("id.bin"), "1b4e28ba-2fa1-11d2-883f-0016d3cca427");
  // The logs folder does not exist yet; appending creates it, and ends each entry with a newline.
  EXPECT_TRUE(store.AppendLine("logs/outLog.txt", "error one"));
  EXPECT_TRUE(store.AppendLine("logs/outLog.txt", "error two"));
  EXPECT_EQ(*store.Read("logs/outLog.txt"), "error one\nerror two\n");
  EXPECT_TRUE(store.MakeFolders("BG"));
  EXPECT_TRUE(store.WriteAtomic("BG/Bake_Garage.ab", "x"));
  EXPECT_TRUE(store.WriteAtomic("BG/sub/deep.ab", "y"));
  EXPECT_TRUE(store.Copy("BG/Bake_Garage.ab", "BG/copy.ab"));
  // Without the recursive flag, BG/sub/deep.ab is left out. Results are relative to the root, not
  // to the listed folder.
  EXPECT_EQ(store.List("BG", "*.ab"), (std::vector<std::string>{"BG/Bake_Garage.ab", "BG/copy.ab"}));
  // The recursive search from the root finds Bake_Garage.ab, copy.ab and sub/deep.ab.
  EXPECT_EQ(store.List("", "*.ab", true).size(), 3u);
  EXPECT_TRUE(store.Delete("BG/copy.ab"));
  EXPECT_FALSE(store.Exists("BG/copy.ab"));
  // Deleting a file that does not exist counts as success.
  EXPECT_TRUE(store.Delete("never-there"));

  // Covers climbing out directly, climbing out after entering a folder (a/../../b ends one level
  // above the root), an absolute path, a backslash and a drive letter.
  for (const char* bad : {"../escape.txt", "a/../../b", "/etc/passwd", "a\\b", "C:/x"}) {
    EXPECT_FALSE(store.WriteAtomic(bad, "x")) << bad;
    EXPECT_FALSE(store.Read(bad)) << bad;
    EXPECT_FALSE(store.AppendLine(bad, "x")) << bad;
    // The source exists, so the refusal can only be due to the destination.
    EXPECT_FALSE(store.Copy("id.bin", bad)) << bad;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.path.parent_path() / "escape.txt"));
  // The question mark stands for exactly one character: "ab" fits "a?", while "abc" has one too
  // many.
  EXPECT_TRUE(FileStore::WildcardMatch("*.a?", "x.ab"));
  EXPECT_FALSE(FileStore::WildcardMatch("*.a?", "x.abc"));
}

namespace {
struct ConversionData {
  bool attributed = false;
  std::vector<std::string> errors;
  template <class V>
  void Visit(V& v) {
    v("errors", errors);
    v("attributed", attributed);
  }
};
}  // namespace

TEST(JsonUtility, ReadsKnownMembersIgnoresOthersAndFailsAsAValue) {
  auto r = engine::JsonUtility::FromJson<ConversionData>(
      R"({"ad_events": [{"x": 1}], "errors": ["bad token"], "attributed": true})");
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->attributed);
  EXPECT_EQ(r->errors, (std::vector<std::string>{"bad token"}));
  auto partial = engine::JsonUtility::FromJson<ConversionData>(R"({"attributed": true})");
  ASSERT_TRUE(partial);
  // A member absent from the JSON is no error and keeps its default.
  EXPECT_TRUE(partial->errors.empty());
  std::string error;
  EXPECT_FALSE(engine::JsonUtility::FromJson<ConversionData>("not json", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(engine::JsonUtility::FromJson<ConversionData>(R"({"attributed": "yes"})"));
  EXPECT_FALSE(engine::JsonUtility::FromJson<ConversionData>("[]"));
  ConversionData keep;
  keep.attributed = true;
  // Both members have the wrong kind. The overwrite fails, and the value set beforehand is still
  // there.
  EXPECT_FALSE(engine::JsonUtility::FromJsonOverwrite(R"({"attributed": 3, "errors": 1})", keep));
  EXPECT_TRUE(keep.attributed);
  auto back =
      engine::JsonUtility::FromJson<ConversionData>(engine::JsonUtility::ToJson(ConversionData{true, {"e"}}));
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->attributed);
  EXPECT_EQ(back->errors, (std::vector<std::string>{"e"}));
}

namespace {
// Nests a record directly and inside a vector, so that leniency about names is tested at both
// kinds of depth.
struct Reply {
  struct Item {
    int id = 0;
    std::string label;
    template <class V>
    void Visit(V& v) {
      v("id", id);
      v("label", label);
    }
  };
  Item first;
  std::vector<Item> items;
  template <class V>
  void Visit(V& v) {
    v("first", first);
    v("items", items);
  }
};
}  // namespace

TEST(JsonUtility, IgnoresUnknownMembersOfNestedRecordsToo) {
  auto r = engine::JsonUtility::FromJson<Reply>(
      R"({"first": {"id": 1, "newer": {"deep": 1}}, "items": [{"id": 2, "label": "b", "extra": []}], "top": 0})");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->first.id, 1);
  ASSERT_EQ(r->items.size(), 1u);
  EXPECT_EQ(r->items[0].id, 2);
  EXPECT_EQ(r->items[0].label, "b");
  // Lenient about names only: a known member of the wrong kind still fails, at any depth.
  std::string error;
  // The unknown "extra" is harmless here; the text given for the integer id causes the failure,
  // and the message names that member.
  EXPECT_FALSE(engine::JsonUtility::FromJson<Reply>(R"({"items": [{"id": "two", "extra": 1}]})", &error));
  EXPECT_NE(error.find("id"), std::string::npos) << error;
  // The strict reader used for templates and scenes still refuses unknown nested members.
  EXPECT_FALSE(engine::FromJson<Reply>(R"({"first": {"id": 1, "newer": 1}})"));
}
