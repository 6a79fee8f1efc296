// Registers the UI area with the engine's registries: component types by name (for templates,
// scenes and references), enum value names, the "rect" block of content objects, and the
// sprite and atlas asset loaders.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Reflect/ComponentFactory.h"
#include "engine/Reflect/EnumNames.h"
#include "engine/Reflect/FieldJson.h"
#include "engine/Reflect/FieldKinds.h"
#include "engine/Resources/Resources.h"
#include "engine/Resources/TemplateBuilder.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/ContentSizeFitter.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/EventTrigger.h"
#include "engine/UI/GridLayoutGroup.h"
#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Mask.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Slider.h"
#include "engine/UI/SpriteAtlas.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "engine/UI/ToggleGroup.h"
#include "engine/UI/VerticalLayoutGroup.h"
#include "engine/Util/JsonNesting.h"

using namespace engine;

// The string is the name content uses for the type, so it has to stay as it is when the C++ class
// is renamed. The _BASE form also names the parent type, as Image does with Graphic.
BOLTMERE_REGISTER_COMPONENT_BASE(RectTransform, "RectTransform", Transform)
BOLTMERE_REGISTER_COMPONENT(Canvas, "Canvas")
BOLTMERE_REGISTER_COMPONENT(CanvasScaler, "CanvasScaler")
BOLTMERE_REGISTER_COMPONENT(CanvasGroup, "CanvasGroup")
BOLTMERE_REGISTER_COMPONENT(Graphic, "Graphic")
BOLTMERE_REGISTER_COMPONENT_BASE(Image, "Image", Graphic)
BOLTMERE_REGISTER_COMPONENT_BASE(RawImage, "RawImage", Graphic)
BOLTMERE_REGISTER_COMPONENT_BASE(Text, "Text", Graphic)
BOLTMERE_REGISTER_COMPONENT(Selectable, "Selectable")
BOLTMERE_REGISTER_COMPONENT_BASE(Button, "Button", Selectable)
BOLTMERE_REGISTER_COMPONENT_BASE(Toggle, "Toggle", Selectable)
BOLTMERE_REGISTER_COMPONENT(ToggleGroup, "ToggleGroup")
BOLTMERE_REGISTER_COMPONENT_BASE(Slider, "Slider", Selectable)
BOLTMERE_REGISTER_COMPONENT(ScrollRect, "ScrollRect")
BOLTMERE_REGISTER_COMPONENT_BASE(HorizontalLayoutGroup, "HorizontalLayoutGroup", LayoutGroup)
BOLTMERE_REGISTER_COMPONENT_BASE(VerticalLayoutGroup, "VerticalLayoutGroup", LayoutGroup)
BOLTMERE_REGISTER_COMPONENT_BASE(GridLayoutGroup, "GridLayoutGroup", LayoutGroup)
BOLTMERE_REGISTER_COMPONENT(ContentSizeFitter, "ContentSizeFitter")
BOLTMERE_REGISTER_COMPONENT(Mask, "Mask")
BOLTMERE_REGISTER_COMPONENT(EventTrigger, "EventTrigger")
BOLTMERE_REGISTER_COMPONENT(EventSystem, "EventSystem")

