// A content scene with a canvas holding a button, a toggle, a slider and a scrolling list of
// 30 template items laid out by a vertical layout group, loaded and played headless.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "engine/Scene/SceneManager.h"
#include "engine/UI/Button.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "support/InputDriver.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// A list row 60 units high whose Label stretches over the whole of it. The Label has raycastTarget
// off, so a ray on a row reports the row's own object, the one named Item plus a number, and not
// the text drawn on top.
const char* kItem = R"({
  "rect": {"sizeDelta": [0, 60]},
  "components": [{"type": "Image", "fields": {"color": "#3366CCFF"}}, {"type": "Button"}],
  "children": [{"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                "components": [{"type": "Text", "fields": {"text": "item", "fontSize": 24,
                                                          "alignment": "MiddleCenter", "raycastTarget": false}}]}]
})";

// Builds the scene as one JSON text with the 30 rows spliced into Content's children. The ref
// values are paths from the root object, such as Canvas/List/Viewport/Content, so renaming or
// moving an object here means changing the refs and the Find calls in the tests as well.
std::string SceneJson() {
  std::string items;
  for (int i = 0; i < 30; ++i) {
    if (i) items += ",";
    // The raw string stops inside the name, so the last piece has to close the quote and both
    // objects: i = 3 gives {"template": "UI/ListItem", "overrides": {"name": "Item3"}}.
    items += R"({"template": "UI/ListItem", "overrides": {"name": "Item)" + std::to_string(i) + "\"}}";
  }
  return R"({"name": "UiDemo", "objects": [
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "Canvas", "rect": {},
   "components": [
     {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720]}},
     {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay"}}],
   "children": [
     {"name": "Button", "rect": {"anchoredPosition": [-400, 200], "sizeDelta": [200, 80]},
      "components": [{"type": "Image"},
                     {"type": "Button", "fields": {"targetGraphic": {"ref": "Canvas/Button", "component": "Image"}}}],
      "children": [{"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    "components": [{"type": "Text", "fields": {"text": "Play", "alignment": "MiddleCenter"}}]}]},
     {"name": "Toggle", "rect": {"anchoredPosition": [-400, 50], "sizeDelta": [60, 60]},
      "components": [{"type": "Image"},
                     {"type": "Toggle", "fields": {"isOn": false,
                                                   "graphic": {"ref": "Canvas/Toggle/Check", "component": "Image"}}}],
      "children": [{"name": "Check", "rect": {"sizeDelta": [40, 40]}, "components": [{"type": "Image"}]}]},
     {"name": "Slider", "rect": {"anchoredPosition": [-400, -100], "sizeDelta": [300, 30]},
      "components": [{"type": "Image"},
                     {"type": "Slider", "fields": {
                        "fillRect": {"ref": "Canvas/Slider/Fill Area/Fill", "component": "RectTransform"},
                        "handleRect": {"ref": "Canvas/Slider/Handle Slide Area/Handle", "component": "RectTransform"},
                        "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 5}}],
      "children": [
        {"name": "Fill Area", "rect": {"anchors": {"min": [0, 0], "max": [1, 1]}, "sizeDelta": [0, 0]},
         "children": [{"name": "Fill", "rect": {"sizeDelta": [0, 0]}, "components": [{"type": "Image"}]}]},
        {"name": "Handle Slide Area", "rect": {"anchors": {"min": [0, 0], "max": [1, 1]}, "sizeDelta": [0, 0]},
         "children": [{"name": "Handle", "rect": {"sizeDelta": [20, 0]}, "components": [{"type": "Image"}]}]}]},
     {"name": "List", "rect": {"anchoredPosition": [300, 0], "sizeDelta": [400, 500]},
      "components": [{"type": "Image"},
                     {"type": "ScrollRect", "fields": {
                        "content": {"ref": "Canvas/List/Viewport/Content", "component": "RectTransform"},
                        "viewport": {"ref": "Canvas/List/Viewport", "component": "RectTransform"},
                        "horizontal": false, "movementType": "Elastic", "decelerationRate": 0.135}}],
      "children": [
        {"name": "Viewport", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1], "sizeDelta": [0, 0]},
         "components": [{"type": "Image"}, {"type": "Mask", "fields": {"showMaskGraphic": false}}],
         "children": [
           {"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
            "components": [
              {"type": "VerticalLayoutGroup", "fields": {"spacing": 10, "padding": {"left": 0, "right": 0, "top": 0, "bottom": 0},
                                                         "childControlHeight": false, "childForceExpandHeight": false}},
              {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}],
            "children": [)" + items + R"(]}]}]}]}]})";
}

