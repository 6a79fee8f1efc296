/*
 * Copies an object tree in two passes. CopyNode builds the objects and components recursively and
 * records source to copy in a map; Clone then copies the visited fields pair by pair and redirects
 * references through that map. The split lets a reference to an object built later in the walk
 * still find its copy.
 */
#include "engine/Resources/ObjectCloner.h"

#include "engine/Reflect/ComponentFactory.h"
#include "engine/Reflect/FieldJson.h"
#include "engine/Reflect/TypeRegistry.h"

namespace engine {
namespace {

// A source component and its new copy, waiting for the field pass. `type` is never null, as only
// registered types are queued.
struct Pair {
  Component* src;
  Component* dst;
  const TypeInfo* type;
};

std::unique_ptr<GameObject> CopyNode(const GameObject& src, ObjectRemap& map, std::vector<Pair>& pairs,
                                     std::vector<std::string>& errors) {
  auto dst = GameObject::CreateDetached(src.GetName());
  dst->SetTag(src.GetTag());
  dst->SetLayer(src.GetLayer());
  map[&src] = dst.get();

  // A transform of a registered subclass (a RectTransform) replaces the plain one first.
  Transform* st = src.GetTransform();
  if (const TypeInfo* t = TypeRegistry::Of(*st); t && t->type != std::type_index(typeid(Transform))) {
    if (auto made = ComponentFactory::Create(*t)) {
      dst->AddComponent(std::move(made));
      pairs.push_back({st, dst->GetTransform(), t});
    }
  }
  // Fetched only now, because the block above may have replaced the transform.
  Transform* dt = dst->GetTransform();
  dt->SetLocalPosition(st->GetLocalPosition());
  dt->SetLocalRotation(st->GetLocalRotation());
  dt->SetLocalScale(st->GetLocalScale());
  map[st] = dt;

  for (Component* c : src.GetAllComponents()) {
    if (c == st) continue;
    const TypeInfo* t = TypeRegistry::Of(*c);
    std::unique_ptr<Component> made = t ? ComponentFactory::Create(*t) : nullptr;
    if (!made) {
      // A component left out gets no entry in `map` either, so references to it have no copy to
      // point at.
      errors.push_back("object \"" + src.GetName() + "\": component " + c->GetTypeName() +
                       " is not a registered type and was not copied");
      continue;
    }
    Component* added = dst->AddComponent(std::move(made));
    added->SetEnabled(c->GetEnabled());
    map[c] = added;
    pairs.push_back({c, added, t});
  }

  for (int i = 0, n = src.ChildObjectCount(); i < n; ++i) {
    GameObject* child = src.ChildObject(i);
    // Skipped children leave no gap: three children with one destroyed give a copy with two.
    if (!child || child->IsDestroyed()) continue;
    dt->AddChild(CopyNode(*child, map, pairs, errors), false);
  }
  // Last, so that the flags of the whole copied subtree are settled once.
  dst->SetActive(src.GetActiveSelf());
  return dst;
}

}  // namespace

std::unique_ptr<GameObject> ObjectCloner::Clone(const GameObject& source, ObjectRemap* mapOut,
                                                std::vector<std::string>& errors) {
  ObjectRemap map;
  std::vector<Pair> pairs;
  auto copy = CopyNode(source, map, pairs, errors);
  for (const Pair& p : pairs) {
    if (!p.type->visitObject) continue;
    FieldVisitor from, to;
    p.type->visitObject(p.src, from);
    p.type->visitObject(p.dst, to);
    // The order matters: the copy first takes the source's values, references into the source tree
    // included, and those references are then swapped for their counterparts.
    CopyFields(to, from);
    RemapFields(to, map);
  }
  if (mapOut) *mapOut = std::move(map);
  return copy;
}

}  // namespace engine
