// The circle lists built in code: ring sizes and the worked seat examples in every direction,
// circular wraps, clamped edits and their errors, seeks, throttling, Limit steps, animated
// moves, and the settings component's maker handling.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ListRig.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/TypeRegistry.h"
#include "game/scrolllist/circle/TypesObtainer.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using namespace scrolltest;
using engine::LogType;
using testsupport::LogCapture;
using testsupport::TestWorld;

namespace {

// Passed to the overloads of DelItem, ToLocation and SwapItem that look an entry up by value
// instead of by position.
const std::function<bool(const int&, const int&)> kEqual = [](const int& a, const int& b) { return a == b; };

// One move of the list and what must hold after it. The steps of a case run on the same rig, so
// each starts from the seat and ring position the previous one left.
struct SeatStep {
  float seat;       // written as the scroll view would, then notified
  float seatAfter;  // after the helper's refresh (differs on a wrap)
  int dataIdx, itemIdx, site;
  std::string head;  // name of the head item
};

// The fields from ring to seat are the values expected right after the start, with entry 0 at the
// head. The steps then move the list on from there.
struct SeatCase {
  const char* name;
  ScrollDir dir;
  bool circle;
  int entries;
  int ring;
  float contentLen, site, seat;
  std::vector<SeatStep> steps;
};

class CircleList : public ::testing::Test {
 protected:
  LogCapture log;
  TestWorld world;
};

}  // namespace

TEST_F(CircleList, RingCoversTheViewPlusTwoOfTheTruncatedWholeSize) {
  // The whole size is item length plus spacing with the fraction dropped, so 90.7 + 10 gives 100.
  // The ring is the view divided by that, rounded up, plus two: 400 / 100 gives 4 + 2 = 6, while
  // 401 needs a fifth item and gives 7. A view of 0 still keeps the two extras.
  struct Case {
    float view, itemLen;
    int spacing, ring, whole;
  } cases[] = {{400, 90, 10, 6, 100}, {401, 90, 10, 7, 100}, {400, 90.7f, 10, 6, 100}, {0, 50, 0, 2, 50}};
  for (const Case& c : cases) {
    ListSetup setup;
    setup.view = c.view, setup.itemLen = c.itemLen, setup.spacing = c.spacing;
    ListRig rig(world, setup);
    // The helper is built but not started, so the ring size and the whole size must already be
    // settled by its construction.
    Probe& h = rig.Make();
    EXPECT_EQ(rig.settings->initItems(), c.ring) << c.view << " / " << c.itemLen;
    EXPECT_EQ(h.wholeSize().Height, c.whole);
  }
}

