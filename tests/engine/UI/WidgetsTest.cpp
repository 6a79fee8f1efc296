/*
 * Checks the UI widgets, layout groups, canvases, events and sprite assets one at a time, each
 * test in a world of its own. Most tests build a small tree with the uitest helpers, then either
 * drive it with simulated taps and mouse presses or run a layout pass directly, and read back
 * values, rects and ray-cast hits. Expected positions rest on the helpers' canvas of 1280 x 720
 * units shown on a 1920 x 1080 screen. The camera functions in CanvasCameraBridge are static state
 * shared between tests, so the test that replaces them has to put them back.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Input/Input.h"
#include "engine/Input/Screen.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasCameraBridge.h"
#include "engine/UI/ContentSizeFitter.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/EventTrigger.h"
#include "engine/UI/GridLayoutGroup.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/Slider.h"
#include "engine/UI/SpriteAtlas.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "engine/UI/ToggleGroup.h"
#include "engine/Resources/Resources.h"
#include "engine/UI/UIEvent.h"
#include "engine/UI/VerticalLayoutGroup.h"
#include "support/InputDriver.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"
#include "UiTestScene.h"

using namespace engine;

namespace {
// Turns canvas units counted from the centre into screen pixels: 1920 / 1280 = 1.5 pixels per unit
// around the middle (960, 540), so {80, 0} becomes (1080, 540).
glm::vec2 Px(glm::vec2 p) { return glm::vec2(960, 540) + p * 1.5f; }
}  // namespace

TEST(Toggle, GroupKeepsOneOnAndClicksFlipIt) {
  testsupport::TestWorld w;
  testsupport::InputDriver input(w);
  Canvas* canvas = uitest::MakeCanvas(w);
  auto* group = canvas->GetGameObject()->AddComponent<ToggleGroup>();
  Toggle* t[3];
  std::vector<std::pair<int, bool>> changes;
  for (int i = 0; i < 3; ++i) {
    // The images are 80 wide and 100 apart, so they don't overlap and a tap on one cannot land on
    // its neighbour.
    Image* img = uitest::MakeImage(w, canvas, "T" + std::to_string(i), {i * 100.0f, 0}, {80, 80});
    t[i] = img->GetGameObject()->AddComponent<Toggle>();
    // Each toggle is set off and put in the group before its listener is added, so changes records
    // nothing from the setup itself.
    t[i]->SetIsOnWithoutNotify(false);
    t[i]->SetGroup(group);
    // The index is captured by value because the loop variable is gone when the listener runs;
    // changes is shared by reference.
    t[i]->onValueChanged.AddListener([&changes, i](bool on) { changes.emplace_back(i, on); });
  }
  w.Step();  // the group's Start turns the first one on
  EXPECT_TRUE(t[0]->GetIsOn());
  ASSERT_TRUE(input.TapOnAndRun("Canvas/T2"));
  EXPECT_FALSE(t[0]->GetIsOn());
  EXPECT_TRUE(t[2]->GetIsOn());
  // The order counts: the toggle that goes off reports before the one that was clicked reports on.
  // The first entry comes from the group's start, before any tap.
  EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}, {2, true}}));
  // The only toggle on cannot be clicked off unless the group allows it.
  ASSERT_TRUE(input.TapOnAndRun("Canvas/T2"));
  EXPECT_TRUE(t[2]->GetIsOn());
  // The same tap that was refused above now works, so the group's flag is consulted at the click
  // and not fixed when the toggles join.
  group->allowSwitchOff = true;
  ASSERT_TRUE(input.TapOnAndRun("Canvas/T2"));
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST(Slider, ValueClampsRoundsAndFollowsDirection) {
  testsupport::TestWorld w;
  testsupport::InputDriver input(w);
  Canvas* canvas = uitest::MakeCanvas(w);
  RectTransform* rt = uitest::MakeRect(w, canvas, "Slider", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 20});
  // The fill is stretched over the slider with no size of its own, so the anchors the slider
  // writes alone decide what part is covered.
  RectTransform* fill = uitest::MakeRect(w, rt, "Fill", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  // The slider needs a graphic on its object for the tap further down to hit it.
  rt->GetGameObject()->AddComponent<Image>();
  auto* s = rt->GetGameObject()->AddComponent<Slider>();
  s->fillRect = Ref<RectTransform>(fill);
  std::vector<float> values;
  s->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  // The maximum and the rounding are set before the value because SetValue applies the limits in
  // force when it is called: 2.6 rounds to 3, and 3 / 4 is 0.75.
  s->SetMaxValue(4);
  s->SetWholeNumbers(true);
  s->SetValue(2.6f);
  EXPECT_EQ(s->GetValue(), 3.0f);
  EXPECT_FLOAT_EQ(s->GetNormalizedValue(), 0.75f);
  EXPECT_FLOAT_EQ(fill->GetAnchorMax().x, 0.75f);
  s->SetValue(9);
  EXPECT_EQ(s->GetValue(), 4.0f);
  s->SetValueWithoutNotify(1);
  // Listeners get the value after rounding and clamping, 3 and 4 and not 2.6 and 9. Changing the
  // range raised no event, and SetValueWithoutNotify added none.
  EXPECT_EQ(values, (std::vector<float>{3, 4}));

  // Right to left: a press near the right end is near the minimum.
  s->direction = Slider::Direction::RightToLeft;
  // Rounding is off again because the value expected from the tap, 0.4, would become 0 as a whole
  // number.
  s->SetWholeNumbers(false);
  // The slider spans -100 to 100, so x = 80 is 20 of its 200 units from the right end, where this
  // direction starts: 0.1 * 4 = 0.4.
  input.Tap(Px({100 - 20, 0}));
  ASSERT_TRUE(input.RunUntilIdle());
  EXPECT_NEAR(s->GetValue(), 0.4f, 1e-4);
  // Filling from the right keeps the right anchor at 1 and moves the left one to 1 - 0.1 = 0.9.
  EXPECT_NEAR(fill->GetAnchorMin().x, 0.9f, 1e-4);
  EXPECT_FLOAT_EQ(fill->GetAnchorMax().x, 1.0f);
}

TEST(Image, NativeSizeFillAmountAndAtlasSprites) {
  std::string error;
  auto atlas = SpriteAtlas::Parse(R"({"texture": "ui", "sprites": [
      {"name": "ok", "rect": [0, 0, 120, 40], "pixelsPerUnit": 100},
      {"name": "hd", "rect": [0, 40, 200, 100], "pixelsPerUnit": 200, "border": [4, 4, 4, 4]}]})",
                                  error);
  ASSERT_NE(atlas, nullptr) << error;
  EXPECT_EQ(atlas->GetSpriteCount(), 2);
  EXPECT_EQ(atlas->GetSprite("missing"), nullptr);
  // A sprite entry names no texture itself; it takes the one given for the whole atlas.
  EXPECT_EQ(atlas->GetSprite("hd")->texture, "ui");
  // The inputs are an array at the root, a sprite without a name, one with a negative width, and
  // two sprites with the same name. A refusal gives null for the whole atlas and not an atlas with
  // the entry left out.
  const char* bad[] = {R"([1])", R"({"sprites": [{"rect": [0, 0, 1, 1]}]})",
                       R"({"sprites": [{"name": "a", "rect": [0, 0, -1, 1]}]})",
                       R"({"sprites": [{"name": "a", "rect": [0, 0, 1, 1]}, {"name": "a", "rect": [0, 0, 1, 1]}]})"};
  for (const char* b : bad) EXPECT_EQ(SpriteAtlas::Parse(b, error), nullptr) << b;

  testsupport::TestWorld w;
  Canvas* canvas = uitest::MakeCanvas(w);
  Image* img = uitest::MakeImage(w, canvas, "Icon", {0, 0}, {10, 10});
  img->sprite = Ref<Sprite>(atlas->GetSprite("ok"));
  // At 100 pixels per unit the sprite matches the canvas, so its 120 x 40 pixels become the size
  // unchanged.
  img->SetNativeSize();
  EXPECT_EQ(img->GetRectTransform()->GetSizeDelta(), glm::vec2(120, 40));
  // The override wins over sprite for as long as it is set. Its 200 x 100 pixels count half each,
  // giving 100 x 50.
  img->overrideSprite = Ref<Sprite>(atlas->GetSprite("hd"));
  img->SetNativeSize();  // 200 sprite pixels per unit against the canvas's 100
  EXPECT_EQ(img->GetRectTransform()->GetSizeDelta(), glm::vec2(100, 50));
  // Fill amounts outside 0 to 1 are clamped when they are set, so the getter gives back exactly 1
  // and 0.
  img->SetFillAmount(1.5f);
  EXPECT_EQ(img->GetFillAmount(), 1.0f);
  img->SetFillAmount(-1);
  EXPECT_EQ(img->GetFillAmount(), 0.0f);
}

TEST(Text, FitterSizesToTheTextsPreferredSize) {
  testsupport::TestWorld w;
  Canvas* canvas = uitest::MakeCanvas(w);
  RectTransform* rt = uitest::MakeRect(w, canvas, "Label", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {10, 10});
  auto* text = rt->GetGameObject()->AddComponent<Text>();
  text->fontSize = 20;
  text->text = "<color=red>Hello</color> there";
  auto* fitter = rt->GetGameObject()->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  // The immediate rebuild takes the place of a frame; this test never steps its world.
  LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
  // The tags take up no room: the 11 visible characters at size 20 are 10 wide each, which makes
  // 110, and a line is 1.2 times the font size, which makes 24.
  EXPECT_EQ(rt->GetRect().size(), glm::vec2(110, 24));
  const TextGenerator& g = text->GetCachedTextGenerator();
  EXPECT_EQ(g.lineCount(), 1);
  // The space gets no quad, so 11 characters give 10. The assertion also guards the access to the
  // first quad below.
  ASSERT_EQ(g.quads().size(), 10u);
  EXPECT_EQ(g.quads()[0].color, glm::vec4(1, 0, 0, 1));
  // Narrower: wraps to two lines, the second starting at "there".
  fitter->horizontalFit = ContentSizeFitter::FitMode::Unconstrained;
  // Seven characters fit in 70 and "Hello there" needs 110, so it breaks at the space. The fitter
  // still drives the height, giving two lines of 24.
  rt->SetSizeDelta({70, 24});
  LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
  EXPECT_FLOAT_EQ(rt->GetRect().height, 48);
  ASSERT_EQ(text->GetCachedTextGenerator().lineCount(), 2);
  // startByte counts in the source text with its tags and not in the visible text: "there" starts
  // at byte 25 here, although it is only the seventh visible character.
  EXPECT_EQ(text->GetCachedTextGenerator().lines()[1].startByte, std::string(text->text).find("there"));

  // Best fit: the largest size from 40 down whose wrapped lines fit 70 x 48. At 24 ("Hello"
  // is 60 wide, "there" too) two lines of 28.8 exceed 48; 20 fits.
  text->resizeTextForBestFit = true;
  text->resizeTextMinSize = 10;
  text->resizeTextMaxSize = 40;
  // The fitter must let go of the height first, or it would replace the fixed 48 that the best fit
  // is measured against.
  fitter->verticalFit = ContentSizeFitter::FitMode::Unconstrained;
  rt->SetSizeDelta({70, 48});
  // The height is what limits it: at 21 two lines need 50.4, while at 20 they need exactly 48, and
  // an exact fit counts as fitting.
  EXPECT_FLOAT_EQ(text->BestFitSize(text->GetGenerationSettings({0, 0}, {70, 48})), 20);
  EXPECT_EQ(text->GetCachedTextGenerator().lineCount(), 2);
}

// The pass is run again and again on trees that change between runs: each run sees the
// children, their order and the controllers as they are then.
TEST(LayoutRebuilder, EachPassSeesTheTreeAsItIsThen) {
  testsupport::TestWorld w;
  Canvas* canvas = uitest::MakeCanvas(w);
  RectTransform* box = uitest::MakeRect(w, canvas, "Box", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 400});
  auto* group = box->GetGameObject()->AddComponent<VerticalLayoutGroup>();
  // With control and expansion off, the rows keep their own 40 units and the spare height of the
  // box is not shared out, so neighbours are exactly 40 apart.
  group->childControlWidth = group->childControlHeight = false;
  group->childForceExpandWidth = group->childForceExpandHeight = false;
  auto row = [&](const std::string& name) {
    return uitest::MakeRect(w, box, name, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 40});
  };
  auto y = [](RectTransform* r) { return r->GetLocalPosition().y; };
  auto pass = [&] { LayoutRebuilder::ForceRebuildLayoutImmediate(box); };
  RectTransform* a = row("A");
  RectTransform* b = row("B");
  pass();
  // All rows have the same size and pivot, so whichever is first lands at this same y. Later
  // checks use it to tell which row holds the top place.
  const float first = y(a);
  EXPECT_FLOAT_EQ(first - y(b), 40);
  RectTransform* c = row("C");  // added after a pass
  pass();
  EXPECT_FLOAT_EQ(y(b) - y(c), 40);
  // An inactive row gives up its place, so B moves up to the top.
  a->GetGameObject()->SetActive(false);
  pass();
  EXPECT_FLOAT_EQ(y(b), first);
  a->GetGameObject()->SetActive(true);
  // The order is now C, A, B, with A active again.
  c->SetSiblingIndex(0);
  pass();
  EXPECT_FLOAT_EQ(y(c), first);
  EXPECT_FLOAT_EQ(y(c) - y(a), 40);
  group->spacing = 10;  // a field, the children unchanged
  pass();
  EXPECT_FLOAT_EQ(y(c) - y(a), 50);
  group->SetEnabled(false);
  // While the group is disabled a pass must leave the children alone, so a position set by hand
  // survives it. Once the group is enabled again, the next pass overwrites that position.
  c->SetAnchoredPosition({0, 123});
  pass();
  EXPECT_FLOAT_EQ(c->GetAnchoredPosition().y, 123);
  group->SetEnabled(true);
  pass();
  EXPECT_FLOAT_EQ(y(c), first);
  // The row has to be gone at once, before the pass that follows. C and B are then neighbours, 40
  // + 10 = 50 apart; a gap left for A would make it 100.
  Object::DestroyImmediate(a->GetGameObject());
  pass();
  EXPECT_FLOAT_EQ(y(c) - y(b), 50);
}

TEST(GridLayoutGroup, PlacesChildrenInCellsFromTheTopLeft) {
  testsupport::TestWorld w;
  Canvas* canvas = uitest::MakeCanvas(w);
  RectTransform* rt = uitest::MakeRect(w, canvas, "Grid", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {400, 400});
  auto* grid = rt->GetGameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  for (int i = 0; i < 5; ++i) {
    std::string name = std::to_string(i);
    name.insert(name.begin(), 'C');
    // The cells start out 1 x 1 and anchored at the centre, so the size and anchors checked below
    // must have been written by the grid.
    uitest::MakeRect(w, rt, name, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {}, {1, 1});
  }
  uitest::MakeRect(w, rt, "Hidden", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {}, {1, 1})->GetGameObject()->SetActive(false);
  w.Step();  // the frame's layout pass
  // Child 3 of two columns is in row 1, column 1, both counted from 0. Its centre is 100 + 50 =
  // 150 from the left and 50 + 25 = 75 below the top, and down is negative.
  auto* c3 = dynamic_cast<RectTransform*>(rt->GetChild(3));
  EXPECT_EQ(c3->GetSizeDelta(), glm::vec2(100, 50));
  EXPECT_EQ(c3->GetAnchorMin(), glm::vec2(0, 1));
  EXPECT_EQ(c3->GetAnchoredPosition(), glm::vec2(150, -75));
  // Five cells in two columns need three rows, and 3 * 50 = 150.
  EXPECT_FLOAT_EQ(grid->GetPreferredHeight(), 150);  // three rows; the inactive child takes no cell
}

TEST(EventSystem, MouseClicksAndEventTriggers) {
  testsupport::TestWorld w;
  testsupport::InputDriver input(w);
  Canvas* canvas = uitest::MakeCanvas(w);
  Image* img = uitest::MakeImage(w, canvas, "Target", {0, 0}, {100, 100});
  auto* trigger = img->GetGameObject()->AddComponent<EventTrigger>();
  std::vector<std::string> seen;
  trigger->Get(EventTriggerType::PointerDown).AddListener([&](BaseEventData&) { seen.push_back("down"); });
  trigger->Get(EventTriggerType::PointerClick).AddListener([&](BaseEventData& e) {
    // The cast is unchecked and holds because a click's data is a PointerEventData; a listener for
    // an event without a pointer must not do this.
    seen.push_back("click " + std::to_string(static_cast<PointerEventData&>(e).pointerId));
  });
  input.Source().MouseDown(0, Px({0, 0}));
  input.Source().MouseUp(0, 0.05);
  w.Step(5);
  // The press reports before the click, and mouse button 0 carries the pointer id -1.
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "click -1"}));
  // The button is up by now, but the mouse still rests on the target, and that alone counts as
  // being over it.
  EXPECT_TRUE(EventSystem::GetCurrent()->IsPointerOverGameObject());
}

namespace {
// An orthographic stand-in camera: 100 pixels per world unit, looking along +z.
class FakeCamera : public Component {};

struct BridgeScope {
  decltype(CanvasCameraBridge::screenPointToRay) ray = CanvasCameraBridge::screenPointToRay;
  decltype(CanvasCameraBridge::worldToScreenPoint) toScreen = CanvasCameraBridge::worldToScreenPoint;
  BridgeScope() {
    CanvasCameraBridge::screenPointToRay = [](const Component* cam, glm::vec2 sp) -> std::optional<UiRay> {
      glm::vec3 p = cam->GetTransform()->GetPosition();
      // The ray starts at the camera's position, shifted by the pixel's distance from the screen
      // centre: pixel (1110, 540) starts 1.5 units to the right. The camera's rotation is ignored.
      return UiRay{p + glm::vec3((sp.x - 960) / 100, (sp.y - 540) / 100, 0), {0, 0, 1}};
    };
    CanvasCameraBridge::worldToScreenPoint = [](const Component* cam, glm::vec3 wp) -> std::optional<glm::vec3> {
      glm::vec3 d = wp - cam->GetTransform()->GetPosition();
      // The reverse of the ray function above: 1.5 units to the right gives pixel 1110 again, and
      // z is the depth in front of the camera.
      return glm::vec3(d.x * 100 + 960, d.y * 100 + 540, d.z);
    };
  }
  ~BridgeScope() {
    CanvasCameraBridge::screenPointToRay = ray;
    CanvasCameraBridge::worldToScreenPoint = toScreen;
  }
};
}  // namespace

TEST(Canvas, CameraAndWorldCanvasesRayCastThroughTheCamera) {
  testsupport::TestWorld w;
  BridgeScope bridge;  // over the run's own camera functions, installed at its start
  auto* cam = w.CreateWith<FakeCamera>("Camera");
  cam->GetTransform()->SetPosition({0, 0, -10});

  Canvas* screen = uitest::MakeCanvas(w, "CameraCanvas");
  screen->renderMode = RenderMode::ScreenSpaceCamera;
  screen->worldCamera = Ref<Component>(cam);
  screen->planeDistance = 100;
  // Applies the camera layout now, without a frame. The screen is 19.2 x 10.8 world units at 100
  // pixels each, so the corners lie at 9.6 and 5.4 from the centre, and the plane is at -10 + 100
  // = 90.
  screen->ApplyScreenLayout();
  auto corners = screen->GetRectTransform()->GetWorldCorners();
  EXPECT_NEAR(corners[0].x, -9.6f, 1e-4);
  EXPECT_NEAR(corners[2].y, 5.4f, 1e-4);
  EXPECT_NEAR(corners[0].z, 90.0f, 1e-4);
  uitest::MakeImage(w, screen, "Far", {0, 0}, {100, 100});

  GameObject* worldGo = w.Create("WorldCanvas");
  auto* wrt = worldGo->AddComponent<RectTransform>();
  auto* world = worldGo->AddComponent<Canvas>();
  world->renderMode = RenderMode::WorldSpace;
  world->worldCamera = Ref<Component>(cam);
  // A world canvas keeps whatever rect it is given (set after leaving the overlay mode).
  wrt->SetSizeDelta({4, 2});
  // With a scale of 1 the sizeDelta is directly in world units: 4 wide and 2 high.
  wrt->SetLocalScale({1, 1, 1});
  wrt->SetPosition({0, 0, 5});
  worldGo->AddComponent<Image>();

  auto names = [](glm::vec2 p) {
    std::vector<std::string> out;
    for (const auto& r : EventSystem::RaycastAllAt(p)) out.push_back(r.gameObject->GetName());
    return out;
  };
  // Nearer first among camera-seen canvases of the same order; the world canvas is 2 x 4 wide.
  EXPECT_EQ(names({960, 540}), (std::vector<std::string>{"WorldCanvas", "Far"}));
  // 150 pixels are 1.5 world units. Far ends 75 pixels from the centre, while the world canvas
  // reaches 2 units, so only the latter is hit; at 250 pixels both are missed.
  EXPECT_EQ(names({960 + 150, 540}), (std::vector<std::string>{"WorldCanvas"}));
  EXPECT_TRUE(names({960 + 250, 540}).empty());
  auto hits = EventSystem::RaycastAllAt({960, 540});
  // Distances are measured from the camera at z = -10: 15 to the world canvas at 5, and 100 to the
  // plane at 90.
  EXPECT_NEAR(hits[0].distance, 15.0f, 1e-4);
  EXPECT_NEAR(hits[1].distance, 100.0f, 1e-3);
}

namespace {
// Gives the events a bound method to call, and counts the calls for each object.
struct Listener {
  int hits = 0;
  void Hit() { ++hits; }
};
}  // namespace

TEST(UIEvent, RemovesBoundMethodsAndSurvivesAThrowingListener) {
  UIEvent<> e;
  Listener a, b;
  // Removal below passes a new Action, so it works by comparing object and method and not by the
  // identity of the one added here.
  e.AddListener(Action<>(&a, &Listener::Hit));
  e.AddListener([] { throw std::runtime_error("listener failed"); });
  e.AddListener(Action<>(&b, &Listener::Hit));
  testsupport::LogCapture log;
  e.Invoke();
  EXPECT_EQ(a.hits, 1);
  EXPECT_EQ(b.hits, 1);  // still called after the failure
  // The exception ends up in the log and does not leave Invoke; otherwise the test would stop at
  // that call.
  EXPECT_TRUE(log.Contains(LogType::Exception, "listener failed"));
  e.RemoveListener(Action<>(&a, &Listener::Hit));
  // What remains is the throwing listener and b.
  EXPECT_EQ(e.GetListenerCount(), 2);
  e.RemoveAllListeners();
  e.Invoke();
  EXPECT_EQ(b.hits, 1);
}

TEST(SpriteAtlas, LoadsFromContentAndImagesReferenceSprites) {
  testsupport::TestWorld::Config c;
  // Assets are loaded by their path below resources without the .atlas.json or .sprite.json
  // ending, so this one is Atlases/Commonly, and its name is just the last part.
  c.files = {{"resources/Atlases/Commonly.atlas.json",
              R"({"texture": "commonly", "sprites": [{"name": "coin", "rect": [0, 0, 64, 64]}]})"},
             {"resources/Icons/Star.sprite.json", R"({"texture": "icons", "rect": [8, 8, 32, 48], "pivot": [0.5, 0]})"},
             {"resources/Atlases/Broken.atlas.json", R"({"sprites": [{"name": 3}]})"},
             {"resources/UI/Icon.json", R"({"rect": {"sizeDelta": [1, 1]},
                "components": [{"type": "Image", "fields": {"sprite": {"asset": "Icons/Star"}}}]})"}};
  testsupport::TestWorld w(c);
  auto* atlas = Resources::Load<SpriteAtlas>("Atlases/Commonly");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->GetName(), "Commonly");
  ASSERT_NE(atlas->GetSprite("coin"), nullptr);
  EXPECT_EQ(atlas->GetSprite("coin")->atlas, atlas);
  testsupport::LogCapture log;
  // One entry whose name is not text makes the whole load fail with null, and the logged error
  // names the asset.
  EXPECT_EQ(Resources::Load<SpriteAtlas>("Atlases/Broken"), nullptr);
  EXPECT_TRUE(log.Contains(LogType::Error, "Broken"));

  GameObject* icon = w.Instantiate("UI/Icon");
  ASSERT_NE(icon, nullptr);
  auto* image = icon->GetComponent<Image>();
  ASSERT_NE(image->GetActiveSprite(), nullptr);
  EXPECT_EQ(image->GetActiveSprite()->rect, Rect(8, 8, 32, 48));
  image->SetNativeSize();
  // The sprite file gives no pixelsPerUnit, so a pixel becomes one canvas unit. Only the width and
  // height of the rect matter here, not its offset of 8, 8.
  EXPECT_EQ(image->GetRectTransform()->GetSizeDelta(), glm::vec2(32, 48));
}

TEST(Canvas, CameraCanvasFillsARealCamerasViewAndTakesTaps) {
  testsupport::TestWorld w;
  testsupport::InputDriver input(w);
  auto* cam = w.CreateWith<Camera>("Main Camera");
  // The camera is moved and turned so that a canvas placed along the world axes, or around the
  // origin, would fail the corner checks.
  cam->GetTransform()->SetPosition({1, 2, -3});
  cam->GetTransform()->SetEulerAngles({10, 20, 0});
  Canvas* canvas = uitest::MakeCanvas(w);
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = Ref<Component>(cam);
  canvas->planeDistance = 10;
  auto corners = canvas->GetRectTransform()->GetWorldCorners();
  // Projecting the world corners back must give the corners of the screen, with planeDistance as
  // their depth.
  glm::vec3 bl = cam->WorldToScreenPoint(corners[0]), tr = cam->WorldToScreenPoint(corners[2]);
  EXPECT_NEAR(bl.x, 0, 1e-2);
  EXPECT_NEAR(bl.y, 0, 1e-2);
  EXPECT_NEAR(tr.x, 1920, 1e-2);
  EXPECT_NEAR(tr.y, 1080, 1e-2);
  EXPECT_NEAR(bl.z, 10, 1e-3);
  Image* img = uitest::MakeImage(w, canvas, "Button", {300, -100}, {200, 100});
  int clicks = 0;
  img->GetGameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  ASSERT_TRUE(input.TapOnAndRun("Canvas/Button"));
  EXPECT_EQ(clicks, 1);
  // The canvas covers the screen like an overlay would: the centre is 300, -100 units away.
  auto hits = EventSystem::RaycastAllAt(Px({300, -100}));
  // Only the image is hit, since the canvas object carries no graphic of its own.
  ASSERT_EQ(hits.size(), 1u);
  glm::vec3 eye = cam->GetTransform()->GetPosition(), forward = cam->GetTransform()->GetForward();
  // The point is off centre, so the ray to it is longer than 10. Taking the part along the
  // camera's forward direction gives the depth of the plane.
  EXPECT_NEAR(glm::dot(hits[0].worldPosition - eye, forward), 10.0f, 1e-3);
}

TEST(Canvas, ScreenCanvasUnderAPlainObjectStillCoversTheScreen) {
  testsupport::TestWorld w;
  GameObject* holder = w.Create("Panel");
  holder->GetTransform()->SetPosition({-300, 40, 7});
  holder->GetTransform()->SetLocalEulerAngles({0, 0, 30});
  Canvas* canvas = uitest::MakeCanvas(w, "Screen");
  // Passing false keeps the local values, so the canvas would take on the holder's offset and its
  // turn of 30 degrees. The layout has to cancel both.
  canvas->GetTransform()->SetParent(holder->GetTransform(), false);
  Image* button = uitest::MakeImage(w, canvas, "Button", {0, 0}, {200, 100});
  canvas->ApplyScreenLayout();
  const auto corners = canvas->GetRectTransform()->GetWorldCorners();
  const glm::vec2 screen = Screen::GetSize();
  EXPECT_NEAR(corners[0].x, 0.0f, 1e-3);
  EXPECT_NEAR(corners[0].y, 0.0f, 1e-3);
  EXPECT_NEAR(corners[2].x, screen.x, 1e-3);
  EXPECT_NEAR(corners[2].y, screen.y, 1e-3);
  // What is on it is where the screen shows it, and takes the touch there.
  const auto hits = EventSystem::RaycastAllAt(screen * 0.5f);
  ASSERT_FALSE(hits.empty());
  // The first hit is the front one, and it must be the button in the middle of the screen.
  EXPECT_EQ(hits[0].gameObject, button->GetGameObject());
}