// The row is stored under resources/UI/ListItem.json because the scene names it as the template
// UI/ListItem. The config is returned by value, so a test can add files of its own before it
// builds a world from it.
testsupport::TestWorld::Config WithScene() {
  testsupport::TestWorld::Config c;
  c.files = {{"resources/UI/ListItem.json", kItem}, {"scenes/UiDemo.json", SceneJson()}};
  return c;
}

// Canvas units to screen pixels on the default screen (1.5 pixels per unit).
glm::vec2 Px(glm::vec2 p) { return glm::vec2(960, 540) + p * 1.5f; }

}  // namespace

// The parts share one world and run in order: the slider must still hold its loaded value when
// first read, and the list must be at its top before the drag. Each check reads the state that the
// input just before it left behind.
TEST(UiScene, WidgetsAndListWorkHeadlessFromContent) {
  testsupport::TestWorld world(WithScene());
  ASSERT_TRUE(world.Started());
  ASSERT_NE(world.LoadScene("UiDemo"), nullptr);
  testsupport::InputDriver input(world);
  // One frame runs before anything is touched, so that the layout pass has placed the widgets the
  // taps aim at.
  world.Step();

  auto* button = GameObject::Find("Canvas/Button")->GetComponent<Button>();
  ASSERT_NE(button, nullptr);
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  ASSERT_TRUE(input.TapOnAndRun("Canvas/Button"));
  EXPECT_EQ(clicks, 1);

  auto* toggle = GameObject::Find("Canvas/Toggle")->GetComponent<Toggle>();
  EXPECT_FALSE(toggle->GetIsOn());
  ASSERT_TRUE(input.TapOnAndRun("Canvas/Toggle"));
  EXPECT_TRUE(toggle->GetIsOn());
  // The check mark is shown through its fade alpha, which must have reached exactly 1 by the time
  // the input is idle.
  EXPECT_EQ(toggle->graphic->GetCrossFadeAlpha(), 1.0f);

  // 80% along the slider's 300 units: value 8 of 0..10, and the fill reaches there.
  auto* slider = GameObject::Find("Canvas/Slider")->GetComponent<Slider>();
  // Reading the loaded 5 first shows that the content's value arrived, so the 8 below can only
  // come from the tap.
  EXPECT_EQ(slider->GetValue(), 5.0f);
  input.Tap(Px({-400 - 150 + 240, -100}));
  ASSERT_TRUE(input.RunUntilIdle());
  // The slider's left edge is at -400 - 150 = -550, so the tap at -310 is 240 units in, and 240 /
  // 300 * 10 = 8. Its pixel is (495, 390). With wholeNumbers on the value is rounded, which is why
  // an exact comparison holds.
  EXPECT_EQ(slider->GetValue(), 8.0f);
  // The slider sizes the fill by moving its anchor and not its sizeDelta: 8 of 10 puts the right
  // anchor at 0.8 of the Fill Area.
  EXPECT_FLOAT_EQ(slider->fillRect->GetAnchorMax().x, 0.8f);

  // The list: 30 items 60 high, 10 apart, in a 500 high view.
  auto* scroll = GameObject::Find("Canvas/List")->GetComponent<ScrollRect>();
  RectTransform* content = scroll->content.Get();
  ASSERT_NE(content, nullptr);
  // Content has a sizeDelta of 0 in the scene, so this height comes from the layout group and the
  // fitter: 1800 for the rows plus 290 for the gaps is 2090.
  EXPECT_FLOAT_EQ(content->GetRect().height, 30 * 60 + 29 * 10);
  EXPECT_EQ(content->GetChildCount(), 30);

  // Drag up 300 units in 0.3 s; after release the list glides on, then comes to rest.
  input.Drag(Px({300, -150}), Px({300, 150}), 0.3);
  // Idle means that the input has been played out, not that the list is still: its velocity is
  // checked to be above zero just below.
  ASSERT_TRUE(input.RunUntilIdle());
  float afterDrag = content->GetAnchoredPosition().y;
  // Content hangs from the view's top edge by its own top, so its y is the distance scrolled. The
  // bound leaves 50 units of slack below the 300 dragged.
  EXPECT_GT(afterDrag, 250.0f);
  EXPECT_GT(scroll->GetVelocity().y, 0.0f);
  world.StepSeconds(5);
  float rest = content->GetAnchoredPosition().y;
  EXPECT_GT(rest, afterDrag + 50);
  // The comparison is exact, so the glide has to end at zero velocity and not merely become very
  // slow.
  EXPECT_EQ(scroll->GetVelocity().y, 0.0f);

  // The item under a point: the view's top edge is 250 above the list's centre.
  int index = static_cast<int>(std::floor((rest + 250) / 70)) + 1;
  // Rows repeat every 70 units and rest + 250 is the depth of the view's centre, so index is the
  // row after the one there. With rest = 800 the centre is at depth 1050, index is 16 and depth is
  // 1150, which is 350 below the view's top, at y = -100. Whatever rest is, the point falls 280 to
  // 350 below that edge and so inside the view.
  float depth = static_cast<float>(index) * 70 + 30;  // middle of that item, below the content top
  std::string found;
  for (const auto& hit : EventSystem::RaycastAllAt(Px({300, 250 - (depth - rest)}))) {
    // The ray also meets objects behind the row, so hits are filtered by name; rfind with position
    // 0 matches only at the start. If no row is hit, found stays empty and the comparison below
    // fails.
    if (hit.gameObject->GetName().rfind("Item", 0) == 0) {
      found = hit.gameObject->GetName();
      break;
    }
  }
  EXPECT_EQ(found, "Item" + std::to_string(index));

  // Hard flings in both directions end clamped at the two ends.
  scroll->SetVelocity({0, 50000});
  world.StepSeconds(4);
  // The far end is where Content's bottom meets the view's bottom: 2090 - 500 = 1590.
  EXPECT_NEAR(content->GetAnchoredPosition().y, 2090 - 500, 1e-2);
  scroll->SetVelocity({0, -50000});
  world.StepSeconds(4);
  // Being back at 0 also brings Item0 into view again, which the tap below depends on.
  EXPECT_NEAR(content->GetAnchoredPosition().y, 0, 1e-2);
  // A tap on an item of the list clicks it; the last item is outside the mask and not hit.
  auto* first = GameObject::Find("Canvas/List/Viewport/Content/Item0")->GetComponent<Button>();
  int itemClicks = 0;
  first->onClick.AddListener([&] { ++itemClicks; });
  ASSERT_TRUE(input.TapOnAndRun("Canvas/List/Viewport/Content/Item0"));
  EXPECT_EQ(itemClicks, 1);
  auto* last = GameObject::Find("Canvas/List/Viewport/Content/Item29");
  for (const auto& hit : EventSystem::RaycastAllAt(Px({300, -250 - 100}))) EXPECT_NE(hit.gameObject.Get(), last);
}

