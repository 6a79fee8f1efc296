#include "engine/Audio/AudioClip.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/Reflect/FieldContext.h"
#include "engine/Reflect/FieldKinds.h"
#include "engine/Reflect/JsonDocument.h"
#include "engine/Resources/AssetLoader.h"
#include "engine/Resources/Resources.h"

namespace engine {

std::unique_ptr<AudioClip> AudioClip::Parse(const std::string& text, std::string& error) {
  auto doc = JsonDocument::Parse(text, &error);
  if (!doc) return nullptr;
  JsonIn root = doc->Root();
  FieldContext ctx;
  auto clip = std::make_unique<AudioClip>();
  if (!root.IsObject()) {
    error = "expected an audio clip {\"length\": seconds}, got " + root.Dump();
    return nullptr;
  }
  for (const auto& k : root.Keys()) {
    if (k != "length" && k != "frequency" && k != "channels")
      ctx.Error("unknown member \"" + k + "\" in an audio clip");
  }
  if (!root.Has("length")) ctx.Error("an audio clip needs a \"length\"");
  auto read = [&](const char* name, auto& field) {
    if (!root.Has(name)) return;
    FieldScope scope(ctx, name);
    FieldTraits<std::decay_t<decltype(field)>>::Read(field, root.Get(name), ctx);
  };
  read("length", clip->length);
  read("frequency", clip->frequency);
  read("channels", clip->channels);
  if (!(clip->length >= 0.0f) || std::isinf(clip->length)) ctx.Error("length: must be 0 or more seconds");
  if (clip->frequency <= 0) ctx.Error("frequency: must be more than 0");
  if (clip->channels <= 0) ctx.Error("channels: must be more than 0");
  if (ctx.Failed()) {
    error = ctx.ErrorText();
    return nullptr;
  }
  return clip;
}

namespace {
std::unique_ptr<Object> LoadAudioClip(const AssetFile& file, std::string& error) {
  return AudioClip::Parse(file.bytes, error);
}
}  // namespace

}  // namespace engine

BOLTMERE_REGISTER_ASSET_LOADER(engine::AudioClip, "AudioClip", ".audio.json", &engine::LoadAudioClip)