// The head item sits at the first site plus 100 for each entry: entry 1 at 10 + 100 = 110,
// circular entry 9 at 410 + 900 = 1310. At seat 95 entry 0, which covers 10 to 100, is still in
// view and heads the ring again. Circular seats are shifted by one data length of 1000, so 1400
// becomes 400 and 0 becomes 1000. Beyond six entries the ring slot and the entry differ: entry 9
// is in slot 9 % 6 = 3.
TEST_F(CircleList, WorkedSeatExamplesRecycleAndWrap) {
  const std::vector<SeatCase> cases = {
      // 20 entries of 90 + 10 with 10 of padding at both ends: content 20 + 2000 - 10.
      {"top to bottom",
       ScrollDir::TopToBottom,
       false,
       20,
       6,
       2010,
       10,
       0,
       {{115, 115, 1, 1, 110, "Item1"}, {95, 95, 0, 0, 10, "Item0"}}},
      {"bottom to top",
       ScrollDir::BottomToTop,
       false,
       20,
       6,
       2010,
       10,
       0,
       {{115, 115, 1, 1, 110, "Item1"}, {95, 95, 0, 0, 10, "Item0"}}},
      {"left to right",
       ScrollDir::LeftToRight,
       false,
       20,
       6,
       2010,
       10,
       0,
       {{115, 115, 1, 1, 110, "Item1"}, {95, 95, 0, 0, 10, "Item0"}}},
      {"right to left",
       ScrollDir::RightToLeft,
       false,
       20,
       6,
       2010,
       10,
       0,
       {{115, 115, 1, 1, 110, "Item1"}, {95, 95, 0, 0, 10, "Item0"}}},
      // Circular, 10 entries: one spare viewport at each end, content 2 x 400 + 10 x 100.
      {"circular forward",
       ScrollDir::TopToBottom,
       true,
       10,
       6,
       1800,
       410,
       400,
       {{550, 550, 1, 1, 510, "Item1"}, {1350, 1350, 9, 3, 1310, "Item9"}, {1400, 400, 0, 0, 410, "Item0"}}},
      {"circular backward",
       ScrollDir::LeftToRight,
       true,
       10,
       6,
       1800,
       410,
       400,
       {{0, 1000, 4, 4, 810, "Item4"}}},
  };
  for (const SeatCase& c : cases) {
    SCOPED_TRACE(c.name);
    ListSetup setup;
    setup.dir = c.dir, setup.circle = c.circle;
    ListRig rig(world, setup);
    Probe& h = rig.Start(c.entries);
    EXPECT_EQ(rig.settings->initItems(), c.ring);
    EXPECT_EQ(h.contentRect(), c.contentLen);
    EXPECT_EQ(h.contentSite(), c.site);
    EXPECT_EQ(h.nowSeat(), c.seat);
    EXPECT_EQ(rig.HeadName(), "Item0");
    // Order matters here: the circular case reaches seat 1400 from 1350, with entry 9 in slot 3,
    // and the wrap must bring entry 0 back to slot 0.
    for (const SeatStep& s : c.steps) {
      h.nowSeat(s.seat);
      rig.Notify();
      EXPECT_EQ(h.nowSeat(), s.seatAfter) << "at seat " << s.seat;
      EXPECT_EQ(rig.settings->dataIdx(), s.dataIdx) << "at seat " << s.seat;
      EXPECT_EQ(rig.settings->itemIdx(), s.itemIdx) << "at seat " << s.seat;
      EXPECT_EQ(h.contentSite(), s.site) << "at seat " << s.seat;
      EXPECT_EQ(h.contentRect(), c.contentLen) << "at seat " << s.seat;
      EXPECT_EQ(rig.HeadName(), s.head) << "at seat " << s.seat;
    }
    // Recycling renames and moves the existing objects, so the number of children stays at the
    // ring size whatever the steps did.
    EXPECT_EQ(rig.content->GetChildCount(), c.ring);
  }
}

// Walks the seat through one full data length in steps of a tenth of an item, so a skipped entry,
// a step backwards or a stale item shows up at the seat where it happens.
TEST_F(CircleList, CircularScrollRecyclesOneItemPerItemLengthAndShowsEveryEntry) {
  ListSetup setup;
  setup.circle = true;
  ListRig rig(world, setup);
  Probe& h = rig.Start(10);
  int last = 0, wraps = 0;
  // Multiples of ten are exact in a float, so the loop does reach 1400, the seat that wraps. It
  // writes its own counter each time and does not continue from the wrapped seat.
  for (float seat = 410; seat <= 1400; seat += 10) {
    h.nowSeat(seat);
    rig.Notify();
    int now = rig.settings->dataIdx();
    if (now == 0 && last != 0) ++wraps;
    // The distance is taken round the ten entries: 9 to 0 gives (0 - 9 + 10) % 10 = 1 and passes,
    // while one entry backwards gives 9 and fails.
    EXPECT_LE((now - last + 10) % 10, 1) << "at seat " << seat;
    last = now;
    // Every active item shows the entry of its slot.
    for (int k = 0; k < 6; ++k) {
      // Slots count round the ring of 6 and entries round the data of 10. With the head in slot 3
      // showing entry 9, slot 4 must show entry 0.
      auto& item = *rig.helper->itemSet()[static_cast<std::size_t>((rig.settings->itemIdx() + k) % 6)];
      EXPECT_EQ(item.itemData(), (rig.settings->dataIdx() + k) % 10);
    }
  }
  EXPECT_EQ(wraps, 1);
  EXPECT_EQ(h.nowSeat(), 400);
  // The rig records an item whenever one is made, so still having six shows that none was created
  // during the whole round.
  EXPECT_EQ(static_cast<int>(rig.items.size()), 6);
}

