/*
 * Turns the JSON of templates and scenes into detached GameObject trees in two passes. BuildObject
 * first walks the JSON recursively, creating objects and components and reading their fields,
 * while references to other objects are queued in the file's BuildContext. Resolve then looks the
 * queued references up, once the whole tree exists and if nothing has failed. Problems are
 * collected in the context instead of stopping the walk, so one run can report several, and a
 * single error discards the whole result. Nested templates come from the Resources cache and are
 * cloned before overrides touch them.
 */
#include "engine/Resources/TemplateBuilder.h"

#include <atomic>
#include <functional>
#include <optional>

#include "engine/Platform/Settings.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Reflect/FieldJson.h"
#include "engine/Reflect/TypeRegistry.h"
#include "engine/Resources/ObjectCloner.h"
#include "engine/Resources/Resources.h"

namespace engine {
namespace {

// Process-wide hook, null until SetRectReader stores a function. It is atomic so that a build on
// one thread can read it while another thread sets it.
std::atomic<TemplateBuilder::RectReader> gRectReader{nullptr};

// The context of one file: references wait here until every object of the file exists, and
// resolve against the file's roots (the template root, or the scene's root objects).
class BuildContext : public FieldContext {
 public:
  // The file name is pushed first and not popped here, so it stays the outermost label for the
  // whole life of the context.
  explicit BuildContext(std::string file) { Push(std::move(file)); }

  // The request's assign function runs much later, in Resolve, so the component whose field it
  // writes must still be alive by then.
  void RequestRef(RefRequest request) override { refs_.push_back(std::move(request)); }

  // A failed load is recorded as an error under the current field's label, which makes the whole
  // build fail even though null is handed back to the field.
  Object* LoadAsset(const std::string& path, std::type_index type, bool (*accepts)(const Object*)) override {
    std::string error;
    Object* o = Resources::LoadForField(path, type, accepts, error);
    if (!o) Error(error);
    return o;
  }

  // `roots` are searched by name for the first path segment when `sceneRoots` is set;
  // otherwise paths are relative to roots[0].
  void Resolve(const std::vector<GameObject*>& roots, bool sceneRoots) {
    // A broken reference is reported under its own stored location, r.where, because the scopes
    // that were open when it was read have closed by now. The loop then goes on, so every broken
    // reference of the file is listed.
    for (auto& r : refs_) {
      GameObject* target = FindByPath(roots, sceneRoots, r.path);
      if (!target) {
        ErrorAt(r.where, "broken reference: no object at \"" + r.path + "\"");
        continue;
      }
      Object* chosen = nullptr;
      // Three cases. A component name in the reference picks the first component whose full or
      // simple name matches. Without a name, the object itself is taken if the field accepts it,
      // and otherwise the first of its components that the field accepts.
      if (!r.component.empty()) {
        for (Component* c : target->GetAllComponents()) {
          const TypeInfo* t = TypeRegistry::Of(*c);
          if (t && (t->name == r.component || t->simpleName == r.component)) {
            chosen = c;
            break;
          }
        }
        if (!chosen) {
          ErrorAt(r.where, "broken reference: \"" + r.path + "\" has no component \"" + r.component + "\"");
          continue;
        }
      } else if (r.accepts(target)) {
        chosen = target;
      } else {
        for (Component* c : target->GetAllComponents()) {
          if (r.accepts(c)) {
            chosen = c;
            break;
          }
        }
      }
      // A component found by name has not been checked against the field's type yet, so accepts is
      // asked here before assign may store the pointer.
      if (!chosen || !r.accepts(chosen)) {
        ErrorAt(r.where, "broken reference: \"" + r.path + "\" has nothing of the field's type");
        continue;
      }
      r.assign(chosen);
    }
    refs_.clear();
  }

 private:
  // In a template an empty path means the root itself and other paths start below it. In a scene
  // the first segment names a root: "Player/Arm/Hand" has its first slash at 6, so a root named
  // "Player" is searched for "Arm/Hand". Among roots of the same name, a bare name gives the
  // first, while a longer path tries each in turn until one has the child.
  static GameObject* FindByPath(const std::vector<GameObject*>& roots, bool sceneRoots,
                                const std::string& path) {
    if (roots.empty()) return nullptr;
    if (!sceneRoots) {
      if (path.empty()) return roots[0];
      Transform* t = roots[0]->GetTransform()->Find(path);
      return t ? t->GetGameObject() : nullptr;
    }
    const std::size_t cut = path.find('/');
    const std::string first = path.substr(0, cut);
    for (GameObject* r : roots) {
      if (r->GetName() != first) continue;
      if (cut == std::string::npos) return r;
      Transform* t = r->GetTransform()->Find(path.substr(cut + 1));
      if (t) return t->GetGameObject();
    }
    return nullptr;
  }

