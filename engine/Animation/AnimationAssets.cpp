/*
 * Turns the JSON text of animation clips and animator controllers into objects, and registers the
 * loaders that do so by file suffix. Reading is strict: unknown members, bad values and names that
 * lead nowhere are reported to one FieldContext per file. Reading goes on after most errors, so
 * one load can report several, and at the end any error discards the whole object. A controller
 * file with a "base" member becomes an override controller, other ones a full graph whose names
 * are checked once all layers are read. Clips and base controllers named in a file are loaded
 * through Resources while it is parsed.
 */
#include "engine/Animation/AnimationAssets.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "engine/Animation/AnimatorController.h"
#include "engine/Animation/AnimatorOverrideController.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/EnumNames.h"
#include "engine/Reflect/FieldContext.h"
#include "engine/Reflect/JsonDocument.h"
#include "engine/Resources/AssetLoader.h"
#include "engine/Resources/Resources.h"

namespace engine {

// Name tables for the two enums that controller files fill through Reader::Read: a parameter's
// type and a condition's mode.
BOLTMERE_REGISTER_ENUM(AnimatorControllerParameterType,
                       {{"Float", AnimatorControllerParameterType::Float},
                        {"Int", AnimatorControllerParameterType::Int},
                        {"Bool", AnimatorControllerParameterType::Bool},
                        {"Trigger", AnimatorControllerParameterType::Trigger}})
BOLTMERE_REGISTER_ENUM(AnimatorConditionMode, {{"If", AnimatorConditionMode::If},
                                               {"IfNot", AnimatorConditionMode::IfNot},
                                               {"Greater", AnimatorConditionMode::Greater},
                                               {"Less", AnimatorConditionMode::Less},
                                               {"Equals", AnimatorConditionMode::Equals},
                                               {"NotEqual", AnimatorConditionMode::NotEqual}})

namespace {

// A small reader over one JSON object: members are read by name, unknown ones are errors.
class Reader {
 public:
  // A value that is not an object is reported once here. The other methods then act as if it had
  // no members, so callers can go on reading without a check of their own.
  Reader(JsonIn in, FieldContext& ctx, const char* what) : in_(in), ctx_(ctx), what_(what) {
    if (!in.IsObject()) ctx.Error(std::string("expected ") + what + " (an object), got " + in.Dump());
  }
  // The context is shared by the whole file, so this is also false after an error reported
  // elsewhere, before or after this reader was made.
  bool Ok() const { return in_.IsObject() && !ctx_.Failed(); }
  // Every member must be one of `known`.
  void Only(std::initializer_list<std::string_view> known) {
    if (!in_.IsObject()) return;
    for (const auto& k : in_.Keys()) {
      bool found = false;
      for (auto n : known) found = found || k == n;
      if (!found) ctx_.Error("unknown member \"" + k + "\" in " + what_);
    }
  }
  template <class T>
  void Read(const char* name, T& field) {
    // A missing member leaves the field as it was, so the defaults are those the caller's object
    // was built with. Callers that must tell "absent" from "default" ask Has first.
    JsonIn m = in_.IsObject() ? in_.Get(name) : JsonIn();
    if (!m.Valid()) return;
    FieldScope scope(ctx_, name);
    FieldTraits<T>::Read(field, m, ctx_);
  }
  bool Has(const char* name) const { return in_.IsObject() && in_.Has(name); }
  JsonIn Get(const char* name) const { return in_.IsObject() ? in_.Get(name) : JsonIn(); }

