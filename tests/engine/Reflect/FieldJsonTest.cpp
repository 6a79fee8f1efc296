/*
 * Checks that a type with a templated Visit can be written to JSON, read back, copied and have its
 * references remapped, using just the names and fields that Visit passes to a visitor. Record
 * holds a field of each kind under test, and the value tests write it out or build it from text
 * and compare the result. Links holds references: reading them goes through a context, which loads
 * assets during the read and receives requests for other targets, to be assigned afterwards. Bad
 * input gives a false or empty result plus an error text, so the failure tests match on parts of
 * that text.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/Reflect/EnumNames.h"
#include "engine/Reflect/FieldJson.h"

namespace {

enum class Layer { Noraml = 0, Top = 3, Tip = 7 };
// A number in JSON is accepted only when it equals a registered value, so the gaps matter: 3 reads
// as Top, while 5 is refused as unknown.
BOLTMERE_REGISTER_ENUM(Layer, {{"Noraml", Layer::Noraml}, {"Top", Layer::Top}, {"Tip", Layer::Tip}})
enum Plain { kZero, kOne };  // no names: numbers only

// Both defaults differ from zero and empty, so a member missing from the text can be told from one
// that was reset.
struct Inner {
  int count = 1;
  std::string label = "in";
  // The strings are the JSON keys and the call order is the output order. A field without a call
  // here is not written, read or copied.
  template <class V>
  void Visit(V& v) {
    v("count", count);
    v("label", label);
  }
  bool operator==(const Inner&) const = default;
};

struct Record {
  bool on = false;
  int i = 0;
  // Holds 0 to 255, which is why 256 and -1 are out-of-range cases below although both fit an int.
  std::uint8_t small = 0;
  std::int64_t big = 0;
  float f = 0;
  double d = 0;
  std::string s;
  Layer layer = Layer::Noraml;
  Plain plain = kZero;
  glm::vec2 v2{0};
  glm::vec3 v3{0};
  glm::vec4 v4{0};
  // This constructor takes w first, so the default is the identity rotation.
  glm::quat q{1, 0, 0, 0};
  std::vector<int> ints;
  // std::vector<bool> hands out proxy objects instead of bool references, so its elements cannot
  // be filled by reference as those of the other lists can.
  std::vector<bool> flags;
  std::vector<std::string> names;
  std::vector<Layer> layers;
  Inner inner;
  std::vector<Inner> inners;
  template <class V>
  void Visit(V& v) {
    v("on", on);
    v("i", i);
    v("small", small);
    v("big", big);
    v("f", f);
    v("d", d);
    v("s", s);
    v("layer", layer);
    v("plain", plain);
    v("v2", v2);
    v("v3", v3);
    v("v4", v4);
    v("q", q);
    v("ints", ints);
    v("flags", flags);
    v("names", names);
    v("layers", layers);
    v("inner", inner);
    v("inners", inners);
  }
};

TEST(FieldJson, RoundTripsEveryKind) {
  Record r;
  r.on = true;
  r.i = -42;
  r.small = 200;
  r.big = 9007199254740993LL;  // not representable as a double
  r.f = 0.1f;                  // written as 0.1, read back as the same float
  r.d = 0.1;
  r.s = "h\xC3\xA9llo \"q\"";
  r.layer = Layer::Tip;
  r.plain = kOne;
  r.v2 = {1, 2};
  r.v3 = {1, 2, 3};
  r.v4 = {1, 2, 3, 4};
  r.q = glm::normalize(glm::quat(0.5f, 0.5f, 0.5f, 0.5f));
  r.ints = {3, 1, 2};
  r.flags = {true, false, true};
  r.names = {"a", ""};
  r.layers = {Layer::Top, Layer::Noraml};
  r.inner = {7, "x"};
  r.inners = {{1, "a"}, {2, "b"}};

  const std::string text = engine::ToJson(r);
  EXPECT_NE(text.find("\"layer\":\"Tip\""), std::string::npos) << text;
  // The comma pins the end of the number: 0.1f widened to double and printed in full would start
  // 0.100000001 and not match.
  EXPECT_NE(text.find("\"f\":0.1,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"plain\":1"), std::string::npos) << text;
  // Whole floats keep a ".0", unlike the integer written for plain.
  EXPECT_NE(text.find("\"v2\":[1.0,2.0]"), std::string::npos) << text;

  std::string error;
  auto back = engine::FromJson<Record>(text, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->on, r.on);
  EXPECT_EQ(back->i, r.i);
  EXPECT_EQ(back->small, r.small);
  // A detour through double would come back as 9007199254740992, one less.
  EXPECT_EQ(back->big, r.big);
  EXPECT_EQ(back->f, r.f);
  EXPECT_EQ(back->d, r.d);
  EXPECT_EQ(back->s, r.s);
  EXPECT_EQ(back->layer, r.layer);
  EXPECT_EQ(back->plain, r.plain);
  EXPECT_EQ(back->v2, r.v2);
  EXPECT_EQ(back->v3, r.v3);
  EXPECT_EQ(back->v4, r.v4);
  // The vectors hold small whole numbers, exact in a float, and are compared with ==; the
  // quaternion has been normalized and gets room for rounding.
  EXPECT_NEAR(back->q.w, r.q.w, 1e-6);
  EXPECT_NEAR(back->q.x, r.q.x, 1e-6);
  EXPECT_EQ(back->ints, r.ints);
  EXPECT_EQ(back->flags, r.flags);
  EXPECT_EQ(back->names, r.names);
  EXPECT_EQ(back->layers, r.layers);
  EXPECT_EQ(back->inner, r.inner);
  EXPECT_EQ(back->inners, r.inners);
}

TEST(FieldJson, AcceptsAlternativeSpellings) {
  auto r = engine::FromJson<Record>(R"({
    // comments are allowed
    "layer": 3, "i": 4.0, "v3": {"x": 1, "z": 3}, "v2": [5, 6],
    "inner": {"label": "only label"}
  })");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->layer, Layer::Top);
  // 4.0 has no fraction and so counts as a whole number; 1.5 is refused in the next test.
  EXPECT_EQ(r->i, 4);
  // The object form may leave out components: y is not given and stays at Record's 0.
  EXPECT_EQ(r->v3, glm::vec3(1, 0, 3));
  EXPECT_EQ(r->inner.count, 1);  // missing members keep their defaults
  EXPECT_EQ(r->inner.label, "only label");
}

// An overwrite is all or nothing: one bad member anywhere must leave the target record as it was,
// including members that were valid and came earlier.
TEST(FieldJson, BadInputIsAValueNamingTheFieldAndChangesNothing) {
  struct Case {
    const char* json;
    const char* expect;  // part of the error text
  };
  const Case cases[] = {
      {R"({"speed": 1})", "unknown field \"speed\""},
      {R"({"i": "3"})", "field \"i\": expected a whole number"},
      {R"({"i": 1.5})", "field \"i\": expected a whole number"},
      {R"({"small": 256})", "field \"small\": number 256 is out of range"},
      {R"({"small": -1})", "field \"small\": number -1 is out of range"},
      {R"({"on": 1})", "field \"on\": expected true or false"},
      {R"({"layer": "Noraml2"})", "field \"layer\": unknown value \"Noraml2\""},
      {R"({"plain": "kOne"})", "field \"plain\": unknown value"},
      {R"({"layer": 5})", "field \"layer\": unknown value 5"},
      {R"({"plain": 99999999999})", "field \"plain\": enum value 99999999999 is out of range"},
      {R"({"f": 1e300})", "field \"f\": number 1e+300 is out of range for a float"},
      {R"({"v2": [1, -1e39]})", "field \"v2\": number -1e+39 is out of range for a float"},
      {R"({"big": 1e300})", "field \"big\": number 1e+300 is out of range"},
      {R"({"v3": [1, 2]})", "field \"v3\": expected a vector3 of 3 numbers"},
      {R"({"v3": {"x": 1, "q": 2}})", "field \"v3\": unknown member \"q\""},
      {R"({"q": [0, 0, 0, 0]})", "field \"q\": quaternion [0,0,0,0] has no direction"},
      {R"({"ints": [1, "x"]})", "field \"ints\": [1]: expected a whole number"},
      {R"({"inners": [{"count": 1}, {"cnt": 2}]})", "field \"inners\": [1]: unknown field \"cnt\""},
      {R"({"s": null})", "field \"s\": expected a string"},
      {R"([1, 2])", "expected a JSON object"},
      {R"({"i": )", "not valid JSON"},
  };
  for (const auto& c : cases) {
    Record r;
    r.i = 9;
    r.s = "keep";
    std::string error;
    // The case {"speed": 1} becomes {"i": 5, "s": "new", "speed": 1}. Where the case itself has
    // "i" or "s", the key appears twice and the later, bad value counts. The list case has no
    // opening brace and goes in unchanged.
    std::string text = std::string(c.json);
    // Put a valid member first so that a partial read would show.
    if (text.size() > 2 && text[0] == '{') text = std::string("{\"i\": 5, \"s\": \"new\", ") + text.substr(1);
    EXPECT_FALSE(engine::FromJsonOverwrite(text, r, &error)) << c.json;
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.json << " gave: " << error;
    // A 5 here, or "new" below, would mean that fields were stored before the whole text had been
    // checked.
    EXPECT_EQ(r.i, 9) << c.json;
    EXPECT_EQ(r.s, "keep") << c.json;
  }
}

TEST(FieldJson, UnknownMembersCanBeSkippedForRecordsOfOtherVersions) {
  const char* text = R"({"i": 2, "removedLater": [1], "inner": {"count": 4, "addedLater": true}})";
  EXPECT_FALSE(engine::FromJson<Record>(text));
  // The third argument lets unknown members pass at every depth tried here: removedLater at the
  // top and addedLater inside inner. Without it the same text is refused.
  auto r = engine::FromJson<Record>(text, nullptr, true);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->i, 2);
  EXPECT_EQ(r->inner.count, 4);
  EXPECT_FALSE(engine::FromJson<Record>(R"({"i": "two", "x": 1})", nullptr, true));  // wrong kinds still fail
}

// The names run against the alphabet at both depths, zeta before alpha and b before a, so output
// sorted by key would fail the comparison.
struct Ordered {
  struct Part {
    int b = 2;
    int a = 3;
    template <class V>
    void Visit(V& v) {
      v("b", b);
      v("a", a);
    }
  };
  int zeta = 1;
  std::string alpha = "x";
  Part mid;
  std::vector<Part> parts{Part{}};
  template <class V>
  void Visit(V& v) {
    v("zeta", zeta);
    v("alpha", alpha);
    v("mid", mid);
    v("parts", parts);
  }
};

TEST(FieldJson, ToJsonListsMembersInVisitOrderAtEveryDepth) {
  EXPECT_EQ(engine::ToJson(Ordered{}),
            R"({"zeta":1,"alpha":"x","mid":{"b":2,"a":3},"parts":[{"b":2,"a":3}]})");
  // Text read back and written again keeps that order.
  auto back = engine::FromJson<Ordered>(R"({"mid": {"a": 5, "b": 6}, "zeta": 4})");
  ASSERT_TRUE(back);
  // The input gives mid before zeta and a before b, yet the output follows Visit. The members
  // absent from the input, alpha and parts, are written with their defaults.
  EXPECT_EQ(engine::ToJson(*back), R"({"zeta":4,"alpha":"x","mid":{"b":6,"a":5},"parts":[{"b":2,"a":3}]})");
}

// The case with pitch and yaw both at 90 tells the orders apart: pitch first sends forward to -y,
// where yaw leaves it, while yaw first would send it to +x, where pitch would leave it.
TEST(FieldJson, ThreeNumbersReadAsEulerDegreesAppliedZThenXThenY) {
  // ASSERT_TRUE cannot be used in a function that returns a value, so a failed read is reported
  // and gives the zero vector, which is near none of the unit vectors expected below.
  auto rotate = [](const char* json) {
    auto r = engine::FromJson<Record>(std::string("{\"q\": ") + json + "}");
    EXPECT_TRUE(r) << json;
    return r ? r->q * glm::vec3(0, 0, 1) : glm::vec3(0);
  };
  auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-5f; };
  // Left-handed, y up, z forward: yaw 90 turns forward to the right.
  EXPECT_TRUE(near(rotate("[0, 90, 0]"), {1, 0, 0}));
  // Pitch applies before yaw: forward pitched down by 90 points along -y, which yaw keeps.
  EXPECT_TRUE(near(rotate("[90, 90, 0]"), {0, -1, 0}));
  // Roll applies first, so it does not move forward at all.
  EXPECT_TRUE(near(rotate("[0, 0, 90]"), {0, 0, 1}));
}

// Cloning a record is a copy of its visited fields plus a re-map of the references in it.
struct Node : engine::Object {};
// The type inside Ref decides which targets a field accepts: one takes any Object, many only a
// Node.
struct Links {
  engine::Ref<engine::Object> one;
  std::vector<engine::Ref<Node>> many;
  template <class V>
  void Visit(V& v) {
    v("one", one);
    v("many", many);
  }
};

TEST(FieldJson, CopyAndRemapPointReferencesAtCopies) {
  Node a, b, outside, aCopy, bCopy;
  Links src{&a, {&b, &outside}};
  Links dst;
  // The copy has to come first, since the remap rewrites the references it finds in dst. After
  // this line dst points at the same a, b and outside as src.
  engine::CopyFields(engine::VisitFields(dst), engine::VisitFields(src));
  EXPECT_EQ(dst.one.Get(), &a);
  // Keys are the originals and values their copies; a reference whose target is not a key stays as
  // it is.
  engine::ObjectRemap map{{&a, &aCopy}, {&b, &bCopy}};
  engine::RemapFields(engine::VisitFields(dst), map);
  EXPECT_EQ(dst.one.Get(), &aCopy);
  ASSERT_EQ(dst.many.size(), 2u);
  EXPECT_EQ(dst.many[0].Get(), &bCopy);
  EXPECT_EQ(dst.many[1].Get(), &outside);  // outside the copied set: unchanged
  EXPECT_EQ(src.one.Get(), &a);
}

struct Partly {
  int kept = 0;
  int skipped = 0;
  std::vector<Inner> list;
  template <class V>
  void Visit(V& v) {
    v("kept", kept);
    v("list", list);
  }
};

TEST(FieldJson, CopyByFieldsCopiesOnlyVisitedMembers) {
  Partly src{5, 6, {{1, "a"}}};
  // The result starts from Partly's defaults and receives the visited fields, so skipped is 0
  // here, where the ordinary copy constructor would give 6.
  Partly copy = engine::CopyByFields(src);
  EXPECT_EQ(copy.kept, 5);
  EXPECT_EQ(copy.skipped, 0);
  EXPECT_EQ(copy.list, src.list);
}

// A context that stands in for a loader: records reference requests and serves one asset.
struct RecordingContext : engine::FieldContext {
  // Requests are kept unresolved during the read; the test then plays the loader by calling
  // accepts and assign itself.
  std::vector<engine::RefRequest> refs;
  Node asset;
  void RequestRef(engine::RefRequest r) override { refs.push_back(std::move(r)); }
  engine::Object* LoadAsset(const std::string& path, std::type_index,
                            bool (*accepts)(const engine::Object*)) override {
    // The requested type index is ignored, so accepts is the only type check. Any other path, or a
    // refused type, records an error and gives null.
    if (path == "Prefabs/Arrow" && accepts(&asset)) return &asset;
    Error("missing asset \"" + path + "\"");
    return nullptr;
  }
};

TEST(FieldJson, ReferencesAreHandedToTheLoader) {
  auto doc = engine::JsonDocument::Parse(
      R"({"one": {"asset": "Prefabs/Arrow"}, "many": [{"ref": "Gun/Barrel", "component": "Shooter"}, null]})");
  ASSERT_TRUE(doc);
  Links l;
  RecordingContext ctx;
  // The assign callback of a request writes into l after this call has returned, so l must outlive
  // the requests.
  engine::ReadFields(engine::VisitFields(l), doc->Root(), ctx);
  ASSERT_FALSE(ctx.Failed()) << ctx.ErrorText();
  EXPECT_EQ(l.one.Get(), &ctx.asset);
  // The asset was resolved during the read and null asks for nothing, which leaves the one "ref"
  // entry.
  ASSERT_EQ(ctx.refs.size(), 1u);
  EXPECT_EQ(ctx.refs[0].path, "Gun/Barrel");
  EXPECT_EQ(ctx.refs[0].component, "Shooter");
  EXPECT_NE(ctx.refs[0].where.find("field \"many\": [0]"), std::string::npos);
  engine::Object notANode;
  // The request came from a list of Ref<Node>, so a plain Object is turned down.
  EXPECT_FALSE(ctx.refs[0].accepts(&notANode));
  Node target;
  ASSERT_TRUE(ctx.refs[0].accepts(&target));
  ctx.refs[0].assign(&target);
  EXPECT_EQ(l.many[0].Get(), &target);

  // In turn: a bare string, two keys that exclude each other, an unknown key, and an asset the
  // context does not have.
  const char* bad[] = {R"({"one": "Gun"})", R"({"one": {"ref": "A", "asset": "B"}})",
                       R"({"one": {"reff": "A"}})", R"({"one": {"asset": "Nope"}})"};
  for (const char* b : bad) {
    auto d = engine::JsonDocument::Parse(b);
    // Errors stay in the context, so each text needs a new one; otherwise an earlier failure would
    // satisfy the checks for a later text.
    RecordingContext c;
    Links x;
    engine::ReadFields(engine::VisitFields(x), d->Root(), c);
    EXPECT_TRUE(c.Failed()) << b;
    EXPECT_NE(c.ErrorText().find("field \"one\""), std::string::npos) << c.ErrorText();
  }
  // Plain records have no tree: references in them are refused.
  EXPECT_FALSE(engine::FromJson<Links>(R"({"one": {"ref": "A"}})"));
}

}  // namespace