TEST_F(CircleList, EditsClampTheirPositionsAndFollowTheSort) {
  // Positions outside the data are clamped to its ends. Back sorts count an insert position from
  // the far end, so adding at 1 to three entries stores the new one at 3 - 1 = 2. An update is not
  // mirrored: position 50 under BackDir changes the last stored entry, index 2. SwapItem(-4, 8)
  // becomes a swap of 0 and 2.
  struct Case {
    ScrollSort sort;
    std::function<void(Probe&)> edit;
    std::vector<int> expected;
  } cases[] = {
      {ScrollSort::FrontDir, [](Probe& h) { h.AddItem(9, INT_MAX); }, {0, 1, 2, 9}},
      {ScrollSort::BackDir, [](Probe& h) { h.AddItem(9, INT_MAX); }, {9, 0, 1, 2}},
      {ScrollSort::FrontDir, [](Probe& h) { h.AddItem(9, -3); }, {9, 0, 1, 2}},
      {ScrollSort::BackZDir, [](Probe& h) { h.AddItem(9, 1); }, {0, 1, 9, 2}},
      {ScrollSort::FrontDir, [](Probe& h) { h.DelItem(99); }, {0, 1}},
      {ScrollSort::FrontDir, [](Probe& h) { h.DelItem(-1); }, {1, 2}},
      {ScrollSort::BackDir, [](Probe& h) { h.UpdateItem(7, 50); }, {0, 1, 7}},
      {ScrollSort::FrontDir, [](Probe& h) { h.SwapItem(-4, 8); }, {2, 1, 0}},
  };
  for (const Case& c : cases) {
    ListSetup setup;
    setup.sort = c.sort;
    ListRig rig(world, setup);
    Probe& h = rig.Make();
    // Appended one by one (before the start) so that the stored order is 0, 1, 2 for every sort.
    for (int i = 0; i < 3; ++i) h.AddItem(i, IsBackSort(c.sort) ? 0 : INT_MAX);
    // The expected lists are written for this stored order, so a case with another starting order
    // would prove nothing about its edit.
    ASSERT_EQ(h.dataSet(), (std::vector<int>{0, 1, 2}));
    c.edit(h);
    EXPECT_EQ(h.dataSet(), c.expected);
  }
}