 private:
  JsonIn in_;
  FieldContext& ctx_;
  std::string what_;
};

// Reads one event. The argument kind follows from which of the three members is present; with
// none, e.argument keeps its initial value.
bool ReadEvent(JsonIn in, FieldContext& ctx, AnimationEvent& e) {
  Reader r(in, ctx, "an event");
  r.Only({"time", "function", "int", "float", "string"});
  r.Read("time", e.time);
  r.Read("function", e.functionName);
  int args = 0;
  if (r.Has("int")) {
    r.Read("int", e.intParameter);
    e.argument = AnimationEvent::Argument::Int;
    ++args;
  }
  if (r.Has("float")) {
    r.Read("float", e.floatParameter);
    e.argument = AnimationEvent::Argument::Float;
    ++args;
  }
  if (r.Has("string")) {
    r.Read("string", e.stringParameter);
    e.argument = AnimationEvent::Argument::String;
    ++args;
  }
  // The count catches a mixed event: {"int": 1, "float": 2} gives 2 and is refused, rather than
  // letting the last one read win.
  if (args > 1) ctx.Error("an event takes one argument: int, float or string");
  if (e.functionName.empty()) ctx.Error("an event needs a \"function\"");
  return r.Ok();
}

void ReadEvents(JsonIn list, FieldContext& ctx, std::vector<AnimationEvent>& out) {
  // A missing list means no events and is no error; a member of another type is one.
  if (!list.Valid()) return;
  FieldScope scope(ctx, "events");
  if (!list.IsArray()) {
    ctx.Error("expected a list of events, got " + list.Dump());
    return;
  }
  for (std::size_t i = 0; i < list.Size(); ++i) {
    FieldScope item(ctx, detail::IndexLabel(i));
    AnimationEvent e;
    // ReadEvent answers false once the context holds any error, so later events are dropped too.
    // That loses nothing, since the whole file is refused then, but their own errors are still
    // reported.
    if (ReadEvent(list.At(i), ctx, e)) out.push_back(e);
  }
}

// Returns the transition even when it is wrong: the errors are in the context, which makes the
// caller refuse the file. State and parameter names are checked later, in ParseController.
AnimatorStateTransition ReadTransition(JsonIn in, FieldContext& ctx) {
  AnimatorStateTransition t;
  Reader r(in, ctx, "a transition");
  r.Only(
      {"to", "exit", "conditions", "exitTime", "duration", "fixedDuration", "offset", "canTransitionToSelf"});
  r.Read("to", t.destinationState);
  r.Read("exit", t.isExit);
  // Giving an exit time is what turns it on; there is no separate switch in the file.
  if (r.Has("exitTime")) {
    t.hasExitTime = true;
    r.Read("exitTime", t.exitTime);
  }
  r.Read("duration", t.duration);
  r.Read("fixedDuration", t.hasFixedDuration);
  r.Read("offset", t.offset);
  r.Read("canTransitionToSelf", t.canTransitionToSelf);
  JsonIn conds = r.Get("conditions");
  if (conds.Valid()) {
    FieldScope scope(ctx, "conditions");
    if (!conds.IsArray()) ctx.Error("expected a list of conditions, got " + conds.Dump());
    // The error above does not leave the function, so the loop tests the type again before it asks
    // for a size.
    for (std::size_t i = 0; conds.IsArray() && i < conds.Size(); ++i) {
      FieldScope item(ctx, detail::IndexLabel(i));
      AnimatorCondition c;
      Reader cr(conds.At(i), ctx, "a condition");
      cr.Only({"parameter", "mode", "threshold"});
      cr.Read("parameter", c.parameter);
      cr.Read("mode", c.mode);
      cr.Read("threshold", c.threshold);
      t.conditions.push_back(c);
    }
  }
  // True when both or neither are given. With exit true and "to" set, both sides are true; with
  // exit false and no "to", both are false. Either way it is an error.
  if (t.isExit == !t.destinationState.empty())
    ctx.Error("a transition goes either \"to\" a state or to the \"exit\"");
  if (t.conditions.empty() && !t.hasExitTime) {
    ctx.Error("a transition without conditions needs an \"exitTime\"");
  }
  return t;
}

// The label is a parameter because a state's "transitions" and a layer's "anyState" share this
// reader.
void ReadTransitions(JsonIn list, FieldContext& ctx, const char* name,
                     std::vector<AnimatorStateTransition>& out) {
  if (!list.Valid()) return;
  FieldScope scope(ctx, name);
  if (!list.IsArray()) {
    ctx.Error("expected a list of transitions, got " + list.Dump());
    return;
  }
  for (std::size_t i = 0; i < list.Size(); ++i) {
    FieldScope item(ctx, detail::IndexLabel(i));
    out.push_back(ReadTransition(list.At(i), ctx));
  }
}

AnimationClip* LoadClipAsset(const std::string& path, FieldContext& ctx) {
  std::string error;
  // The quiet load hands its error text back, so it can be reported together with the path and the
  // place in the file that named the clip. An empty text with no clip is reported as an object of
  // another kind.
  Object* o = Resources::LoadQuiet(path, std::type_index(typeid(AnimationClip)), error);
  auto* clip = dynamic_cast<AnimationClip*>(o);
  if (!clip) ctx.Error("clip \"" + path + "\": " + (error.empty() ? "not an animation clip" : error));
  return clip;
}

// Reads a controller that swaps clips of another one. The base is asked for as the general
// controller type, so it may itself be an override controller.
std::unique_ptr<RuntimeAnimatorController> ReadOverride(JsonIn root, FieldContext& ctx) {
  Reader r(root, ctx, "an override controller");
  r.Only({"base", "overrides"});
  std::string basePath;
  r.Read("base", basePath);
  std::string error;
  auto* base = dynamic_cast<RuntimeAnimatorController*>(
      Resources::LoadQuiet(basePath, std::type_index(typeid(RuntimeAnimatorController)), error));
  if (!base) {
    ctx.Error("base controller \"" + basePath + "\": " + (error.empty() ? "not a controller" : error));
    // Without the base there is nothing to check the clip names against, so reading stops here.
    return nullptr;
  }
  auto out = std::make_unique<AnimatorOverrideController>(base);
  JsonIn overrides = r.Get("overrides");
  if (overrides.Valid()) {
    FieldScope scope(ctx, "overrides");
    if (!overrides.IsObject())
      ctx.Error("expected {\"original clip name\": \"clip path\"}, got " + overrides.Dump());
    // The conditional gives an empty list for a value that is not an object, which was reported
    // just above.
    for (const auto& name : overrides.IsObject() ? overrides.Keys() : std::vector<std::string>{}) {
      FieldScope item(ctx, name);
      JsonIn p = overrides.Get(name);
      if (!p.IsString()) {
        ctx.Error("expected a clip path, got " + p.Dump());
        continue;
      }
      bool known = false;
      // An override is keyed by the name of a clip the base plays, not by a state name. An unknown
      // key is an error, but its clip is still loaded so that a bad path shows in the same run.
      for (AnimationClip* c : base->GetAnimationClips()) known = known || c->GetName() == name;
      if (!known) ctx.Error("the base controller plays no clip named \"" + name + "\"");
      if (AnimationClip* clip = LoadClipAsset(p.AsString(), ctx)) out->Set(name, clip);
    }
  }
  // Also covers the errors from the overrides loop, since Ok looks at the whole context.
  if (!r.Ok()) return nullptr;
  return out;
}

std::unique_ptr<AnimationClip> LoadClipFile(const AssetFile& file, std::string& error) {
  return AnimationAssets::ParseClip(file.bytes, error);
}

// The loader signature returns an Object, so this wrapper converts the clip pointer, passing on
// the ownership.
std::unique_ptr<Object> LoadClipObject(const AssetFile& file, std::string& error) {
  return LoadClipFile(file, error);
}

std::unique_ptr<Object> LoadControllerObject(const AssetFile& file, std::string& error) {
  return AnimationAssets::ParseController(file.bytes, error);
}

}  // namespace

// Returns null with the error text set when the text is not valid JSON or when anything in it was
// reported.
std::unique_ptr<AnimationClip> AnimationAssets::ParseClip(const std::string& text, std::string& error) {
  auto doc = JsonDocument::Parse(text, &error);
  if (!doc) return nullptr;
  FieldContext ctx;
  auto clip = std::make_unique<AnimationClip>();
  Reader r(doc->Root(), ctx, "a clip");
  r.Only({"length", "frameRate", "wrapMode", "legacy", "events", "curves"});
  r.Read("length", clip->length);
  r.Read("frameRate", clip->frameRate);
  r.Read("wrapMode", clip->wrapMode);
  r.Read("legacy", clip->legacy);
  // NaN is tested apart because it is not less than 0. The frame rate test below is written as a
  // negation, which refuses NaN by itself.
  if (clip->length < 0 || std::isnan(clip->length)) ctx.Error("length: must be 0 or more");
  if (!(clip->frameRate > 0)) ctx.Error("frameRate: must be more than 0");
  std::vector<AnimationEvent> events;
  ReadEvents(r.Get("events"), ctx, events);
  clip->SetEvents(std::move(events));
  JsonIn curves = r.Get("curves");
  if (curves.Valid()) {
    FieldScope scope(ctx, "curves");
    if (!curves.IsArray()) ctx.Error("expected a list of curves, got " + curves.Dump());
    for (std::size_t i = 0; curves.IsArray() && i < curves.Size(); ++i) {
      FieldScope item(ctx, detail::IndexLabel(i));
      Reader cr(curves.At(i), ctx, "a curve");
      cr.Only({"path", "property", "keys", "preWrapMode", "postWrapMode"});
      std::string path, property;
      cr.Read("path", path);
      cr.Read("property", property);
      // The property text must name a known channel, such as "localPosition.x". For an unknown one
      // there is no place to store the curve, so the rest of the entry is skipped.
      auto prop = AnimationClip::ParseProperty(property);
      if (!prop) {
        ctx.Error("unknown property \"" + property +
                  "\" (localPosition.x|y|z, localEulerAngles.x|y|z, localScale.x|y|z, active, alpha)");
        continue;
      }
      // The curve starts with an explicitly empty key list, and the file's keys are read into it.
      // A curve without "keys" is an error, not an empty curve.
      AnimationCurve curve(std::vector<Keyframe>{});
      if (!cr.Has("keys")) ctx.Error("a curve needs \"keys\"");
      cr.Read("keys", curve);
      cr.Read("preWrapMode", curve.preWrapMode);
      cr.Read("postWrapMode", curve.postWrapMode);
      clip->SetCurve(path, *prop, curve);
    }
  }
  if (ctx.Failed()) {
    error = ctx.ErrorText();
    return nullptr;
  }
  return clip;
}

namespace {
// Loads through the general controller type, the one registered with a loader below, and then
// narrows it. A failed load returns null with no further message here; a controller of the other
// kind is logged, with `kind` completing the sentence.
template <class T>
T* LoadKind(std::string_view path, const char* kind) {
  RuntimeAnimatorController* any = Resources::Load<RuntimeAnimatorController>(path);
  if (!any) return nullptr;
  T* typed = dynamic_cast<T*>(any);
  if (!typed) Log::Warning("Resources.Load: \"" + std::string(path) + "\" is not " + kind);
  return typed;
}
}  // namespace

// This and the next specialization let callers ask for a concrete controller class, although both
// kinds come from the same sort of file.
template <>
AnimatorOverrideController* Resources::Load<AnimatorOverrideController>(std::string_view path) {
  return LoadKind<AnimatorOverrideController>(path, "an override controller");
}

template <>
AnimatorController* Resources::Load<AnimatorController>(std::string_view path) {
  return LoadKind<AnimatorController>(path, "an animator controller (it overrides another)");
}

// Builds a controller in two passes: the first reads parameters and layers, the second checks
// every reference between them. Any error in either pass gives null and the collected text.
std::unique_ptr<RuntimeAnimatorController> AnimationAssets::ParseController(const std::string& text,
                                                                            std::string& error) {
  auto doc = JsonDocument::Parse(text, &error);
  if (!doc) return nullptr;
  FieldContext ctx;
  JsonIn root = doc->Root();
  // The presence of "base" alone decides the kind, so such a file may not have "parameters" or
  // "layers": ReadOverride refuses them as unknown members.
  if (root.IsObject() && root.Has("base")) {
    auto out = ReadOverride(root, ctx);
    if (!out) error = ctx.ErrorText();
    return out;
  }
  auto c = std::make_unique<AnimatorController>();
  Reader r(root, ctx, "a controller");
  r.Only({"parameters", "layers"});
  JsonIn params = r.Get("parameters");
  if (params.Valid()) {
    FieldScope scope(ctx, "parameters");
    for (std::size_t i = 0; params.IsArray() && i < params.Size(); ++i) {
      FieldScope item(ctx, detail::IndexLabel(i));
      AnimatorControllerParameter p;
      Reader pr(params.At(i), ctx, "a parameter");
      pr.Only({"name", "type", "default"});
      pr.Read("name", p.name);
      pr.Read("type", p.type);
      if (pr.Has("default")) {
        // The type must be read before this point because it picks the field that takes the
        // default. Bool and Trigger share defaultBool.
        switch (p.type) {
          case AnimatorControllerParameterType::Float:
            pr.Read("default", p.defaultFloat);
            break;
          case AnimatorControllerParameterType::Int:
            pr.Read("default", p.defaultInt);
            break;
          default:
            pr.Read("default", p.defaultBool);
            break;
        }
      }
      if (p.name.empty()) ctx.Error("a parameter needs a \"name\"");
      // Looks before the push, otherwise each parameter would find itself. The index of a
      // parameter is its place in the file.
      if (c->FindParameter(p.name) >= 0) ctx.Error("parameter \"" + p.name + "\" is declared twice");
      c->parameters.push_back(p);
    }
    if (!params.IsArray()) ctx.Error("expected a list of parameters, got " + params.Dump());
  }
  JsonIn layers = r.Get("layers");
  // This scope lasts to the end of the function, so it is also open during the reference checks of
  // the second pass. Unlike parameters, layers are required, and an empty list is an error.
  FieldScope layersScope(ctx, "layers");
  if (!layers.IsArray() || layers.Size() == 0) ctx.Error("a controller needs a list of layers");
  for (std::size_t li = 0; layers.IsArray() && li < layers.Size(); ++li) {
    FieldScope item(ctx, detail::IndexLabel(li));
    AnimatorControllerLayer layer;
    Reader lr(layers.At(li), ctx, "a layer");
    lr.Only({"name", "defaultState", "weight", "behaviours", "states", "anyState"});
    lr.Read("name", layer.name);
    lr.Read("defaultState", layer.defaultState);
    lr.Read("weight", layer.defaultWeight);
    lr.Read("behaviours", layer.behaviours);
    JsonIn states = lr.Get("states");
    FieldScope statesScope(ctx, "states");
    for (std::size_t si = 0; states.IsArray() && si < states.Size(); ++si) {
      FieldScope sitem(ctx, detail::IndexLabel(si));
      AnimatorState s;
      Reader sr(states.At(si), ctx, "a state");
      sr.Only(
          {"name", "tag", "clip", "speed", "speedParameter", "loop", "events", "behaviours", "transitions"});
      sr.Read("name", s.name);
      sr.Read("tag", s.tag);
      std::string clipPath;
      sr.Read("clip", clipPath);
      // A state without a clip is allowed; only a path that is given has to load.
      if (!clipPath.empty()) s.clip = LoadClipAsset(clipPath, ctx);
      sr.Read("speed", s.speed);
      sr.Read("speedParameter", s.speedParameter);
      // The field has a value for "not given" besides 0 and 1, so it is written only when the
      // member is present. That keeps "loop": false distinct from no "loop" at all.
      if (sr.Has("loop")) {
        bool loop = false;
        sr.Read("loop", loop);
        s.loop = loop ? 1 : 0;
      }
      sr.Read("behaviours", s.behaviours);
      ReadEvents(sr.Get("events"), ctx, s.events);
      ReadTransitions(sr.Get("transitions"), ctx, "transitions", s.transitions);
      if (s.name.empty()) ctx.Error("a state needs a \"name\"");
      // Names need to be unique within their layer only; two layers may both have a state of the
      // same name.
      if (layer.FindState(s.name) >= 0) ctx.Error("state \"" + s.name + "\" is declared twice");
      layer.states.push_back(std::move(s));
    }
    if (!states.IsArray() || states.Size() == 0) ctx.Error("a layer needs a list of states");
    ReadTransitions(lr.Get("anyState"), ctx, "anyState", layer.anyStateTransitions);
    // Can be checked here because all states of this layer are read by now. An empty default state
    // passes.
    if (!layer.defaultState.empty() && layer.FindState(layer.defaultState) < 0) {
      ctx.Error("defaultState \"" + layer.defaultState + "\" is not a state of the layer");
    }
    c->layers.push_back(std::move(layer));
  }
  // Every name the graph uses must exist.
  for (const auto& layer : c->layers) {
    // Runs after the first pass because a transition may name a state that stands later in the
    // list. The search covers one layer, so a transition cannot lead into another. `from` says in
    // the message where the transition starts.
    auto check = [&](const AnimatorStateTransition& t, const std::string& from) {
      if (!t.isExit && layer.FindState(t.destinationState) < 0) {
        ctx.Error(from + ": transition to unknown state \"" + t.destinationState + "\"");
      }
      for (const auto& cond : t.conditions) {
        int pi = c->FindParameter(cond.parameter);
        if (pi < 0) {
          ctx.Error(from + ": condition on unknown parameter \"" + cond.parameter + "\"");
          // The index is negative here and must not reach the lookup below.
          continue;
        }
        const auto type = c->parameters[pi].type;
        const bool boolean =
            type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
        const bool wantsBool =
            cond.mode == AnimatorConditionMode::If || cond.mode == AnimatorConditionMode::IfNot;
        // If and IfNot fit Bool and Trigger, the four comparisons fit Float and Int. A Trigger
        // with Greater gives true against false and is refused, as is a Float with If.
        if (boolean != wantsBool)
          ctx.Error(from + ": condition mode does not fit parameter \"" + cond.parameter + "\"");
      }
    };
    for (const auto& s : layer.states) {
      for (const auto& t : s.transitions) check(t, "state \"" + s.name + "\"");
      // The speed parameter is optional, but one that is named has to exist and be a Float; an Int
      // is refused.
      if (!s.speedParameter.empty()) {
        int pi = c->FindParameter(s.speedParameter);
        if (pi < 0 || c->parameters[pi].type != AnimatorControllerParameterType::Float) {
          ctx.Error("state \"" + s.name + "\": speedParameter \"" + s.speedParameter +
                    "\" is not a float parameter");
        }
      }
    }
    for (const auto& t : layer.anyStateTransitions) check(t, "anyState");
  }
  if (ctx.Failed()) {
    error = ctx.ErrorText();
    return nullptr;
  }
  return c;
}

}  // namespace engine

// Both controller kinds share one suffix and one loader, and ParseController tells them apart by
// content.
BOLTMERE_REGISTER_ASSET_LOADER(engine::AnimationClip, "AnimationClip", ".clip.json", &engine::LoadClipObject)
BOLTMERE_REGISTER_ASSET_LOADER(engine::RuntimeAnimatorController, "RuntimeAnimatorController",
                               ".controller.json", &engine::LoadControllerObject)
