#include "engine/UI/EventSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/IEventSystemHandler.h"
#include "engine/UI/Mask.h"
#include "engine/UI/PointerEventData.h"
#include "engine/UI/ScrollRect.h"
#include "support/InputDriver.h"
#include "support/TestWorld.h"
#include "UiTestScene.h"

using namespace engine;

namespace {

// Records the pointer events it receives, in order.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public ISelectHandler,
                 public IDeselectHandler {
 public:
  std::vector<std::string> events;
  void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
  void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
  void OnPointerDown(PointerEventData& e) override {
    events.push_back("down");
    e.GetEventSystem()->SetSelectedGameObject(GetGameObject(), e);
  }
  void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
  void OnPointerClick(PointerEventData& e) override { events.push_back("click" + std::to_string(e.clickCount)); }
  void OnSelect(BaseEventData&) override { events.push_back("select"); }
  void OnDeselect(BaseEventData&) override { events.push_back("deselect"); }
};

struct UiScene {
  testsupport::TestWorld world;
  testsupport::InputDriver input{world};
  Canvas* canvas = uitest::MakeCanvas(world);
  int clicks = 0;

  Button* MakeButton(Component* parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
    Image* img = uitest::MakeImage(world, parent, name, pos, size);
    auto* b = img->GetGameObject()->AddComponent<Button>();
    b->onClick.AddListener([this] { ++clicks; });
    return b;
  }
  // Canvas units to screen pixels (1.5 per unit, origin at the canvas centre).
  static glm::vec2 Px(glm::vec2 canvasPoint) { return glm::vec2(960, 540) + canvasPoint * 1.5f; }
};

}  // namespace

TEST(EventSystem, ClickNeedsDownAndUpOnTheSameObject) {
  UiScene s;
  Button* a = s.MakeButton(s.canvas, "A", {-200, 0}, {200, 100});
  s.MakeButton(s.canvas, "B", {200, 0}, {200, 100});
  s.input.Tap(UiScene::Px({-200, 0}));
  ASSERT_TRUE(s.input.RunUntilIdle());
  EXPECT_EQ(s.clicks, 1);
  EXPECT_TRUE(s.input.TapOnAndRun("Canvas/A"));
  EXPECT_EQ(s.clicks, 2);

  // Pressed on A, released on B: no click anywhere.
  s.input.Down(UiScene::Px({-200, 0}));
  s.input.Move(UiScene::Px({200, 0}), 0, 0.05);
  s.input.Up(0, 0.1);
  ASSERT_TRUE(s.input.RunUntilIdle());
  EXPECT_EQ(s.clicks, 2);

  // Not interactable, or blocked by a non-interactable group: no click.
  a->SetInteractable(false);
  EXPECT_TRUE(s.input.TapOnAndRun("Canvas/A"));
  a->SetInteractable(true);
  auto* group = a->GetGameObject()->AddComponent<CanvasGroup>();
  group->interactable = false;
  EXPECT_TRUE(s.input.TapOnAndRun("Canvas/A"));
  EXPECT_EQ(s.clicks, 2);
  group->interactable = true;
  EXPECT_TRUE(s.input.TapOnAndRun("Canvas/A"));
  EXPECT_EQ(s.clicks, 3);
}

// A cell whose holder is scaled flat in depth, (s, s, 0), still takes taps where it is drawn:
// the point maps back onto its plane instead of through a singular inverse.
TEST(EventSystem, ButtonUnderAFlatScaledParentTakesTheTap) {
  UiScene s;
  RectTransform* holder = uitest::MakeRect(s.world, s.canvas, "Holder", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {-200, 0}, {170, 170});
  holder->SetLocalScale({0.5f, 0.5f, 0.0f});
  s.MakeButton(holder, "Btn", {0, 0}, {170, 170});
  // Within the drawn half size, then just outside it.
  s.input.Tap(UiScene::Px({-200 + 40, 0}));
  ASSERT_TRUE(s.input.RunUntilIdle());
  EXPECT_EQ(s.clicks, 1);
  s.input.Tap(UiScene::Px({-200 + 50, 0}));
  ASSERT_TRUE(s.input.RunUntilIdle());
  EXPECT_EQ(s.clicks, 1);
  ASSERT_TRUE(s.input.TapOnAndRun("Canvas/Holder/Btn"));
  EXPECT_EQ(s.clicks, 2);
}

