#pragma once
// A headless run on the shipped tables, templates and atlases for the data sources: the root
// object (without its start-up) for the current level, the pool, the
// panel manager with a listener panel that records every UI message, the ads stand-in, and a
// record of "ENTER_LEVEL".
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/UI/RectTransform.h"
#include "game/core/Messenger.h"
#include "game/core/Startup/Global.h"
#include "game/core/Vanto/ObjectPool.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/data/Player.h"
#include "support/SdkHarness.h"
#include "support/ShippedContent.h"
#include "support/TableFixture.h"
#include "support/TestWorld.h"

namespace datasourcetest {

using Msg = Vanto::GlobalConstans::UIMessageContent;
using Tag = Vanto::GlobalConstans::UITag;

// Records every UI message while open.
class ListenerPanel : public Vanto::UISubController {
 public:
  static inline std::vector<Msg>* sink = nullptr;
  Vanto::UILayer layer() const override { return Vanto::UILayer::Overlay; }
  void Init(engine::GameObject* root) override {
    UISubController::Init(root);
    for (int m = 0; m < Vanto::GlobalConstans::UIMessageCount; ++m) {
      const auto message = static_cast<Msg>(m);
      p_messageEventDic[message] = [message] {
        if (sink) sink->push_back(message);
      };
    }
  }
};

// The panel manager; the listener's root is made here, the other panels come from content.
class TestUIRoot : public Vanto::UIMainController {
 public:
  engine::GameObject* CreatGameObject(Tag tag) override {
    if (tag != Tag::Main) return UIBaseController::CreatGameObject(tag);
    engine::GameObject* go = engine::GameObject::Create("Listener");
    go->AddComponent<engine::RectTransform>();
    return go;
  }
};

// The root object without its start-up: only what the data sources read of it (the level).
class QuietGlobal : public Global {
 public:
  void Awake() override {}
  void Start() override {}
};

class DataSourceWorld {
 public:
  explicit DataSourceWorld(testsupport::TestWorld::Config config = {}) : world(std::move(config)) {
    engine::GameObject* root = world.Create("Global");
    root->SetTag("Global");
    global = root->AddComponent<QuietGlobal>();
    world.Create("Pool")->AddComponent<Vanto::ObjectPool>();
    engine::GameObject* uiRoot = world.Create("UIRoot");
    uiRoot->AddComponent<engine::RectTransform>();
    ui = uiRoot->AddComponent<TestUIRoot>();
    ListenerPanel::sink = &messages;
    ui->OpenControllerr<ListenerPanel>(Tag::Main);
    Messenger::AddListener<int>("ENTER_LEVEL", [this](int level) { entered.push_back(level); });
  }
  ~DataSourceWorld() {
    ListenerPanel::sink = nullptr;
    Messenger::Cleanup();
  }
  int Count(Msg m) const {
    int n = 0;
    for (Msg x : messages) n += x == m;
    return n;
  }

  testsupport::TestWorld world;
  testsupport::SdkHarness sdk;
  testsupport::ShippedContent content;
  testsupport::TableFixture tables = testsupport::TableFixture::Shipped();
  Global* global = nullptr;
  Vanto::UIBaseController* ui = nullptr;
  std::vector<Msg> messages;
  std::vector<int> entered;
};

}  // namespace datasourcetest
