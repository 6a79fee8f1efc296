#pragma once
// The moves shared by the helpers that recycle at a pair of seats (the custom-position and
// grid helpers): direct jumps and the animated seat and index moves, which step the seat by
// the settings' rate once per frame at the end of the frame, recycle at most once a frame and
// keep the scroll view off meanwhile. A subclass says where recycling starts and how it
// recycles, jumps and wraps.
#include <glm/vec2.hpp>
#include <utility>

#include "engine/Core/Awaitables.h"
#include "engine/Core/Routine.h"
#include "game/scrolllist/circle/BaseCircleHelper.h"

namespace UIPlugs::ScrollCircleMaker {

template <class T>
class SteppedCircleHelper : public BaseCircleHelper<T> {
  using Base = BaseCircleHelper<T>;

 public:
  using Base::ToLocation;
  using typename Base::CreateItemFunc;

  // `speed` is not used: animated moves step by the settings' rate.
  void ToLocation(float toSeat, bool isDrawEnable, float speed) override {
    (void)speed;
    if (this->HasArrived(toSeat) || !Started()) return;
    if (!isDrawEnable) {
      ToDirectSeat(toSeat);
    } else {
      this->StartMove(ToAutoMoveSeat(toSeat));
    }
  }

  void ToLocation(int toIndex, bool isDrawEnable) override {
    if (this->IndexOverflow(IndexEntries()) || !Started()) return;
    if (!isDrawEnable) {
      ToDirectIndex(toIndex);
    } else {
      this->StartMove(ToAutoMoveIndex(toIndex));
    }
  }

 protected:
  SteppedCircleHelper(engine::Transform* contentTrans, CreateItemFunc createItemFunc)
      : Base(contentTrans, std::move(createItemFunc)) {}

  // After the base handler (throttle and Limit step), recycles to follow the scroll.
  void OnRefreshHandler(glm::vec2 v2) override {
    if (!this->_sProperty || !this->_contentRect) return;
    Base::OnRefreshHandler(v2);
    if (this->_sProperty && this->_contentRect) OnRefreshCircle();
  }
  virtual void OnRefreshCircle() = 0;
  // Past this seat the head recycles forward; before the other one the tail recycles back.
  virtual float AheadSeat() const = 0;
  virtual float BehindSeat() const = 0;
  virtual void RecycleForward() = 0;
  virtual void RecycleBackward() = 0;
  virtual void Wrap() = 0;
  virtual void ToDirectSeat(float toSeat) = 0;
  virtual void ToDirectIndex(int toIndex) = 0;
  // The entries an index move counts against the ring.
  virtual int IndexEntries() const { return this->dataCount(); }

  bool Started() const { return this->initItems() > 0 && this->itemCount() >= this->initItems(); }

  // Steps until the head covers the seat (clamped to the content). A Limit-mode circular list
  // then wraps and travels what the clamp cut off.
  engine::Routine ToAutoMoveSeat(float toSeat) {
    float requested = toSeat;
    this->SetScrollEnabled(false);
    toSeat = ClampTo(toSeat, 0.0f, this->footSeat());
    co_await engine::EndOfFrame{};
    float step = static_cast<float>(this->_sProperty->autoMoveRatio());
    while (toSeat > AheadSeat() && this->nowSeat() < toSeat) {
      this->nowSeat(this->nowSeat() + step);
      co_await engine::EndOfFrame{};
      if (this->nowSeat() > AheadSeat() &&
          (this->isCircle() || this->dataIdx() + this->initItems() < this->dataCount())) {
        RecycleForward();
      }
    }
    while (toSeat < BehindSeat() && toSeat < this->nowSeat()) {
      this->nowSeat(this->nowSeat() - step);
      co_await engine::EndOfFrame{};
      if (this->nowSeat() < BehindSeat() && (this->isCircle() || this->dataIdx() > 0)) RecycleBackward();
    }
    this->nowSeat(toSeat);
    this->SetScrollEnabled(true);
    this->_toLocationEvent.Invoke();
    // A listener may have destroyed the list.
    if (!this->_sProperty || !this->_contentRect) co_return;
    if (this->_sProperty->scrollType() == ScrollType::Limit && this->isCircle()) {
      Wrap();
      ToLocation(this->nowSeat() + requested - toSeat, true, -1.0f);
    }
  }

  // Steps until entry `toIndex` (clamped) is at the head; no final seat adjustment.
  engine::Routine ToAutoMoveIndex(int toIndex) {
    this->SetScrollEnabled(false);
    toIndex = ClampTo(toIndex, 0, IndexEntries() - this->initItems());
    co_await engine::EndOfFrame{};
    float step = static_cast<float>(this->_sProperty->autoMoveRatio());
    while (this->dataIdx() < toIndex) {
      this->nowSeat(this->nowSeat() + step);
      co_await engine::EndOfFrame{};
      if (this->nowSeat() > AheadSeat()) RecycleForward();
    }
    while (toIndex < this->dataIdx()) {
      this->nowSeat(this->nowSeat() - step);
      co_await engine::EndOfFrame{};
      if (this->nowSeat() < BehindSeat()) RecycleBackward();
    }
    this->SetScrollEnabled(true);
    this->_toLocationEvent.Invoke();
  }
};

}  // namespace UIPlugs::ScrollCircleMaker
