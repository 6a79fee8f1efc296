/*
 * Keeps a list of delayed answers and runs them from a per-frame pump. Scheduling stamps an answer
 * with a token, an earliest frame and an earliest time; Pump advances both clocks, takes the due
 * items out of the list and runs them. List, clocks and token counter form one shared state
 * without a lock, so scheduling, cancelling and pumping belong on one thread.
 */
#include "engine/Sdk/SdkDispatcher.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/Core/GuardedCall.h"
#include "engine/Core/Time.h"
#include "engine/Sdk/SdkLog.h"
#include "engine/Sdk/SdkSettings.h"
#include "engine/Platform/AreaEntries.h"

namespace engine::sdk {

namespace {
struct Item {
  SdkDispatcher::Token token;
  std::int64_t dueFrame;
  double dueTime;
  Action<> answer;
};
struct State {
  std::vector<Item> items;
  std::int64_t frame = 0;
  double time = 0;
  SdkDispatcher::Token next = 1;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

// The frame bound holds even for a zero delay: scheduled in frame 10 at time 2.0 with delay 0.5,
// an answer needs frame 11 and time 2.5. A negative delay counts as zero.
SdkDispatcher::Token SdkDispatcher::Schedule(double delaySeconds, Action<> answer) {
  State& s = S();
  Token t = s.next++;
  s.items.push_back({t, s.frame + 1, s.time + std::max(0.0, delaySeconds), std::move(answer)});
  return t;
}

// Counts the delay from the previous answer's due time if that is still pending and later than
// now: previous due at 3.0, now 2.0, delay 0.5 gives 3.5. With delay 0 the times tie and the
// higher token runs second. A token no longer in the list, or 0, which is never issued, makes this
// a plain Schedule.
SdkDispatcher::Token SdkDispatcher::ScheduleAfter(Token previous, double delaySeconds, Action<> answer) {
  State& s = S();
  double base = s.time;
  std::int64_t frame = s.frame + 1;
  for (const Item& i : s.items) {
    if (i.token == previous) {
      base = std::max(base, i.dueTime);
      frame = std::max(frame, i.dueFrame);
    }
  }
  Token t = s.next++;
  s.items.push_back({t, frame, base + std::max(0.0, delaySeconds), std::move(answer)});
  return t;
}

void SdkDispatcher::Cancel(Token token) {
  auto& v = S().items;
  v.erase(std::remove_if(v.begin(), v.end(), [&](const Item& i) { return i.token == token; }), v.end());
}

bool SdkDispatcher::IsPending(Token token) {
  for (const Item& i : S().items) {
    if (i.token == token) return true;
  }
  return false;
}

void SdkDispatcher::Pump(double unscaledDt) {
  State& s = S();
  ++s.frame;
  s.time += std::max(0.0, unscaledDt);
  // Collect what is due now, in due-time then schedule order; answers scheduled while
  // running are due next frame at the earliest.
  std::vector<Item> due;
  for (auto it = s.items.begin(); it != s.items.end();) {
    // The small tolerance absorbs rounding in the summed frame times, which could otherwise hold
    // an answer back one more frame.
    if (it->dueFrame <= s.frame && it->dueTime <= s.time + 1e-9) {
      due.push_back(std::move(*it));
      it = s.items.erase(it);
    } else {
      ++it;
    }
  }
  std::stable_sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
    return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.token < b.token;
  });
  // The due items have already left the shared list, so an answer may schedule others without
  // disturbing this loop.
  for (const Item& i : due) {
    GuardedCall(i.answer, [](const std::exception* e) { SdkLog::ReportException(e ? e->what() : "unknown exception"); });
  }
}

std::size_t SdkDispatcher::PendingCount() { return S().items.size(); }

// The clocks and the token counter keep running, so a token held from before can't match a later
// answer.
void SdkDispatcher::Clear() { S().items.clear(); }

}  // namespace engine::sdk

namespace engine {
// Answers arrive at the frame's async-completion step. Each run starts with fresh stand-ins
// scripted from its settings; its end drops pending answers.
void areas::SdkFrame() { sdk::SdkDispatcher::Pump(Time::GetUnscaledDeltaTime()); }
void areas::SdkStart() { sdk::SdkSettings::Apply(); }
void areas::SdkStop() { sdk::SdkSettings::Finish(); }
}  // namespace engine
