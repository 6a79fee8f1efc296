#pragma once
// A maker that owns its helper directly: the subclass builds the helper over the content node
// in OnStart and stores it in `baseHelper`; per-frame steps and teardown go to the helper.
// Without a helper both do nothing.
#include <memory>

#include "game/scrolllist/circle/BaseCircleHelper.h"
#include "game/scrolllist/circle/BaseMaker.h"

namespace UIPlugs::ScrollCircleMaker {

template <class T>
class BaseDirectMaker : public BaseMaker {
 public:
  BaseCircleHelper<T>* Helper() const { return baseHelper.get(); }

  void OnDestroy() override {
    if (baseHelper) baseHelper->OnDestroy();
  }
  void OnUpdate() override {
    if (baseHelper) baseHelper->OnUpdate();
  }

 protected:
  BaseDirectMaker() = default;

  std::unique_ptr<BaseCircleHelper<T>> baseHelper;
};

}  // namespace UIPlugs::ScrollCircleMaker