TEST(EventSystem, DragPastTheThresholdIsNotAClick) {
  UiScene s;
  RectTransform* view = uitest::MakeRect(s.world, s.canvas, "View", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {400, 300});
  view->GetGameObject()->AddComponent<Image>();
  RectTransform* content = uitest::MakeRect(s.world, view, "Content", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 1000});
  auto* scroll = view->GetGameObject()->AddComponent<ScrollRect>();
  scroll->content = Ref<RectTransform>(content);
  scroll->horizontal = false;
  s.MakeButton(content, "Item", {0, 350}, {300, 100});  // centred in the view

  // 6 pixels stays under the 10 pixel threshold: still a click.
  s.input.Drag(UiScene::Px({0, 0}), UiScene::Px({0, 0}) + glm::vec2(0, 6), 0.1);
  ASSERT_TRUE(s.input.RunUntilIdle());
  EXPECT_EQ(s.clicks, 1);
  EXPECT_FALSE(scroll->IsDragging());

  // 30 pixels starts a drag of the scroll view: the button gets its up but no click.
  s.input.Drag(UiScene::Px({0, 0}), UiScene::Px({0, 0}) + glm::vec2(0, 30), 0.1, 0, false);
  for (int i = 0; i < 10; ++i) s.world.Step();
  EXPECT_TRUE(scroll->IsDragging());
  s.input.Up();
  ASSERT_TRUE(s.input.RunUntilIdle());
  EXPECT_EQ(s.clicks, 1);
  EXPECT_FALSE(scroll->IsDragging());
  EXPECT_GT(content->GetAnchoredPosition().y, 0.0f);
}

TEST(EventSystem, EventsArriveInOrderAndSelectionMoves) {
  UiScene s;
  Image* a = uitest::MakeImage(s.world, s.canvas, "A", {-200, 0}, {200, 100});
  Image* b = uitest::MakeImage(s.world, s.canvas, "B", {200, 0}, {200, 100});
  auto* ra = a->GetGameObject()->AddComponent<Recorder>();
  auto* rb = b->GetGameObject()->AddComponent<Recorder>();
  s.input.Tap(UiScene::Px({-200, 0}));
  s.input.Source().Tap(UiScene::Px({-200, 0}), 2.0 / 60);  // again within the double-click time
  ASSERT_TRUE(s.input.RunUntilIdle());
  EXPECT_EQ(ra->events, (std::vector<std::string>{"enter", "down", "select", "up", "click1", "exit", "enter", "down",
                                                  "up", "click2", "exit"}));
  ASSERT_TRUE(s.input.TapOnAndRun("Canvas/B"));
  EXPECT_EQ(ra->events.back(), "deselect");
  EXPECT_EQ(rb->events, (std::vector<std::string>{"enter", "down", "select", "up", "click1", "exit"}));
  EXPECT_EQ(EventSystem::GetCurrent()->GetCurrentSelectedGameObject(), b->GetGameObject());
  // A press on nothing clears the selection.
  ASSERT_TRUE(s.input.TapOnAndRun("Canvas"));
  EXPECT_EQ(EventSystem::GetCurrent()->GetCurrentSelectedGameObject(), nullptr);
  EXPECT_EQ(rb->events.back(), "deselect");
}