BOLTMERE_REGISTER_ENUM(RenderMode, {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                    {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                    {"WorldSpace", RenderMode::WorldSpace}})
BOLTMERE_REGISTER_ENUM(CanvasScaler::ScaleMode, {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
                                                 {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize},
                                                 {"ConstantPhysicalSize", CanvasScaler::ScaleMode::ConstantPhysicalSize}})
BOLTMERE_REGISTER_ENUM(CanvasScaler::ScreenMatchMode,
                       {{"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
                        {"Expand", CanvasScaler::ScreenMatchMode::Expand},
                        {"Shrink", CanvasScaler::ScreenMatchMode::Shrink}})
BOLTMERE_REGISTER_ENUM(CanvasScaler::Unit, {{"Centimeters", CanvasScaler::Unit::Centimeters},
                                            {"Millimeters", CanvasScaler::Unit::Millimeters},
                                            {"Inches", CanvasScaler::Unit::Inches},
                                            {"Points", CanvasScaler::Unit::Points},
                                            {"Picas", CanvasScaler::Unit::Picas}})
BOLTMERE_REGISTER_ENUM(TextAnchor, {{"UpperLeft", TextAnchor::UpperLeft},
                                    {"UpperCenter", TextAnchor::UpperCenter},
                                    {"UpperRight", TextAnchor::UpperRight},
                                    {"MiddleLeft", TextAnchor::MiddleLeft},
                                    {"MiddleCenter", TextAnchor::MiddleCenter},
                                    {"MiddleRight", TextAnchor::MiddleRight},
                                    {"LowerLeft", TextAnchor::LowerLeft},
                                    {"LowerCenter", TextAnchor::LowerCenter},
                                    {"LowerRight", TextAnchor::LowerRight}})
BOLTMERE_REGISTER_ENUM(HorizontalWrapMode, {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}})
BOLTMERE_REGISTER_ENUM(VerticalWrapMode, {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}})
BOLTMERE_REGISTER_ENUM(FontStyle, {{"Normal", FontStyle::Normal},
                                   {"Bold", FontStyle::Bold},
                                   {"Italic", FontStyle::Italic},
                                   {"BoldAndItalic", FontStyle::BoldAndItalic}})
BOLTMERE_REGISTER_ENUM(Image::Type, {{"Simple", Image::Type::Simple},
                                     {"Sliced", Image::Type::Sliced},
                                     {"Tiled", Image::Type::Tiled},
                                     {"Filled", Image::Type::Filled}})
BOLTMERE_REGISTER_ENUM(Image::FillMethod, {{"Horizontal", Image::FillMethod::Horizontal},
                                           {"Vertical", Image::FillMethod::Vertical},
                                           {"Radial90", Image::FillMethod::Radial90},
                                           {"Radial180", Image::FillMethod::Radial180},
                                           {"Radial360", Image::FillMethod::Radial360}})
BOLTMERE_REGISTER_ENUM(Slider::Direction, {{"LeftToRight", Slider::Direction::LeftToRight},
                                           {"RightToLeft", Slider::Direction::RightToLeft},
                                           {"BottomToTop", Slider::Direction::BottomToTop},
                                           {"TopToBottom", Slider::Direction::TopToBottom}})
BOLTMERE_REGISTER_ENUM(ScrollRect::MovementType, {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                                  {"Elastic", ScrollRect::MovementType::Elastic},
                                                  {"Clamped", ScrollRect::MovementType::Clamped}})
BOLTMERE_REGISTER_ENUM(GridCorner, {{"UpperLeft", GridCorner::UpperLeft},
                                    {"UpperRight", GridCorner::UpperRight},
                                    {"LowerLeft", GridCorner::LowerLeft},
                                    {"LowerRight", GridCorner::LowerRight}})