TEST(UiScene, AClickThatLoadsAnotherSceneEndsTheEventSafely) {
  testsupport::TestWorld::Config c = WithScene();
  // The file has to be in the config before the world is built from it. Next holds neither a
  // canvas nor an event system, so anything of that kind found later would be left over from
  // UiDemo.
  c.files.push_back({"scenes/Next.json", R"({"name": "Next", "objects": [{"name": "Marker"}]})"});
  testsupport::TestWorld world(c);
  ASSERT_NE(world.LoadScene("UiDemo"), nullptr);
  testsupport::InputDriver input(world);
  world.Step();
  auto* button = GameObject::Find("Canvas/Button")->GetComponent<Button>();
  int clicks = 0;
  // The click destroys the button, its canvas and the scene's event system mid-event.
  button->onClick.AddListener([&] {
    ++clicks;
    SceneManager::LoadScene("Next");
  });
  ASSERT_TRUE(input.TapOnAndRun("Canvas/Button"));
  // From here on button points at a destroyed component, so the checks use only the local count
  // and lookups by name.
  EXPECT_EQ(clicks, 1);
  EXPECT_NE(GameObject::Find("Marker"), nullptr);
  EXPECT_EQ(GameObject::Find("Canvas"), nullptr);
  // There is nothing to compare here: the frames run on to show that no later step still reaches
  // for the destroyed objects.
  world.Step(3);
}