TEST_F(CircleList, StartingListIsReversedInPlaceForBackSorts) {
  ListSetup setup;
  setup.sort = ScrollSort::BackDir;
  ListRig rig(world, setup);
  Probe& h = rig.Make();
  std::vector<int> start = {1, 2, 3};
  // The helper gets a pointer and reorders the caller's own vector. Code that keeps using its list
  // after the start sees it reversed under a back sort.
  h.OnStart(&start);
  EXPECT_EQ(start, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(h.dataSet(), (std::vector<int>{3, 2, 1}));
  // Started on an empty helper, a list that is not circular comes up locked.
  EXPECT_TRUE(h.lockRefresh());
}

// Edits and moves on an empty list return with a warning, while a swap of one position with itself
// throws, whether it comes from clamping or from a seek by value.
TEST_F(CircleList, SwapOfOnePositionIsRefusedAndEmptyListsIgnoreEdits) {
  ListSetup setup;
  ListRig rig(world, setup);
  Probe& h = rig.Start(0);
  h.DelItem(0);
  h.UpdateItem(1, 0);
  h.SwapItem(0, 1);
  h.ToLocation(300.0f, false, -1.0f);
  EXPECT_TRUE(h.dataSet().empty());
  EXPECT_GE(log.Count(LogType::Warning, "Data Empty!"), 1);

  // Fills the list after it was started empty. The swaps below need real entries, since on an
  // empty list they would return before comparing positions.
  for (int i = 0; i < 10; ++i) h.AddItem(i, INT_MAX);
  try {
    // -5 is clamped to 0 before the two positions are compared, so this asks to swap entry 0 with
    // itself.
    h.SwapItem(-5, 0);
    FAIL() << "no failure raised";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Swap Item Same!");
  }
  // Two values that both match only one entry seek the same position.
  EXPECT_THROW(h.SwapItem(kEqual, 4, 4), std::runtime_error);
  // The refused swap must leave the stored data as it was.
  EXPECT_EQ(h.dataSet()[4], 4);
}

TEST_F(CircleList, SeeksTakeTheHighestMatchingIndex) {
  ListSetup setup;
  ListRig rig(world, setup);
  Probe& h = rig.Make();
  // The zeros make the list longer than its ring of 6. After the deletion 11 entries remain, so
  // the jump to index 2 is below the last possible head, 11 - 6 = 5, and is not clamped.
  for (int v : {5, 7, 5, 7, 0, 0, 0, 0, 0, 0, 0, 0}) h.AddItem(v, INT_MAX);
  h.OnStart(nullptr);
  // 5 is stored at 0 and 2. Index 2 goes, which leaves the first 5 in place.
  h.DelItem(kEqual, 5);
  EXPECT_EQ(h.dataSet(), (std::vector<int>{5, 7, 7, 0, 0, 0, 0, 0, 0, 0, 0}));
  h.ToLocation(kEqual, 7, false);
  EXPECT_EQ(rig.settings->dataIdx(), 2);
  // While the first value is still missing, a lower match of the second replaces the one found.
  h.SwapItem(kEqual, 5, 7);
  // The scan runs from the end: 7 is found at 2, found again at 1 while 5 is still missing, then 5
  // turns up at 0. Positions 0 and 1 trade places and the 7 at index 2 stays.
  EXPECT_EQ(h.dataSet()[0], 7);
  EXPECT_EQ(h.dataSet()[1], 5);
  EXPECT_EQ(h.dataSet()[2], 7);

  // A value that is not stored gives a warning and changes nothing. The swap is refused even
  // though its second value, 5, does exist.
  h.ToLocation(kEqual, 99, false);
  h.DelItem(kEqual, 99);
  h.SwapItem(kEqual, 99, 5);
  EXPECT_TRUE(log.Contains(LogType::Warning, "ToLocation SeekFunc Fail!99"));
  EXPECT_TRUE(log.Contains(LogType::Warning, "DelItem SeekFunc Fail!"));
  EXPECT_TRUE(log.Contains(LogType::Warning, "SwapItem SeekFunc Fail!"));
  EXPECT_EQ(h.dataCount(), 11);
}

// Three entries do not fill the ring of 6. A plain list then locks and shows three items, while a
// circular one stays unlocked and repeats its entries to fill all six.
TEST_F(CircleList, ShortListsLockAndCircularListsNever) {
  for (bool circle : {false, true}) {
    // A new capture for each pass, so the count of exactly one overflow warning below is not
    // raised by the pass before.
    LogCapture quiet;
    ListSetup setup;
    setup.circle = circle;
    ListRig rig(world, setup);
    Probe& h = rig.Start(3);
    EXPECT_EQ(h.lockRefresh(), !circle);
    // Asking for the lock has no effect in either mode: the plain list is locked already and the
    // circular one must refuse it.
    h.lockRefresh(true);
    EXPECT_EQ(h.lockRefresh(), !circle);
    int active = 0;
    for (CountingItem* item : rig.items) active += item->gameObject()->GetActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, circle ? 6 : 3);
    // Entry 2 exists, but with fewer entries than ring items an index jump is turned down with a
    // warning and the head stays on entry 0.
    h.ToLocation(2, false);
    EXPECT_EQ(quiet.Count(LogType::Warning, "ToLocation ItemIndex Overflow!"), 1);
    EXPECT_EQ(rig.settings->dataIdx(), 0);
  }
}

