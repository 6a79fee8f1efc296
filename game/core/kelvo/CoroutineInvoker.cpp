/*
 * Starts routines on one holder component kept in the run's state, creating that holder on demand.
 */
#include "game/core/kelvo/CoroutineInvoker.h"

#include "engine/Core/GameObject.h"
#include "game/core/RunState.h"

namespace kelvo {

namespace {
// The run's host object of the invoked routines.
struct InvokerHost {
  engine::Ref<CoroutineInvokerHolder> holder;
};
}  // namespace

CoroutineInvokerHolder* CoroutineInvoker::Holder() {
  engine::Ref<CoroutineInvokerHolder>& holder = RunState::Get<InvokerHost>().holder;
  // The Ref also tests false once the holder has been destroyed, so the next Execute gets a new
  // one instead of a dangling pointer.
  if (!holder) holder = engine::GameObject::Create("COROUTINE_INVOKER_HOLDER")->AddComponent<CoroutineInvokerHolder>();
  return holder.Get();
}

engine::Coroutine CoroutineInvoker::Execute(engine::Routine routine) {
  return Holder()->StartCoroutine(std::move(routine));
}

}  // namespace kelvo
