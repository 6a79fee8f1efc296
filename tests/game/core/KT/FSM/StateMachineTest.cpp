/*
 * Drives the device and game-play state machines with recording receivers and compares what each
 * receiver was told. A change first moves the current state to the previous one, then calls the
 * hook that belongs to the new state on the receivers in registration order. The game-play machine
 * also keeps the last and current scene names, which it takes from a LevelChanged payload.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/KT/FSM/DeviceFSM.h"
#include "game/core/KT/FSM/GamePlayFSM.h"
#include "game/core/KT/FSM/LevelChanged.h"

using namespace KT::FSM;

namespace {

// The receivers write into one shared list, so the order of calls between them can be seen. Being
// an engine::Object lets a receiver be marked destroyed while it is still registered.
struct DeviceLog : engine::Object, IDeviceState {
  explicit DeviceLog(std::vector<std::string>* out, std::string tag) : out(out), tag(std::move(tag)) {}
  std::vector<std::string>* out;
  std::string tag;
  std::vector<StateParam<DeviceState>> params;
  void Note(const char* op, StateParam<DeviceState>& p) {
    out->push_back(tag + ":" + op);
    // A copy is kept, so the record can be checked after the machine's own is gone.
    params.push_back(p);
  }
  void OnGameLaunched(StateParam<DeviceState>& p) override { Note("launched", p); }
  void OnPaused(StateParam<DeviceState>& p) override { Note("paused", p); }
  void OnResume(StateParam<DeviceState>& p) override { Note("resume", p); }
  void OnQuit(StateParam<DeviceState>& p) override { Note("quit", p); }
};

struct GameLog : IGameState {
  std::vector<std::string> calls;
  void OnLogin(StateParam<GameState>&) override { calls.push_back("login"); }
  void OnLevelChanged(StateParam<GameState>& p) override {
    calls.push_back("level prev=" + std::to_string(static_cast<int>(p.prevGameState)));
  }
  void OnMuteChanged(StateParam<GameState>& p) override {
    // The cast throws std::bad_any_cast unless the payload is exactly a short; a plain int would
    // fail, hence the static_cast in the test below.
    calls.push_back("mute " + std::to_string(std::any_cast<short>(p.obj)));
  }
};

}  // namespace

TEST(DeviceFSM, ForwardsChangesInRegistrationOrder) {
  DeviceFSM fsm;
  std::vector<std::string> calls;
  DeviceLog a(&calls, "a"), b(&calls, "b");
  fsm.registerStateReceiver(&a);
  fsm.registerStateReceiver(nullptr);  // ignored
  fsm.registerStateReceiver(&b);
  // Registering twice is not filtered out: each change reaches a, b and then a again.
  fsm.registerStateReceiver(&a);  // told twice

  fsm.handleStateChg(DeviceState::GamePaused);
  fsm.handleStateChg(DeviceState::GameResume);
  EXPECT_EQ(fsm.PreState(), DeviceState::GamePaused);
  EXPECT_EQ(fsm.NowState(), DeviceState::GameResume);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:paused", "b:paused", "a:paused", "a:resume", "b:resume", "a:resume"}));
  EXPECT_EQ(b.params.back().prevGameState, DeviceState::GamePaused);
  EXPECT_EQ(b.params.back().NowGameState, DeviceState::GameResume);
  EXPECT_FALSE(b.params.back().obj.has_value());

  calls.clear();
  // The state still moves on, so the next change would see None as its previous state.
  fsm.handleStateChg(DeviceState::None);  // recorded, nobody told
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(fsm.PreState(), DeviceState::GameResume);
  EXPECT_EQ(fsm.NowState(), DeviceState::None);

  // A destroyed receiver is skipped rather than called through a dead pointer.
  b.MarkDestroyed();
  fsm.handleStateChg(DeviceState::GameQuit);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:quit", "a:quit"}));
}

TEST(GamePlayFSM, LevelChangeRecordsScenesOnlyWithItsPayload) {
  GamePlayFSM fsm;
  StateParam<GameState> p;
  p.obj = LevelChanged{"Splash", "Bake_1"};
  // The state itself does advance, which is why the second call reports LevelChanged as its
  // previous state.
  fsm.handleStateChg(p, GameState::LevelChanged);  // no receiver: names stay
  EXPECT_EQ(fsm.CurScene(), "Splash");
  EXPECT_EQ(fsm.LastScene(), "");

  GameLog log;
  fsm.registerStateReceiver(&log);
  fsm.handleStateChg(p, GameState::LevelChanged);
  EXPECT_EQ(fsm.LastScene(), "Splash");
  EXPECT_EQ(fsm.CurScene(), "Bake_1");
  EXPECT_EQ(p.prevGameState, GameState::LevelChanged);
  EXPECT_EQ(p.NowGameState, GameState::LevelChanged);

  StateParam<GameState> other;
  other.obj = std::string("Game");
  // The receiver is still told, giving the second "level" entry, but a payload of another type
  // leaves both scene names alone.
  fsm.handleStateChg(other, GameState::LevelChanged);
  EXPECT_EQ(fsm.CurScene(), "Bake_1");

  StateParam<GameState> mute;
  mute.obj = static_cast<short>(3);
  fsm.handleStateChg(mute, GameState::MuteChanged);
  fsm.handleStateChg(mute, GameState::Init);  // tells nobody
  EXPECT_EQ(fsm.NowState(), GameState::Init);
  // 5 is the integer value of LevelChanged, so renumbering GameState changes these strings. Both
  // entries show it because the state before each was already LevelChanged.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"level prev=5", "level prev=5", "mute 3"}));
  EXPECT_FALSE(fsm.InitOK());
}