BOLTMERE_REGISTER_ENUM(GridAxis, {{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}})
BOLTMERE_REGISTER_ENUM(GridConstraint, {{"Flexible", GridConstraint::Flexible},
                                        {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                        {"FixedRowCount", GridConstraint::FixedRowCount}})
BOLTMERE_REGISTER_ENUM(ContentSizeFitter::FitMode, {{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
                                                    {"MinSize", ContentSizeFitter::FitMode::MinSize},
                                                    {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}})

namespace {

// The "rect" block of a content object makes its transform a RectTransform:
//   {"anchorMin", "anchorMax"} or {"anchors": {"min", "max"}}, "pivot", "anchoredPosition",
//   "sizeDelta", optionally "offsetMin"/"offsetMax", "rotation" (Euler degrees), "scale", "z".
void ReadRect(GameObject& go, JsonIn rect, FieldContext& ctx) {
  // A value that isn't an object is reported and dropped before the transform is touched, so the
  // object keeps the one it has.
  if (!rect.IsObject()) {
    ctx.Error("expected an object, got " + rect.Dump());
    return;
  }
  auto* rt = dynamic_cast<RectTransform*>(go.GetTransform());
  // AddComponent takes ownership of the new transform and returns a less specific pointer; the
  // static_cast holds because the component passed in is a RectTransform.
  if (!rt) rt = static_cast<RectTransform*>(go.AddComponent(std::make_unique<RectTransform>()));
  // The locals start from the transform's current values, so a key the block leaves out changes
  // nothing. A block with only "pivot" writes the anchors, position and size back as they were.
  glm::vec2 anchorMin = rt->GetAnchorMin(), anchorMax = rt->GetAnchorMax(), pivot = rt->GetPivot();
  glm::vec2 pos = rt->GetAnchoredPosition(), size = rt->GetSizeDelta();
  // Offsets need flags because zero is a valid offset: the value alone can't tell an absent key
  // from one set to [0, 0].
  bool haveOffsetMin = false, haveOffsetMax = false;
  glm::vec2 offsetMin(0.0f), offsetMax(0.0f);
  for (const std::string& key : rect.Keys()) {
    JsonIn v = rect.Get(key);
    // Lives for one pass of the loop, so an error reported through ctx belongs to the key being
    // read.
    FieldScope scope(ctx, key);
    if (key == "anchorMin") {
      FieldTraits<glm::vec2>::Read(anchorMin, v, ctx);
    } else if (key == "anchorMax") {
      FieldTraits<glm::vec2>::Read(anchorMax, v, ctx);
    } else if (key == "anchors") {
      // A malformed "anchors" is reported and skipped, and the remaining keys are still read.
      if (!v.IsObject()) {
        ctx.Error("expected {\"min\": [x, y], \"max\": [x, y]}, got " + v.Dump());
        continue;
      }
      // "min" and "max" write the same locals as "anchorMin" and "anchorMax". When a block uses
      // both spellings, the one that comes later in Keys() wins.
      for (const std::string& k : v.Keys()) {
        FieldScope s(ctx, k);
        if (k == "min") FieldTraits<glm::vec2>::Read(anchorMin, v.Get(k), ctx);
        else if (k == "max") FieldTraits<glm::vec2>::Read(anchorMax, v.Get(k), ctx);
        else ctx.Error("unknown key \"" + k + "\" in anchors (min, max)");
      }
    } else if (key == "pivot") {
      FieldTraits<glm::vec2>::Read(pivot, v, ctx);
    } else if (key == "anchoredPosition") {
      FieldTraits<glm::vec2>::Read(pos, v, ctx);
    } else if (key == "sizeDelta") {
      FieldTraits<glm::vec2>::Read(size, v, ctx);
    } else if (key == "offsetMin") {
      FieldTraits<glm::vec2>::Read(offsetMin, v, ctx);
      haveOffsetMin = true;
    } else if (key == "offsetMax") {
      FieldTraits<glm::vec2>::Read(offsetMax, v, ctx);
      haveOffsetMax = true;
    } else if (key == "rotation") {
      // Rotation, scale and z go straight to the transform, unlike the rect values, which wait
      // until every key has been read. The read starts from the current rotation rather than from
      // an uninitialised one.
      glm::quat q = rt->GetLocalRotation();
      FieldTraits<glm::quat>::Read(q, v, ctx);
      rt->SetLocalRotation(q);
    } else if (key == "scale") {
      glm::vec3 s = rt->GetLocalScale();
      FieldTraits<glm::vec3>::Read(s, v, ctx);
      rt->SetLocalScale(s);
    } else if (key == "z") {
      float z = 0.0f;
      FieldTraits<float>::Read(z, v, ctx);
      // Only z is replaced; x and y are carried over, since the block places the object in the
      // plane through anchoredPosition or the offsets.
      glm::vec3 p = rt->GetLocalPosition();
      rt->SetLocalPosition(glm::vec3(p.x, p.y, z));
    } else {
      // An unknown key is an error rather than being ignored, so a misspelt "pivto" gets reported.
      // A new key needs a branch above and a place in this message.
      ctx.Error("unknown key \"" + key +
                "\" in a rect (anchorMin, anchorMax, anchors, pivot, anchoredPosition, sizeDelta, offsetMin, "
                "offsetMax, rotation, scale, z)");
    }
  }
  // Applied in a fixed order after the loop, so the order of keys in the file has no effect on
  // these values. Anchors and pivot come first because size and position are measured against
  // them.
  rt->SetAnchorMin(anchorMin);
  rt->SetAnchorMax(anchorMax);
  rt->SetPivot(pivot);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  // Offsets come last, so they override what sizeDelta and anchoredPosition have just set. An
  // absent offset must not be applied, or its zero default would move that corner.
  if (haveOffsetMin) rt->SetOffsetMin(offsetMin);
  if (haveOffsetMax) rt->SetOffsetMax(offsetMax);
}

// Parse fills `error` when it fails, and the null result passes that on to the caller. On success
// the caller owns the atlas.
std::unique_ptr<Object> LoadAtlas(const AssetFile& file, std::string& error) {
  auto atlas = SpriteAtlas::Parse(file.bytes, error);
  if (!atlas) return nullptr;
  std::string name = file.resourcePath;
  // The asset is named after the last part of its path: in "ui/icons" the slash is at 2, so the
  // name starts at 3 and is "icons". A path without a slash is used whole.
  if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
  atlas->SetName(name);
  return atlas;
}

// A loose sprite: {"texture", "rect", "pivot", "border", "pixelsPerUnit"}, the same fields as
// an atlas entry.
std::unique_ptr<Object> LoadSprite(const AssetFile& file, std::string& error) {
  // Nesting is checked on the raw bytes, before the parser builds a tree from them. A result means
  // the check failed, and its text becomes the error.
  if (auto deep = util::JsonNesting::Check(file.bytes)) {
    error = *deep;
    return nullptr;
  }
  // The arguments mean no callback, no exceptions and comments allowed. A syntax error therefore
  // gives a discarded value, which the next line tests, instead of throwing.
  nlohmann::json j = nlohmann::json::parse(file.bytes, nullptr, false, true);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return nullptr;
  }
  std::string name = file.resourcePath;
  if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
  // The file is rewrapped as an atlas with one entry so that both formats share one parser. For
  // "ui/star", {"texture": "t", "rect": r} becomes {"texture": "t", "sprites": [{"name": "star",
  // "rect": r}]}. The texture has to be read here, before it is erased from the entry below.
  nlohmann::json wrapped = {{"texture", j.value("texture", std::string())}, {"sprites", nlohmann::json::array()}};
  // Replaces any "name" in the file, because the lookup after parsing asks for the sprite by this
  // name.
  j["name"] = name;
  j.erase("texture");
  wrapped["sprites"].push_back(j);
  auto atlas = SpriteAtlas::Parse(wrapped.dump(), error);
  if (!atlas) {
    // The author of a loose sprite never wrote a "sprites" array, so the parser's prefix is cut
    // off. It is 12 characters long: "sprites[0]: bad rect" becomes "bad rect". Other messages are
    // passed on unchanged.
    if (error.rfind("sprites[0]: ", 0) == 0) error = error.substr(12);
    return nullptr;
  }
  // The pointer leads into the atlas, which is destroyed when this function returns. The fields
  // are therefore copied into a separate sprite that the caller owns.
  Sprite* s = atlas->GetSprite(name);
  auto sprite = std::make_unique<Sprite>();
  sprite->SetName(name);
  // A field added to Sprite must be copied here too, or loose sprites will lose it while atlas
  // sprites keep it.
  sprite->rect = s->rect;
  sprite->pivot = s->pivot;
  sprite->border = s->border;
  sprite->pixelsPerUnit = s->pixelsPerUnit;
  sprite->texture = s->texture;
  return sprite;
}

// The constant exists only so that its initialiser runs during static initialisation and hands
// ReadRect to the template builder. Nothing reads its value, hence maybe_unused.
[[maybe_unused]] const bool kRectReader = [] {
  TemplateBuilder::SetRectReader(&ReadRect);
  return true;
}();

}  // namespace

// The suffix tells the two formats apart: ".atlas.json" gives a whole atlas, ".sprite.json" a
// single sprite.
BOLTMERE_REGISTER_ASSET_LOADER(SpriteAtlas, "SpriteAtlas", ".atlas.json", &LoadAtlas)
BOLTMERE_REGISTER_ASSET_LOADER(Sprite, "Sprite", ".sprite.json", &LoadSprite)
