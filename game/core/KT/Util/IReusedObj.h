#pragma once

namespace KT::Util {

// An object that ReusedPool<T> can hand out again after Reset.
class IReusedObj {
 public:
  virtual ~IReusedObj() = default;
  virtual void Reset() = 0;
};

}  // namespace KT::Util