TEST_F(CircleList, DirectJumpsClampToTheContent) {
  ListSetup setup;
  ListRig rig(world, setup);
  Probe& h = rig.Start(20);
  // The ring of 6 must stay inside the 20 entries, so the last entry that can head it is 20 - 6 =
  // 14.
  h.ToLocation(18, false);
  EXPECT_EQ(rig.settings->dataIdx(), 14);
  EXPECT_EQ(rig.HeadName(), "Item14");
  h.ToLocation(99999.0f, false, -1.0f);
  EXPECT_EQ(h.nowSeat(), h.footSeat());
  h.ToLocation(-500.0f, false, -1.0f);
  EXPECT_EQ(h.nowSeat(), 0);
  EXPECT_EQ(rig.settings->dataIdx(), 0);
  EXPECT_EQ(h.contentSite(), 10);
  EXPECT_EQ(rig.HeadName(), "Item0");
  // The list stands at seat 0, and a target only 0.05 away counts as reached: a warning is logged
  // in place of a move.
  h.ToLocation(0.05f, false, -1.0f);
  EXPECT_TRUE(log.Contains(LogType::Warning, "ToLocation Has Arrived!"));
}

// An animated move asked for after the list's screen was hidden (a delayed move that comes
// once the player has left the menu) leaves the list where it is, with no error; shown again,
// it moves.
TEST_F(CircleList, AnimatedMoveOnAHiddenListStaysPut) {
  ListSetup setup;
  ListRig rig(world, setup);
  Probe& h = rig.Start(20);
  // Hides the object that carries the settings component. The move must notice this before it
  // starts a coroutine, as the check for a logged coroutine error shows.
  rig.settings->GetGameObject()->SetActive(false);
  h.ToLocation(200.0f, true, 30.0f);
  // At 30 per frame a move to 200 would be over well within 20 frames, so the unchanged seat is
  // not a matter of too little time.
  world.Step(20);
  EXPECT_EQ(h.nowSeat(), 0);
  EXPECT_FALSE(log.Contains(LogType::Error, "Coroutine")) << log.Text();
  rig.settings->GetGameObject()->SetActive(true);
  h.ToLocation(200.0f, true, 30.0f);
  world.Step(20);
  EXPECT_EQ(h.nowSeat(), 200);
}

// A lead padding wider than the spacing puts seat 0 before the head item's site: a direct jump
// there must not move the ring of a list that is not circular past its first entry, whether the
// list is shorter than its ring or the ring stood further on.
TEST_F(CircleList, DirectJumpToTheLeadPaddingKeepsTheRingOnTheFirstEntry) {
  // 4 entries are fewer than the ring of 6, 20 are more.
  for (int entries : {4, 20}) {
    ListSetup setup;
    setup.padLead = 200;
    ListRig rig(world, setup);
    Probe& h = rig.Start(entries);
    // The list starts at seat 0, so it has to be moved away first; otherwise the jump back would
    // count as already arrived. For four entries the content is 200 + 400 - 10 + 10 = 600, and
    // with a view of 400 the seat can go no further than 200.
    h.ToLocation(entries > 10 ? 1500.0f : 200.0f, false, -1.0f);
    h.ToLocation(0.0f, false, -1.0f);
    EXPECT_EQ(h.nowSeat(), 0) << entries;
    EXPECT_EQ(rig.settings->dataIdx(), 0) << entries;
    EXPECT_EQ(h.contentSite(), 200) << entries;
    EXPECT_EQ(rig.HeadName(), "Item0") << entries;
    // Counts the active children in sibling order. Their names must run Item0, Item1 and so on
    // without a gap, which checks the order in the hierarchy as well as the head.
    int shown = 0;
    for (int k = 0; k < rig.content->GetChildCount(); ++k) {
      engine::GameObject* go = rig.content->GetChild(k)->GetGameObject();
      if (!go->GetActiveSelf()) continue;
      std::string name = "Item";
      name += std::to_string(shown);
      EXPECT_EQ(go->GetName(), name) << entries;
      ++shown;
    }
    EXPECT_EQ(shown, std::min(entries, rig.settings->initItems())) << entries;
  }
}

