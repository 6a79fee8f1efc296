#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include "engine/Reflect/FieldJson.h"
#include "engine/Reflect/JsonDocument.h"
#include "engine/Util/JsonNesting.h"

using engine::JsonDocument;

namespace {
std::string Nested(int depth, const char* open = "[", const char* close = "]") {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

struct Wallet {
  int coins = 0;
  float hp = 1;
  double rate = 0;
  std::vector<float> ratios;
  template <class V>
  void Visit(V& v) {
    v("coins", coins);
    v("hp", hp);
    v("rate", rate);
    v("ratios", ratios);
  }
};
}  // namespace

// Text nested past the cap is refused before it is parsed (a deep tree would overflow the
// stack when written or copied); brackets inside strings and comments do not count.
TEST(JsonDocument, NestingIsCappedAtParseTime) {
  const int cap = engine::util::JsonNesting::MAX_DEPTH;
  EXPECT_TRUE(JsonDocument::Parse(Nested(cap)));
  std::string error;
  EXPECT_FALSE(JsonDocument::Parse(Nested(cap + 1), &error));
  EXPECT_NE(error.find("nested deeper than 512 levels"), std::string::npos) << error;
  EXPECT_FALSE(JsonDocument::Parse(Nested(100000, "{\"a\":", "}"), &error));
  EXPECT_FALSE(JsonDocument::Parse(Nested(100000, "[", ""), &error));  // cut short too
  std::string quoted = "[\"";
  quoted += std::string(2000, '[');
  quoted += "\\\"\" // [[[[\n /* {{{{ */ ]";
  EXPECT_TRUE(JsonDocument::Parse(quoted, &error)) << error;
  // Records read through the field layer get the same refusal as a value.
  EXPECT_FALSE(engine::FromJson<Wallet>("{\"coins\": 1, \"x\": " + Nested(100000) + "}", &error, true));
  EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
}

// Messages quote a value, never a whole subtree: a huge or deep member is cut.
TEST(JsonDocument, QuotedValuesStayShort) {
  std::string big = "[";
  for (int i = 0; i < 100000; ++i) big += i ? ",1" : "1";
  big += "]";
  for (const std::string& value : {big, Nested(500), "\"" + std::string(100000, 'x') + "\""}) {
    auto doc = JsonDocument::Parse(value);
    ASSERT_TRUE(doc);
    const std::string quoted = doc->Root().Dump();
    EXPECT_LE(quoted.size(), 163u);
    EXPECT_EQ(quoted.substr(0, 2), value.substr(0, 2));
  }
  std::string error;
  EXPECT_FALSE(engine::FromJson<Wallet>("{\"coins\": " + big + "}", &error));
  EXPECT_LT(error.size(), 300u);
}

// Members keep document order; a repeated key keeps its first place and its last value, as
// before; an object of many members is read in time linear in their number.
TEST(JsonDocument, LargeObjectsKeepOrderAndParseInLinearTime) {
  auto doc = JsonDocument::Parse(R"({"b": 1, "a": 2, "b": 3})");
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->Root().Keys(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(doc->Root().Get("b").AsInt(), 3);
  // Past a few members: keys in written order, out of order from the start, and in order
  // until a repeat; each repeat replaces the first value in its place.
  for (const bool descending : {false, true}) {
    std::string text = "{";
    for (int i = 0; i < 40; ++i) text += "\"m" + std::to_string(descending ? 39 - i : i) + "\": " + std::to_string(i) + ",";
    text += "\"m7\": -7, \"m39\": -39, \"z\": 0}";
    auto large = JsonDocument::Parse(text);
    ASSERT_TRUE(large);
    EXPECT_EQ(large->Root().Size(), 41u);
    EXPECT_EQ(large->Root().Get("m7").AsInt(), -7);
    EXPECT_EQ(large->Root().Get("m39").AsInt(), -39);
    EXPECT_EQ(large->Root().Keys()[descending ? 32 : 7], "m7");
  }

  // Processor time, best of two: the figure depends on the work, not on the machine's load.
  auto timeOf = [](int members) {
    std::string text = "{\"coins\": 7";
    for (int i = 0; i < members; ++i) {
      text += ",\"k";
      text += std::to_string(i);
      text += "\": 1";
    }
    text += ",\"k5\": -5}";
    double best = 1e9;
    for (int run = 0; run < 2; ++run) {
      const std::clock_t start = std::clock();
      auto w = engine::FromJson<Wallet>(text, nullptr, true);
      EXPECT_TRUE(w && w->coins == 7);
      best = std::min(best, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
    }
    auto big = JsonDocument::Parse(text);
    EXPECT_EQ(big->Root().Size(), static_cast<std::size_t>(members) + 1);
    EXPECT_EQ(big->Root().Get("k5").AsInt(), -5);
    return best;
  };
  const double small = timeOf(10000), large = timeOf(80000);
  // Eight times the members: about eight times the time when linear (a little more as the
  // data outgrows the caches), sixty-four when quadratic.
  EXPECT_LT(large, 30 * small + 0.05) << small << " s for 10000 members, " << large << " s for 80000";
}

// A non-finite float cannot be written as JSON: it is stored as the nearest finite number (NaN
// as 0), so that the record reads back, and the writer is told which field.
TEST(JsonDocument, NonFiniteNumbersAreWrittenSoThatTheyReadBack) {
  Wallet w;
  w.coins = 250;
  w.hp = std::numeric_limits<float>::infinity();
  w.rate = -std::numeric_limits<double>::infinity();
  w.ratios = {0.5f, std::nanf("")};
  std::string adjusted;
  const std::string text = engine::ToJson(w, false, &adjusted);
  EXPECT_NE(adjusted.find("field \"hp\": +infinity"), std::string::npos) << adjusted;
  EXPECT_NE(adjusted.find("field \"rate\": -infinity"), std::string::npos) << adjusted;
  EXPECT_NE(adjusted.find("field \"ratios\""), std::string::npos) << adjusted;
  std::string error;
  auto back = engine::FromJson<Wallet>(text, &error);
  ASSERT_TRUE(back) << text << ": " << error;
  EXPECT_EQ(back->coins, 250);
  EXPECT_EQ(back->hp, std::numeric_limits<float>::max());
  EXPECT_EQ(back->rate, -std::numeric_limits<double>::max());
  EXPECT_EQ(back->ratios, (std::vector<float>{0.5f, 0.0f}));
}

// The text writer gives the document's own bytes for the same calls, and says when the calls
// were out of document order (the caller then builds a document).
TEST(JsonTextWriter, WritesWhatTheDocumentDumpsAndRefusesCallsOutOfOrder) {
  using engine::JsonOut;
  using Fill = void (*)(JsonOut);
  const struct {
    const char* name;
    Fill fill;
  } cases[] = {
      {"scalars and escapes",
       [](JsonOut r) {
         r.MakeObject();
         r.Member("i").SetInt(-42);
         r.Member("u").SetUInt(18446744073709551615ull);
         r.Member("d").SetDouble(0.1);
         r.Member("whole").SetDouble(3.0);
         r.Member("tiny").SetDouble(1e-300);
         r.Member("nan").SetDouble(std::nan(""));
         r.Member("b").SetBool(false);
         r.Member("n").SetNull();
         r.Member("s").SetString("tab\there \"q\" \\ \x01 caf\xc3\xa9 bad\xff");
         r.Member("k\"ey\n").SetString("");
       }},
      {"nested, maps, lists, empty containers and unset members",
       [](JsonOut r) {
         r.MakeObject();
         JsonOut list = r.Member("list");
         list.MakeArray();
         for (int i = 0; i < 3; ++i) list.Append().SetInt(i);
         JsonOut map = r.Member("map");
         map.MakeObject();
         for (int k : {3, 1, 2}) {
           JsonOut rec = map.NewMember(std::to_string(k));
           rec.MakeObject();
           rec.Member("v").SetInt(k);
           rec.Member("inner").MakeArray();
         }
         r.Member("emptyObject").MakeObject();
         r.Member("unset");
         r.Member("after").SetString("x");
         JsonOut deep = r.Member("deep");
         deep.Member("a").Append().Append().SetInt(1);
         deep.Member("b");
       }},
      {"a root that is never set", [](JsonOut) {}},
      {"a list root", [](JsonOut r) { r.Append().SetDouble(-0.0); }},
  };
  for (const auto& c : cases) {
    JsonDocument doc;
    c.fill(doc.MutableRoot());
    engine::JsonTextWriter writer;
    c.fill(writer.Root());
    std::string text;
    ASSERT_TRUE(writer.Finish(text)) << c.name;
    EXPECT_EQ(text, doc.Dump()) << c.name;
  }

  const Fill outOfOrder[] = {
      [](JsonOut r) {  // a node set twice
        JsonOut a = r.Member("a");
        a.SetInt(1);
        a.SetInt(2);
      },
      [](JsonOut r) {  // a member added to an object after a later sibling's
        JsonOut a = r.Member("a");
        JsonOut b = r.Member("b");
        b.SetInt(1);
        a.Member("x").SetInt(2);
      },
      [](JsonOut r) {  // a name given twice: a document overwrites the first member
        r.Member("a").SetInt(1);
        r.Member("a").SetInt(2);
      },
      [](JsonOut r) {  // an object turned into a list
        r.Member("a").SetInt(1);
        r.Append();
      },
  };
  for (Fill fill : outOfOrder) {
    engine::JsonTextWriter writer;
    fill(writer.Root());
    std::string text;
    EXPECT_FALSE(writer.Finish(text));
  }
}

namespace textwriter {
struct Inner {
  std::vector<float> values{0.1f, 2.5f, -3.0f};
  std::string name = "\xe4\xb8\xad";
  template <class V>
  void Visit(V& v) {
    v("values", values);
    v("name", name);
  }
};
struct Outer {
  int a = 7;
  double d = 1.0 / 3.0;
  Inner inner;
  std::vector<Inner> list{Inner{}, Inner{}};
  bool flag = true;
  template <class V>
  void Visit(V& v) {
    v("a", a);
    v("d", d);
    v("inner", inner);
    v("list", list);
    v("flag", flag);
  }
};
}  // namespace textwriter

// Records written straight out give the document's bytes, compact and pretty.
TEST(JsonTextWriter, RecordsAreTheDocumentsBytes) {
  textwriter::Outer o;
  engine::FieldContext ctx;
  JsonDocument doc;
  engine::JsonOut root = doc.MutableRoot();
  root.MakeObject();
  engine::WriteFields(engine::VisitFields(o), root, ctx);
  EXPECT_EQ(engine::ToJson(o), doc.Dump());
  EXPECT_EQ(engine::ToJson(o, true), doc.Dump(2));
}
