#include "game/core/kelvo/CoroutineInvoker.h"

#include "engine/Core/GameObject.h"

namespace kelvo {

CoroutineInvokerHolder* CoroutineInvoker::Holder() {
  static engine::Ref<CoroutineInvokerHolder> holder;
  if (!holder) holder = engine::GameObject::Create("COROUTINE_INVOKER_HOLDER")->AddComponent<CoroutineInvokerHolder>();
  return holder.Get();
}

engine::Coroutine CoroutineInvoker::Execute(engine::Routine routine) {
  return Holder()->StartCoroutine(std::move(routine));
}

}  // namespace kelvo
