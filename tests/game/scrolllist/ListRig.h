#pragma once
// A circle list built in code for the toolkit's tests: canvas, scroll view, viewport and
// content with its settings, an item template of one size, and a helper whose seats and ring
// state the tests can read and set.
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "game/scrolllist/circle/ScrollCircleComponent.h"
#include "game/scrolllist/circle/ScrollViewHelper.h"
#include "support/TestWorld.h"

namespace scrolltest {

using namespace UIPlugs::ScrollCircleMaker;

// An item view that counts what the helper asks of it and removes its object when destroyed.
class CountingItem : public BaseItem<int> {
 public:
  int updates = 0, frameSteps = 0, destroys = 0;
  void InitComponents() override {}
  void InitEvents() override {}
  void UpdateView(const int& data, int seat) override {
    BaseItem<int>::UpdateView(data, seat);
    ++updates;
  }
  void OnUpdate() override { ++frameSteps; }
  void OnDestroy() override {
    ++destroys;
    if (engine::GameObject* go = gameObject()) engine::Object::Destroy(go);
  }
};

// The helper with its seats opened up for the tests.
class Probe : public ScrollViewHelper<int> {
 public:
  using ScrollViewHelper<int>::ScrollViewHelper;
  using ScrollViewHelper<int>::nowSeat;
  using ScrollViewHelper<int>::contentSite;
  using ScrollViewHelper<int>::contentRect;
  using ScrollViewHelper<int>::lockRefresh;
  using ScrollViewHelper<int>::footSeat;
  using ScrollViewHelper<int>::topSeat;
  using ScrollViewHelper<int>::wholeSize;
};

struct ListSetup {
  ScrollDir dir = ScrollDir::TopToBottom;
  bool circle = false;
  float view = 400;
  float itemLen = 90;
  int spacing = 10;
  int padLead = 10, padTail = 10;
  ScrollType type = ScrollType::Default;
  int stepLen = 0;
  float refresh = 0;
  ScrollSort sort = ScrollSort::FrontDir;
};

class ListRig {
 public:
  ListRig(testsupport::TestWorld& world, const ListSetup& setup) {
    engine::GameObject* canvas = world.Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    root = Rect(world, "List", canvas->GetTransform(), {setup.view, setup.view});
    auto* view = Rect(world, "Viewport", root->GetTransform(), {0, 0});
    auto* viewRect = static_cast<engine::RectTransform*>(view->GetTransform());
    viewRect->SetAnchorMin({0, 0});
    viewRect->SetAnchorMax({1, 1});
    engine::GameObject* contentObject = Rect(world, "Content", view->GetTransform(), {0, 0});
    content = static_cast<engine::RectTransform*>(contentObject->GetTransform());
    bool vertical = setup.dir == ScrollDir::TopToBottom || setup.dir == ScrollDir::BottomToTop;
    templ = Rect(world, "Item", canvas->GetTransform(),
                 vertical ? glm::vec2(200, setup.itemLen) : glm::vec2(setup.itemLen, 100));
    scroll = root->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewRect;
    settings = contentObject->AddComponent<ScrollCircleComponent>();
    settings->_baseItem = templ;
    settings->_scrollDir = setup.dir;
    settings->_scrollType = setup.type;
    settings->_scrollSort = setup.sort;
    settings->_isCircleEnable = setup.circle;
    settings->_stepLen = setup.stepLen;
    settings->_refreshRatio = setup.refresh;
    settings->_spacing = {setup.spacing, setup.spacing};
    LeadingSide(settings->_padding, setup.dir) = setup.padLead;
    TrailingSide(settings->_padding, setup.dir) = setup.padTail;
  }

  Probe& Make() {
    helper = std::make_unique<Probe>(content, [this] {
      auto item = std::make_unique<CountingItem>();
      items.push_back(item.get());
      return item;
    });
    return *helper;
  }
  // Appends entries 0 .. count - 1 the way the level wheel does, then starts the list.
  Probe& Start(int count) {
    if (!helper) Make();
    for (int i = 0; i < count; ++i) helper->AddItem(i, INT_MAX);
    helper->OnStart(nullptr);
    return *helper;
  }
  // The scroll view's position-changed notification.
  void Notify() { scroll->onValueChanged.Invoke(glm::vec2(0.0f)); }
  // Entry shown by ring slot k, from the item names ("Item" + entry).
  std::string HeadName() const {
    engine::Transform* t = content->GetChild(Reversed() ? content->GetChildCount() - 1 : 0);
    return t ? t->GetGameObject()->GetName() : std::string();
  }
  bool Reversed() const {
    return settings->_scrollDir == ScrollDir::BottomToTop || settings->_scrollDir == ScrollDir::RightToLeft;
  }

  engine::GameObject* root = nullptr;
  engine::GameObject* templ = nullptr;
  engine::RectTransform* content = nullptr;
  engine::ScrollRect* scroll = nullptr;
  ScrollCircleComponent* settings = nullptr;
  std::unique_ptr<Probe> helper;
  std::vector<CountingItem*> items;

 private:
  static engine::GameObject* Rect(testsupport::TestWorld& world, const std::string& name,
                                  engine::Transform* parent, glm::vec2 size) {
    engine::GameObject* go = world.Create(name);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetParent(parent, false);
    rt->SetSizeDelta(size);
    return go;
  }
};

}  // namespace scrolltest