TEST(CircleListThrottle, CountsTheFramesThatNotified) {
  TestWorld::Config config;
  config.frameTime = 0.0625;  // exact in binary: four frames make 0.25 s
  TestWorld w(config);
  LogCapture quiet;
  struct Case {
    // With a ratio of 0 every notification acts. With 0.2, four notifications add up to 4 x 0.0625
    // = 0.25, which is past the ratio, so the fifth acts and the count starts again; the tenth is
    // the next.
    float ratio;
    std::vector<bool> acts;
  } cases[] = {{0.0f, {true, true, true}},
               {0.2f, {false, false, false, false, true, false, false, false, false, true}}};
  for (const Case& c : cases) {
    ListSetup setup;
    setup.type = ScrollType::Limit;
    setup.refresh = c.ratio;
    ListRig rig(w, setup);
    rig.Start(20);
    w.Step();
    // The world is not stepped between notifications. The throttle adds a frame's time for each
    // notification it gets and does not read a clock.
    for (std::size_t i = 0; i < c.acts.size(); ++i) {
      // Set again on every round, because an acting notification clears it and the next check
      // needs a speed to look at.
      rig.scroll->SetVelocity({0, 50});
      rig.Notify();
      // An acting notification stops the fling (its step of 0 is already there).
      EXPECT_EQ(rig.scroll->GetVelocity().y == 0.0f, c.acts[i])
          << "ratio " << c.ratio << ", notification " << i;
    }
  }
}

// In Limit mode a fling does not glide: the helper stops the scroll view, switches it off and
// moves the seat by one step length itself, here from 200 to 300. The view is switched on again
// when the move ends.
TEST_F(CircleList, LimitFlingBecomesOneAnimatedStep) {
  ListSetup setup;
  setup.type = ScrollType::Limit;
  setup.stepLen = 100;
  ListRig rig(world, setup);
  Probe& h = rig.Start(20);
  int arrivals = 0;
  h.toLocationEvent().AddListener([&] { ++arrivals; });
  h.nowSeat(200);
  rig.Notify();
  rig.scroll->SetVelocity({0, 500});
  rig.Notify();
  EXPECT_FALSE(rig.scroll->GetEnabled());
  EXPECT_EQ(rig.scroll->GetVelocity(), glm::vec2(0.0f));
  world.Step(40);
  EXPECT_EQ(h.nowSeat(), 300);
  EXPECT_EQ(arrivals, 1);
  EXPECT_TRUE(rig.scroll->GetEnabled());

  // Overscroll is only stopped; a fling across the axis asks for the current seat.
  h.nowSeat(-20);
  // At seat -20 the list is outside its range, so the fling is cleared but no move begins and the
  // view stays enabled.
  rig.scroll->SetVelocity({0, -500});
  rig.Notify();
  EXPECT_EQ(rig.scroll->GetVelocity(), glm::vec2(0.0f));
  EXPECT_TRUE(rig.scroll->GetEnabled());
  h.nowSeat(200);
  rig.Notify();
  // A vertical list has no speed along its axis here, so the step is zero and the target equals
  // the current seat. That ends in the arrived warning and not in a move.
  rig.scroll->SetVelocity({30, 0});
  rig.Notify();
  EXPECT_TRUE(log.Contains(LogType::Warning, "ToLocation Has Arrived!"));
  EXPECT_TRUE(rig.scroll->GetEnabled());
}