  std::vector<RefRequest> refs_;
};

// Reports each key outside the allowed list, so a misspelt key fails the build instead of being
// silently ignored. The callers here ignore the returned flag, as the recorded error is enough to
// fail the build.
bool CheckKeys(JsonIn obj, std::initializer_list<const char*> allowed, FieldContext& ctx, const char* what) {
  bool ok = true;
  for (const auto& k : obj.Keys()) {
    bool known = false;
    for (const char* a : allowed) known = known || k == a;
    if (!known) {
      ctx.Error(std::string("unknown key \"") + k + "\" in " + what);
      ok = false;
    }
  }
  return ok;
}

// Each part starts from the transform's current value and is written back only when its key is
// present. An override holding just "position" therefore keeps the rotation and scale that came
// with the template.
void ReadTransform(GameObject& go, JsonIn t, FieldContext& ctx) {
  FieldScope scope(ctx, "transform");
  if (!t.IsObject()) {
    ctx.Error("expected an object, got " + t.Dump());
    return;
  }
  CheckKeys(t, {"position", "rotation", "scale"}, ctx, "a transform");
  Transform* tr = go.GetTransform();
  if (JsonIn p = t.Get("position"); p.Valid()) {
    FieldScope s(ctx, "position");
    glm::vec3 v = tr->GetLocalPosition();
    FieldTraits<glm::vec3>::Read(v, p, ctx);
    tr->SetLocalPosition(v);
  }
  if (JsonIn r = t.Get("rotation"); r.Valid()) {
    FieldScope s(ctx, "rotation");
    glm::quat q = tr->GetLocalRotation();
    FieldTraits<glm::quat>::Read(q, r, ctx);  // three numbers are Euler degrees
    tr->SetLocalRotation(q);
  }
  if (JsonIn sc = t.Get("scale"); sc.Valid()) {
    FieldScope s(ctx, "scale");
    glm::vec3 v = tr->GetLocalScale();
    FieldTraits<glm::vec3>::Read(v, sc, ctx);
    tr->SetLocalScale(v);
  }
}

// Shared by new objects and overrides: an absent key leaves the property as it is, which means the
// default for a new object and the template's value for an override.
void ReadObjectProperties(GameObject& go, JsonIn obj, FieldContext& ctx) {
  if (JsonIn n = obj.Get("name"); n.Valid()) {
    if (n.IsString())
      go.SetName(n.AsString());
    else
      ctx.Error("\"name\" must be a string, got " + n.Dump());
  }
  if (JsonIn t = obj.Get("tag"); t.Valid()) {
    if (!t.IsString())
      ctx.Error("\"tag\" must be a string, got " + t.Dump());
    else if (!Settings::IsTagDefined(t.AsString()))
      ctx.Error("unknown tag " + t.Dump() + " (tags come from the settings)");
    else
      go.SetTag(t.AsString());
  }
  if (JsonIn l = obj.Get("layer"); l.Valid()) {
    // -1 stands for not recognised. 31 is accepted, while 32, 2.5 or true leave it at -1; a string
    // takes whatever NameToLayer gives, and a negative result counts as unknown.
    int layer = -1;
    if (l.IsInteger() && l.AsInt() >= 0 && l.AsInt() <= 31)
      layer = static_cast<int>(l.AsInt());
    else if (l.IsString())
      layer = Settings::NameToLayer(l.AsString());
    if (layer < 0)
      ctx.Error("unknown layer " + l.Dump() + " (a number 0-31 or a layer named in the settings)");
    else
      go.SetLayer(layer);
  }
  if (JsonIn a = obj.Get("active"); a.Valid()) {
    if (a.IsBool())
      go.SetActive(a.AsBool());
    else
      ctx.Error("\"active\" must be true or false, got " + a.Dump());
  }
  if (JsonIn t = obj.Get("transform"); t.Valid()) ReadTransform(go, t, ctx);
  if (JsonIn r = obj.Get("rect"); r.Valid()) {
    FieldScope scope(ctx, "rect");
    // The pointer is loaded once into a local, so the function tested is also the one called even
    // if the hook changes in between.
    if (auto reader = gRectReader.load())
      reader(go, r, ctx);
    else
      ctx.Error("\"rect\" needs the UI area's RectTransform, which is not part of this build");
  }
}

// The visitor collects the component's fields and ReadFields fills them from the JSON. The type
// must describe the component's own class, since visitObject works on the pointer it is given. A
// type without visitObject offers no fields.
void ReadComponentFields(Component& c, const TypeInfo& type, JsonIn fields, FieldContext& ctx) {
  FieldVisitor v;
  if (type.visitObject) type.visitObject(&c, v);
  ReadFields(v, fields, ctx);
}

std::unique_ptr<GameObject> BuildObject(JsonIn obj, BuildContext& ctx, const std::string& defaultName,
                                        const std::string& parentPath, int depth = 0);

// A nested template: a copy of the template's tree (its own references already point into
// the copy), then the overrides, which are read in this file's context.
void ApplyOverrides(GameObject& go, JsonIn ov, BuildContext& ctx);

// Besides "template", only "overrides" is allowed, so a name or transform for the instance belongs
// inside the overrides. LoadQuiet returns the template owned by the cache and shared by its users,
// so it is cloned first; overriding it directly would change later instances too.
std::unique_ptr<GameObject> BuildTemplateInstance(JsonIn obj, BuildContext& ctx) {
  CheckKeys(obj, {"template", "overrides"}, ctx, "a template instance");
  JsonIn path = obj.Get("template");
  if (!path.IsString()) {
    ctx.Error("\"template\" must be a resource path, got " + path.Dump());
    return nullptr;
  }
  FieldScope scope(ctx, "template \"" + path.AsString() + "\"");
  std::string error;
  auto* prefab = dynamic_cast<GameObject*>(
      Resources::LoadQuiet(path.AsString(), std::type_index(typeid(GameObject)), error));
  if (!prefab) {
    // The template's own errors come one per line, each naming its file.
    std::size_t start = 0;
    // Splits the text at line breaks and skips empty lines. For "a", two line breaks and "b" (size
    // 4), start goes 0, 2, 3, 5: "a" is reported, the empty piece at 2 is skipped, "b" is
    // reported, and 5 ends the loop.
    while (start <= error.size()) {
      std::size_t end = error.find('\n', start);
      if (end == std::string::npos) end = error.size();
      if (end > start) ctx.Error(error.substr(start, end - start));
      start = end + 1;
    }
    return nullptr;
  }
  std::vector<std::string> cloneErrors;
  auto copy = ObjectCloner::Clone(*prefab, nullptr, cloneErrors);
  // Errors from cloning fail the build even when a copy was produced.
  for (const auto& e : cloneErrors) ctx.Error(e);
  if (!copy) return nullptr;
  if (JsonIn ov = obj.Get("overrides"); ov.Valid()) {
    FieldScope s(ctx, "overrides");
    ApplyOverrides(*copy, ov, ctx);
  }
  return copy;
}

// Changes an existing tree and adds nothing to it: a component or child that is not there is an
// error. It calls itself for each entry of "children", with paths relative to the object being
// overridden, so one block can reach several levels down.
void ApplyOverrides(GameObject& go, JsonIn ov, BuildContext& ctx) {
  if (!ov.IsObject()) {
    ctx.Error("expected an object, got " + ov.Dump());
    return;
  }
  CheckKeys(ov, {"name", "tag", "layer", "active", "transform", "rect", "components", "children"}, ctx,
            "overrides");
  ReadObjectProperties(go, ov, ctx);
  if (JsonIn comps = ov.Get("components"); comps.Valid()) {
    if (!comps.IsObject()) {
      ctx.Error("\"components\" in overrides maps component types to fields, got " + comps.Dump());
    } else {
      for (const auto& typeName : comps.Keys()) {
        FieldScope s(ctx, "component \"" + typeName + "\"");
        Component* target = nullptr;
        const TypeInfo* type = nullptr;
        // The first match in component order is taken, so with two components of the same type the
        // second cannot be reached by an override.
        for (Component* c : go.GetAllComponents()) {
          const TypeInfo* t = TypeRegistry::Of(*c);
          if (t && (t->name == typeName || t->simpleName == typeName)) {
            target = c;
            type = t;
            break;
          }
        }
        if (!target) {
          ctx.Error("the object has no such component to override");
          continue;
        }
        // The value is the fields object itself, without the "type", "enabled" and "fields"
        // wrapper used in an object's component list. A reference read here joins this file's
        // queue, so its path starts from this file's roots and not from the nested template's
        // root.
        ReadComponentFields(*target, *type, comps.Get(typeName), ctx);
      }
    }
  }
  if (JsonIn children = ov.Get("children"); children.Valid()) {
    if (!children.IsObject()) {
      ctx.Error("\"children\" in overrides maps child paths to overrides, got " + children.Dump());
    } else {
      for (const auto& path : children.Keys()) {
        FieldScope s(ctx, "child \"" + path + "\"");
        // The lookup runs on the tree as it stands now, so an override that renames a child
        // affects the paths looked up after it.
        Transform* t = go.GetTransform()->Find(path);
        if (!t) {
          ctx.Error("no such child");
          continue;
        }
        ApplyOverrides(*t->GetGameObject(), children.Get(path), ctx);
      }
    }
  }
}

// Deeper trees are refused rather than risking the stack on a damaged or hostile file.
constexpr int kMaxDepth = 200;

// Builds one object and, recursively, its children. The root has depth 0, so depth 200 is still
// built and 201 is refused. The path serves error labels: a child "Arm" of "Player" is reported as
// "Player/Arm", and a child without a name as "Player/GameObject".
std::unique_ptr<GameObject> BuildObject(JsonIn obj, BuildContext& ctx, const std::string& defaultName,
                                        const std::string& parentPath, int depth) {
  if (depth > kMaxDepth) {
    ctx.Error("objects are nested deeper than " + std::to_string(kMaxDepth) + " levels");
    return nullptr;
  }
  if (!obj.IsObject()) {
    ctx.Error("expected an object, got " + obj.Dump());
    return nullptr;
  }
  // The "template" key alone decides that this is an instance; object keys beside it, such as
  // "components", are then rejected as unknown.
  if (obj.Has("template")) {
    // Named by where it sits: the template's own errors name the template's file.
    std::optional<FieldScope> under;
    // The optional keeps the label in place beyond this if, until the instance has been built. At
    // the top there is no parent path and therefore no label.
    if (!parentPath.empty()) under.emplace(ctx, "object \"" + parentPath + "\"");
    return BuildTemplateInstance(obj, ctx);
  }

  std::string name = defaultName;
  // A name that is not a string falls back to the default here, so that the label below has
  // something to show; ReadObjectProperties reports the mistake.
  if (JsonIn n = obj.Get("name"); n.IsString()) name = n.AsString();
  const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  auto go = GameObject::CreateDetached(name);
  {
    // Children carry their full path, so this object's label covers only its own parts.
    FieldScope scope(ctx, "object \"" + path + "\"");
    CheckKeys(obj, {"name", "tag", "layer", "active", "transform", "rect", "components", "children"}, ctx,
              "an object");
    ReadObjectProperties(*go, obj, ctx);

    if (JsonIn comps = obj.Get("components"); comps.Valid()) {
      if (!comps.IsArray()) ctx.Error("\"components\" must be a list, got " + comps.Dump());
      // Testing IsArray in the condition makes a value of the wrong kind, already reported above,
      // run zero rounds.
      for (std::size_t i = 0; comps.IsArray() && i < comps.Size(); ++i) {
        JsonIn c = comps.At(i);
        JsonIn type = c.Get("type");
        if (!c.IsObject() || !type.IsString()) {
          FieldScope s(ctx, "component [" + std::to_string(i) + "]");
          ctx.Error("a component is {\"type\": name, \"enabled\": bool, \"fields\": {...}}, got " + c.Dump());
          continue;
        }
        FieldScope s(ctx, "component \"" + type.AsString() + "\"");
        CheckKeys(c, {"type", "enabled", "fields"}, ctx, "a component");
        const TypeInfo* info = ComponentFactory::Find(type.AsString());
        if (!info) {
          // A null result covers both an unknown name and a short name shared by several types, so
          // the registry is asked again to give the fitting message.
          if (TypeRegistry::IsAmbiguous(type.AsString()))
            ctx.Error("component type name \"" + type.AsString() + "\" is ambiguous; use the full name");
          else
            ctx.Error("unknown component type \"" + type.AsString() + "\"");
          continue;
        }
        auto made = ComponentFactory::Create(*info);
        if (!made) {
          ctx.Error("component type \"" + type.AsString() + "\" cannot be created (abstract)");
          continue;
        }
        // Ownership moves to the object here, so the steps below go through the returned pointer
        // and no longer through made.
        Component* added = go->AddComponent(std::move(made));
        if (JsonIn en = c.Get("enabled"); en.Valid()) {
          if (en.IsBool())
            added->SetEnabled(en.AsBool());
          else
            ctx.Error("\"enabled\" must be true or false, got " + en.Dump());
        }
        if (JsonIn fields = c.Get("fields"); fields.Valid()) ReadComponentFields(*added, *info, fields, ctx);
      }
    }

    // The kind is checked inside this block so that the error carries this object's label; the
    // list is walked after the block has closed.
    if (JsonIn children = obj.Get("children"); children.Valid() && !children.IsArray())
      ctx.Error("\"children\" must be a list, got " + children.Dump());
  }

  if (JsonIn children = obj.Get("children"); children.Valid()) {
    for (std::size_t i = 0; children.IsArray() && i < children.Size(); ++i) {
      auto child = BuildObject(children.At(i), ctx, "GameObject", path, depth + 1);
      // At depth 200 every child is refused for the same reason, so the loop stops after the first
      // instead of repeating the message for each sibling.
      if (ctx.Failed() && depth + 1 > kMaxDepth) break;
      if (child) go->GetTransform()->AddChild(std::move(child), false);
    }
  }
  return go;
}

// Appends, so errors the caller had already gathered stay in front.
void Collect(std::vector<std::string>& errors, const FieldContext& ctx) {
  for (const auto& e : ctx.Errors()) errors.push_back(e);
}

}  // namespace

// Passing null removes the reader, after which a "rect" block is an error again.
void TemplateBuilder::SetRectReader(RectReader reader) { gRectReader.store(reader); }

// Resolving is skipped after an error, because objects missing from a partial tree would add
// misleading broken references to the list.
std::unique_ptr<GameObject> TemplateBuilder::BuildTemplate(JsonIn root, const std::string& file,
                                                           const std::string& defaultName,
                                                           std::vector<std::string>& errors) {
  BuildContext ctx(file);
  auto go = BuildObject(root, ctx, defaultName, "");
  if (go && !ctx.Failed()) ctx.Resolve({go.get()}, false);
  Collect(errors, ctx);
  if (ctx.Failed()) return nullptr;  // the partial tree was never awoken: freeing it runs nothing
  return go;
}

// Roots are gathered in a local list and moved over only on success, so on failure the caller's
// list is unchanged. On success they are appended behind whatever it already holds.
bool TemplateBuilder::BuildScene(JsonIn scene, const std::string& file, const std::string& sceneName,
                                 std::vector<std::unique_ptr<GameObject>>& roots,
                                 std::vector<std::string>& errors) {
  BuildContext ctx(file);
  std::vector<std::unique_ptr<GameObject>> built;
  if (!scene.IsObject()) {
    ctx.Error("a scene is {\"name\": ..., \"objects\": [...]}, got " + scene.Dump());
  } else {
    CheckKeys(scene, {"name", "objects"}, ctx, "a scene");
    // The name may be left out, but if present it must equal the requested one, which catches a
    // copied or renamed scene file. Leaving out "objects" is allowed too and gives an empty scene.
    if (JsonIn n = scene.Get("name"); n.Valid() && (!n.IsString() || n.AsString() != sceneName))
      ctx.Error("the scene file names itself " + n.Dump() + ", not \"" + sceneName + "\"");
    JsonIn objects = scene.Get("objects");
    if (objects.Valid() && !objects.IsArray()) ctx.Error("\"objects\" must be a list, got " + objects.Dump());
    for (std::size_t i = 0; objects.IsArray() && i < objects.Size(); ++i) {
      auto go = BuildObject(objects.At(i), ctx, "GameObject", "");
      if (go) built.push_back(std::move(go));
    }
    if (!ctx.Failed()) {
      std::vector<GameObject*> raw;
      // These plain pointers stay valid during Resolve because the owning list is not touched
      // until afterwards.
      for (auto& g : built) raw.push_back(g.get());
      ctx.Resolve(raw, true);
    }
  }
  Collect(errors, ctx);
  if (ctx.Failed()) return false;
  for (auto& g : built) roots.push_back(std::move(g));
  return true;
}

}  // namespace engine
