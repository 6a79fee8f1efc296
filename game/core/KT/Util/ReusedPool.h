#pragma once
// A stack of reusable objects: New pops and resets a stored one or makes a fresh T;
// AutoResize trims the stack back to BUFFER_SIZE once it holds twice as many.
#include <memory>
#include <vector>

#include "game/core/KT/Util/IReusedObj.h"

namespace KT::Util {

template <class T>
class ReusedPool {
 public:
  explicit ReusedPool(int initialBufferSize) : BUFFER_SIZE(initialBufferSize) {
    if (initialBufferSize > 0) m_objectStack.reserve(static_cast<std::size_t>(initialBufferSize));
  }

  int Count() const { return static_cast<int>(m_objectStack.size()); }

  // A stored object reset for reuse, or a new T (not reset) when none is stored.
  std::unique_ptr<T> New() {
    if (!m_objectStack.empty()) {
      auto obj = std::move(m_objectStack.back());
      m_objectStack.pop_back();
      if (obj) {
        obj->Reset();
        return obj;
      }
    }
    return std::make_unique<T>();
  }

  void Store(std::unique_ptr<T> obj) {
    if (obj) m_objectStack.push_back(std::move(obj));
  }

  void AutoResize() {
    if (BUFFER_SIZE < 0 || m_objectStack.size() < 2 * static_cast<std::size_t>(BUFFER_SIZE)) return;
    m_objectStack.resize(static_cast<std::size_t>(BUFFER_SIZE));
  }

 private:
  std::vector<std::unique_ptr<T>> m_objectStack;
  int BUFFER_SIZE;
};

}  // namespace KT::Util