TEST_F(CircleList, AnimatedMovesStepPerFrameAndSnap) {
  // A move adds its speed each frame until it passes the target, takes one step back and then
  // snaps: 0 to 10 at 4 runs 4, 8, 12, 8, 10. A speed of 0 behaves like 4. The last case goes
  // through ToTop, which takes no speed, so its -1 is not used.
  struct Case {
    float from, to, speed;
    std::vector<float> seats;  // after each frame until the move ends
  } cases[] = {
      {0, 10, 4, {4, 8, 12, 8, 10}},
      {0, 10, 0, {4, 8, 12, 8, 10}},
      {100, 0, -1, {}},
  };
  // ToTop also moves by 4 a frame: 25 frames take it from 100 down to 0, and it stays there for
  // one more frame.
  for (int i = 96; i >= 0; i -= 4) cases[2].seats.push_back(static_cast<float>(i));
  cases[2].seats.push_back(0);
  for (const Case& c : cases) {
    TestWorld& w = world;
    ListSetup setup;
    setup.padLead = 0;
    ListRig rig(w, setup);
    Probe& h = rig.Start(20);
    h.nowSeat(c.from);
    rig.Notify();
    int arrivals = 0;
    h.toLocationEvent().AddListener([&] { ++arrivals; });
    if (c.to == 0) {
      h.ToTop(true);
    } else {
      h.ToLocation(c.to, true, c.speed);
    }
    std::vector<float> seen;
    for (std::size_t f = 0; f < c.seats.size(); ++f) {
      w.Step();
      seen.push_back(h.nowSeat());
    }
    EXPECT_EQ(seen, c.seats) << "from " << c.from << " to " << c.to;
    EXPECT_EQ(arrivals, 1);
    // Extra frames show that the finished move neither fires its event again nor shifts the seat
    // after snapping.
    w.Step(5);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(h.nowSeat(), c.to);
  }
}

// An animated move to an index ends when that entry heads the ring. Going from 0 to 3 and then
// back to 1 covers recycling in both directions, and the scroll view must be usable again
// afterwards.
TEST_F(CircleList, IndexMoveRecyclesUntilTheEntryHeadsTheRing) {
  ListSetup setup;
  ListRig rig(world, setup);
  Probe& h = rig.Start(20);
  h.ToLocation(3, true);
  world.Step(200);
  EXPECT_EQ(rig.settings->dataIdx(), 3);
  EXPECT_EQ(rig.HeadName(), "Item3");
  h.ToLocation(1, true);
  world.Step(200);
  EXPECT_EQ(rig.settings->dataIdx(), 1);
  EXPECT_TRUE(rig.scroll->GetEnabled());
}

TEST_F(CircleList, DestroyingTheListStopsAMoveWithoutItsEndSteps) {
  ListSetup setup;
  setup.circle = true;
  ListRig rig(world, setup);
  Probe& h = rig.Start(10);
  int arrivals = 0;
  h.toLocationEvent().AddListener([&] { ++arrivals; });
  // From seat 400 at 4 a frame this needs about 200 frames. It is cut off after three, and the 400
  // frames that follow would have been enough to finish it.
  h.ToLocation(1200.0f, true, 4.0f);
  world.Step(3);
  engine::Object::Destroy(rig.settings);
  world.Step(400);
  EXPECT_EQ(arrivals, 0);
  // Switching the view back on belongs to the end steps of a move, and those do not run for a move
  // that was cut off.
  EXPECT_FALSE(rig.scroll->GetEnabled());
  EXPECT_LT(h.nowSeat(), 440);
}