TEST(EventSystem, RaycastAllIsTopmostFirstAndRespectsGroupsMasksAndTargets) {
  UiScene s;
  Canvas* top = uitest::MakeCanvas(s.world, "Top", 5);
  Image* back = uitest::MakeImage(s.world, s.canvas, "Back", {0, 0}, {400, 400});
  Image* front = uitest::MakeImage(s.world, s.canvas, "Front", {0, 0}, {200, 200});
  Image* above = uitest::MakeImage(s.world, top, "Above", {0, 0}, {100, 100});
  auto names = [](glm::vec2 p) {
    std::vector<std::string> out;
    for (const auto& r : EventSystem::RaycastAllAt(p)) out.push_back(r.gameObject->GetName());
    return out;
  };
  glm::vec2 centre = UiScene::Px({0, 0});
  EXPECT_EQ(names(centre), (std::vector<std::string>{"Above", "Front", "Back"}));
  EXPECT_EQ(names(UiScene::Px({80, 0})), (std::vector<std::string>{"Front", "Back"}));

  // A group that does not block ray casts hides its whole subtree from them.
  auto* group = front->GetGameObject()->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_EQ(names(centre), (std::vector<std::string>{"Above", "Back"}));
  group->blocksRaycasts = true;
  // Not a ray-cast target, or disabled: skipped.
  above->raycastTarget = false;
  back->SetEnabled(false);
  EXPECT_EQ(names(centre), (std::vector<std::string>{"Front"}));
  above->raycastTarget = true;
  back->SetEnabled(true);

  // A child outside its parent's mask is not hit there; inside it is.
  Image* masked = uitest::MakeImage(s.world, front, "Masked", {150, 0}, {200, 50});
  EXPECT_EQ(names(UiScene::Px({150, 0})), (std::vector<std::string>{"Masked", "Back"}));
  front->GetGameObject()->AddComponent<Mask>();
  EXPECT_EQ(names(UiScene::Px({150, 0})), (std::vector<std::string>{"Back"}));
  EXPECT_EQ(names(UiScene::Px({90, 0})), (std::vector<std::string>{"Masked", "Front", "Back"}));
  (void)masked;

  // A nested canvas with its own sorting rises above the higher canvas.
  auto* nested = front->GetGameObject()->AddComponent<Canvas>();
  nested->overrideSorting = true;
  nested->sortingOrder = 10;
  EXPECT_EQ(names(centre), (std::vector<std::string>{"Front", "Above", "Back"}));

  // The pointer over a UI object counts as over one; elsewhere not.
  s.input.Down(centre);
  s.world.Step();
  EXPECT_TRUE(EventSystem::GetCurrent()->IsPointerOverGameObject());
  EXPECT_TRUE(EventSystem::GetCurrent()->IsPointerOverGameObject(0));
  s.input.Move({5, 5});
  s.world.Step();
  EXPECT_FALSE(EventSystem::GetCurrent()->IsPointerOverGameObject(0));
  s.input.Up();
  ASSERT_TRUE(s.input.RunUntilIdle());
}

TEST(EventSystem, RaycastsFollowTheTreesAsTheyChange) {
  UiScene s;
  Image* back = uitest::MakeImage(s.world, s.canvas, "Back", {0, 0}, {400, 400});
  Image* front = uitest::MakeImage(s.world, s.canvas, "Front", {0, 0}, {200, 200});
  const glm::vec2 centre = UiScene::Px({0, 0});
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& r : EventSystem::RaycastAllAt(centre)) out.push_back(r.gameObject->GetName());
    return out;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(names(), (Names{"Front", "Back"}));
  EXPECT_EQ(names(), (Names{"Front", "Back"}));  // the same again, nothing changed
  front->GetGameObject()->SetActive(false);
  EXPECT_EQ(names(), (Names{"Back"}));
  front->GetGameObject()->SetActive(true);
  EXPECT_EQ(names(), (Names{"Front", "Back"}));
  // Moved first among its siblings: drawn first, so below.
  front->GetTransform()->SetSiblingIndex(0);
  EXPECT_EQ(names(), (Names{"Back", "Front"}));
  Image* late = uitest::MakeImage(s.world, s.canvas, "Late", {0, 0}, {50, 50});
  EXPECT_EQ(names(), (Names{"Late", "Back", "Front"}));
  // Into a canvas that sorts higher.
  Canvas* top = uitest::MakeCanvas(s.world, "Top", 5);
  back->GetTransform()->SetParent(top->GetTransform(), false);
  EXPECT_EQ(names(), (Names{"Back", "Late", "Front"}));
  // A nested canvas's sorting is read at each cast: set, then cleared with no other change.
  auto* nested = front->GetGameObject()->AddComponent<Canvas>();
  EXPECT_FALSE(nested->IsRootCanvas());
  EXPECT_EQ(nested->GetRootCanvas(), s.canvas);
  nested->overrideSorting = true;
  nested->sortingOrder = 10;
  EXPECT_EQ(names(), (Names{"Front", "Back", "Late"}));
  nested->overrideSorting = false;
  EXPECT_EQ(names(), (Names{"Back", "Late", "Front"}));
  // Out of its parent canvas, the nested canvas is a root of its own.
  front->GetTransform()->SetParent(nullptr, true);
  EXPECT_TRUE(nested->IsRootCanvas());
  Object::DestroyImmediate(late->GetGameObject());
  const Names left = names();
  EXPECT_EQ(std::count(left.begin(), left.end(), "Late"), 0);
  EXPECT_EQ(std::count(left.begin(), left.end(), "Back"), 1);
}
