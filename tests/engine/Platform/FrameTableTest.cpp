// The engine areas' steps run in the frame table's order, whatever a run touched first.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Animation/Animation.h"
#include "engine/Animation/AnimationClip.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/App/Application.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Resources.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Resources/TextAsset.h"
#include "engine/Tween/Tween.h"
#include "support/CallbackRecorder.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using testsupport::Journal;

namespace {

// Plays its object's audio source from an animation event.
struct EventSpeaker : engine::Component {
  template <class V>
  void Visit(V& v) {
    v.Method("Boom", &EventSpeaker::Boom);
  }
  void Boom() {
    Journal::Add("event.Boom");
    GetComponent<engine::AudioSource>()->Play();
  }
};

struct TriggerLog : engine::Component {
  void OnTriggerEnter(engine::Collider* other) override { Journal::Add("trigger." + other->GetGameObject()->GetName()); }
};

engine::Action<engine::AsyncOperation*> Note(const char* line) {
  return engine::Action<engine::AsyncOperation*>([l = std::string(line)](engine::AsyncOperation*) { Journal::Add(l); });
}

}  // namespace

BOLTMERE_REGISTER_COMPONENT(EventSpeaker, "Test::FrameTable::EventSpeaker")
BOLTMERE_REGISTER_COMPONENT(TriggerLog, "Test::FrameTable::TriggerLog")

// Loads started in the other order still finish in the table's: assets, then the scene that
// may use them.
TEST(FrameTable, AResourceAndASceneLoadFinishingInOneFrameCompleteInTableOrder) {
  testsupport::TestWorld::Config config;
  config.files = {{"scenes/Next.json", R"({"objects": [{"name": "Arrived"}]})"},
                  {"resources/Texts/Note.txt", "hello"}};
  testsupport::TestWorld world(config);
  Journal::Clear();
  auto scene = engine::SceneManager::LoadSceneAsync("Next");
  scene->AddCompleted(Note("scene"));
  auto text = engine::Resources::LoadAsync<engine::TextAsset>("Texts/Note");
  text->AddCompleted(Note("resource"));
  world.Step();
  ASSERT_TRUE(scene->IsDone());
  ASSERT_TRUE(text->IsDone());
  EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"resource", "scene"})) << Journal::Text();
  EXPECT_NE(engine::GameObject::Find("Arrived"), nullptr);
}

// The audio source is enabled before the animation exists, yet the sound an animation event
// starts advances in that same frame, as one started in Update would.
TEST(FrameTable, AnAnimationEventThatPlaysAudioAdvancesTheSoundInItsFrame) {
  testsupport::TestWorld world;
  auto sound = std::make_unique<engine::AudioClip>();
  sound->SetName("boom");
  sound->length = 1.0f;
  auto clip = std::make_unique<engine::AnimationClip>();
  clip->SetName("fire");
  clip->length = 1.0f;
  clip->frameRate = 30.0f;
  engine::AnimationEvent boom;
  boom.time = 0.05f;  // inside the fourth frame
  boom.functionName = "Boom";
  clip->AddEvent(boom);

  engine::GameObject* gun = world.Create("gun");
  auto* source = gun->AddComponent<engine::AudioSource>();
  source->SetClip(sound.get());
  gun->AddComponent<EventSpeaker>();
  auto* anim = gun->AddComponent<engine::Animation>();
  anim->SetClip(clip.get());
  Journal::Clear();
  ASSERT_TRUE(anim->Play("fire"));
  int frames = 0;
  while (Journal::Lines().empty() && frames < 10) {
    world.Step();
    ++frames;
  }
  ASSERT_EQ(Journal::Lines(), (std::vector<std::string>{"event.Boom"}));
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->GetTime(), 1.0f / 60.0f, 1e-5f);
}

// Physics contacts are delivered in the fixed step, before tweens advance in the same frame.
TEST(FrameTable, APhysicsContactComesBeforeATweenOfTheSameFrame) {
  testsupport::TestWorld world;
  float value = 0;
  auto tween = engine::Tween::Float(0, 1, 1, [&](float v) {
    value = v;
    Journal::Add("tween");
  });
  engine::GameObject* zone = world.Create("zone");
  zone->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  zone->AddComponent<TriggerLog>();
  engine::GameObject* ball = world.Create("ball");
  ball->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
  ball->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
  Journal::Clear();
  world.Step(2);  // the first fixed step falls in frame 2
  EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"tween", "trigger.ball", "tween"})) << Journal::Text();
  EXPECT_GT(value, 0.0f);
}

// Pause listeners are called inside SetPaused; one that fails, whatever it throws, is logged
// and the next one is still told.
TEST(FrameTable, AFailingPauseListenerIsLoggedAndTheNextOneRuns) {
  testsupport::TestWorld world;
  testsupport::LogCapture log;
  bool told = false;
  const engine::Action<bool> thrower([](bool) { throw 7; });
  const engine::Action<bool> listener([&](bool paused) { told = paused; });
  engine::Application::AddPauseListener(thrower);
  engine::Application::AddPauseListener(listener);
  engine::Application::SetPaused(true);
  engine::Application::RemovePauseListener(thrower);
  engine::Application::RemovePauseListener(listener);
  EXPECT_TRUE(told);
  EXPECT_TRUE(log.Contains(engine::LogType::Exception, "pause listener")) << log.Text();
}