TEST_F(CircleList, FrameStepReachesEveryItemThenEverySubscriberOnce) {
  ListSetup setup;
  ListRig rig(world, setup);
  Probe& h = rig.Start(20);
  int first = 0, second = 0;
  // Called before anyone subscribes, so the items count two frame steps at the end and the
  // subscribers one.
  h.OnUpdate();
  h.onUpdate.AddListener([&] { ++first; });
  h.onUpdate.AddListener([&] { ++second; });
  h.OnUpdate();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  for (CountingItem* item : rig.items) EXPECT_EQ(item->frameSteps, 2);
  // The helper forgets its items at once, but their objects stay under the content until the next
  // frame.
  h.OnDestroy();
  EXPECT_EQ(h.itemCount(), 0);
  EXPECT_EQ(rig.content->GetChildCount(), 6);  // removed at the destroy sweep
  world.Step();
  EXPECT_EQ(rig.content->GetChildCount(), 0);
}

// A release wins over everything else in the frame, then a press starts a drag, and with neither
// the state stays as it was. A tap within one frame therefore never leaves the list dragging.
TEST(CircleListParts, PressAndReleaseInOneFrameEndsNotDragging) {
  struct Case {
    bool current, down, up, next;
  } cases[] = {{false, true, true, false},
               {false, true, false, true},
               {true, false, false, true},
               {true, false, true, false},
               {true, true, true, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(ScrollCircleComponent::NextDragging(c.current, c.down, c.up), c.next)
        << c.current << c.down << c.up;
  }
}

// A second object is ignored while the first is alive. Once the first is destroyed the item counts
// as having none and takes the new one.
TEST(CircleListParts, ItemViewTakesItsObjectOnlyWhileItHasNone) {
  TestWorld world;
  CountingItem item;
  engine::GameObject* first = world.Create("First");
  engine::GameObject* second = world.Create("Second");
  item.gameObject(first);
  item.gameObject(second);
  EXPECT_EQ(item.gameObject(), first);
  EXPECT_EQ(item.transform(), first->GetTransform());
  // The object was created with a plain transform, so there is no rect transform to hand out.
  EXPECT_EQ(item.rectTrans(), nullptr);
  engine::Object::DestroyImmediate(first);
  item.gameObject(second);
  EXPECT_EQ(item.gameObject(), second);
  item.UpdateView(42, 3);
  EXPECT_EQ(item.itemData(), 42);
  EXPECT_EQ(item.globalSeat(), 3);
}

// Faulty set-up must surface as an exception from the call that meets it, with a fixed text: a
// content without the settings component, an item of no size, and a scroll view destroyed while
// the helper still needs it.
TEST(CircleListParts, SetUpFailuresAreRaisedAsWritten) {
  LogCapture log;
  TestWorld world;
  engine::GameObject* bare = world.Create("Bare");
  try {
    Probe helper(bare->GetTransform(), [] { return std::make_unique<CountingItem>(); });
    FAIL() << "no failure raised";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Content must have ScrollCircleComponent!");
  }
  ListSetup setup;
  // Length and spacing are both 0, so the whole size the view is divided by would be 0. Make
  // already throws, before any start.
  setup.itemLen = 0;
  setup.spacing = 0;
  ListRig rig(world, setup);
  try {
    rig.Make();
    FAIL() << "no failure raised";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Initialize item is 0!");
  }
  ListSetup ok;
  ListRig good(world, ok);
  Probe& h = good.Start(10);
  engine::Object::DestroyImmediate(good.scroll);
  try {
    h.OnSlideLockout(true);
    FAIL() << "no failure raised";
  } catch (const std::runtime_error& e) {
    // rfind with position 0 tests only the beginning of the text, so what follows the prefix may
    // vary.
    EXPECT_EQ(std::string(e.what()).rfind("OnSlideLockout Error!", 0), 0u) << e.what();
  }
}
