/*
 * Builds audio clips from two kinds of asset: a JSON description, which gives only length,
 * frequency and channels, and a WAV file, which also has samples. A WAV clip is made from its
 * header alone; its sample bytes, or the path to them, wait in `pending_` until GetSampleData
 * first decodes them into `samples_`. SetSampleData replaces both with samples made in code. Both
 * parsers return null with `error` filled on bad input, and refuse a clip whose sample count would
 * not fit an int.
 */
#include "engine/Audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Reflect/FieldContext.h"
#include "engine/Reflect/FieldKinds.h"
#include "engine/Reflect/JsonDocument.h"
#include "engine/Resources/AssetLoader.h"
#include "engine/Resources/Resources.h"

namespace engine {

namespace {
// Whether GetSamples() can give the clip's sample count: length x frequency, as it computes
// it, within an int.
bool SamplesFit(float length, int frequency) {
  const float samples = length * static_cast<float>(frequency);
  // INT_MAX rounds up to 2^31 as a float, so the comparison must be strict. At 44100 Hz a length
  // of 48695 s passes (2147449500 samples) and 48696 s does not (2147493600).
  return samples < static_cast<float>(std::numeric_limits<int>::max());  // false for NaN too
}
}  // namespace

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
  // From here problems collect in `ctx` instead of returning at once, so one load can report
  // several mistakes.
  for (const auto& k : root.Keys()) {
    // "synthesis" tells the content build how to make the clip's sound file.
    if (k != "length" && k != "frequency" && k != "channels" && k != "synthesis")
      ctx.Error("unknown member \"" + k + "\" in an audio clip");
  }
  if (!root.Has("length")) ctx.Error("an audio clip needs a \"length\"");
  // An absent member leaves the field at AudioClip's own default, which the range checks below
  // then test as well.
  auto read = [&](const char* name, auto& field) {
    if (!root.Has(name)) return;
    FieldScope scope(ctx, name);
    FieldTraits<std::decay_t<decltype(field)>>::Read(field, root.Get(name), ctx);
  };
  read("length", clip->length);
  read("frequency", clip->frequency);
  read("channels", clip->channels);
  if (root.Has("synthesis") && !root.Get("synthesis").IsObject()) ctx.Error("synthesis: must be an object");
  // Written as a negated >= so that NaN is refused too; infinity passes that test and needs its
  // own.
  if (!(clip->length >= 0.0f) || std::isinf(clip->length)) ctx.Error("length: must be 0 or more seconds");
  if (clip->frequency <= 0) ctx.Error("frequency: must be more than 0");
  if (clip->channels <= 0) ctx.Error("channels: must be more than 0");
  if (!ctx.Failed() && !SamplesFit(clip->length, clip->frequency))
    ctx.Error("length x frequency: more samples than a clip holds (" +
              std::to_string(std::numeric_limits<int>::max()) + ")");
  if (ctx.Failed()) {
    error = ctx.ErrorText();
    return nullptr;
  }
  return clip;
}

std::unique_ptr<AudioClip> AudioClip::ParseWav(const AssetFile& file, std::string& error) {
  std::uint64_t size = file.bytes.size();
  // A partial file's `bytes` hold only its beginning, so the full size has to come from the disk.
  if (file.partial) {
    std::error_code ec;
    size = std::filesystem::file_size(file.file, ec);
    if (ec) {
      error = "cannot read the file size: " + ec.message();
      return nullptr;
    }
  }
  auto pending = std::make_unique<Pending>();
  if (!wav::ReadHeader(file.bytes, size, file.partial ? file.file : std::filesystem::path(), pending->format,
                       error))
    return nullptr;
  const wav::Format& f = pending->format;
  auto clip = std::make_unique<AudioClip>();
  clip->length = static_cast<float>(f.Seconds());
  clip->frequency = f.frequency;
  clip->channels = f.channels;
  if (!SamplesFit(clip->length, clip->frequency)) {
    error = std::to_string(f.frames) + " frames is more samples than a clip holds";
    return nullptr;
  }
  const std::size_t bytes = static_cast<std::size_t>(f.frames) * static_cast<std::size_t>(f.bytesPerFrame);
  // A partial file is remembered by path and read later; a whole one keeps just its sample bytes,
  // without the header.
  if (file.partial)
    pending->file = file.file;
  else
    pending->data = file.bytes.substr(static_cast<std::size_t>(f.dataOffset), bytes);
  clip->pending_ = std::move(pending);
  return clip;
}

const std::vector<float>& AudioClip::GetSampleData() const {
  if (!pending_) return samples_;
  // Taken out before reading, so a failed read is logged once and later calls return the empty
  // samples without trying again.
  std::unique_ptr<Pending> p = std::move(pending_);
  const std::size_t bytes =
      static_cast<std::size_t>(p->format.frames) * static_cast<std::size_t>(p->format.bytesPerFrame);
  if (!p->file.empty()) {
    std::ifstream in(p->file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(p->format.dataOffset));
    p->data.resize(bytes);
    // A failed open or seek shows in the stream state, and a file that has become too short fails
    // the read.
    if (!in || !in.read(p->data.data(), static_cast<std::streamsize>(bytes))) {
      Log::Error("AudioClip " + GetName() + ": cannot read the samples of " + p->file.string() +
                 "; the clip stays silent");
      return samples_;
    }
  }
  samples_ = wav::Decode(p->format, p->data);
  return samples_;
}

void AudioClip::SetSampleData(std::vector<float> samples, int frequency, int channels) {
  // Undecoded WAV data must go, or the next GetSampleData would overwrite the new samples.
  pending_.reset();
  this->frequency = std::max(1, frequency);
  this->channels = std::max(1, channels);
  samples_ = std::move(samples);
  // Drops an incomplete last frame, using the clamped channel count so the remainder never divides
  // by zero. Seven samples in 2 channels become six, or 3 frames; at 2 Hz the length is 1.5 s.
  samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(this->channels));
  length = static_cast<float>(static_cast<double>(samples_.size() / static_cast<std::size_t>(this->channels)) /
                              this->frequency);
}

namespace {
std::unique_ptr<Object> LoadAudioClip(const AssetFile& file, std::string& error) {
  return AudioClip::Parse(file.bytes, error);
}
std::unique_ptr<Object> LoadWavClip(const AssetFile& file, std::string& error) {
  return AudioClip::ParseWav(file, error);
}
// A WAV header with a few small chunks before the samples fits easily; more is read on demand.
constexpr std::size_t kWavHeadBytes = 512;
// The constant exists for its initialiser, which registers the loader during static
// initialisation.
[[maybe_unused]] const bool wavLoader = Resources::RegisterLoader(
    AssetLoader{std::type_index(typeid(AudioClip)), "AudioClip", ".wav", &LoadWavClip, kWavHeadBytes});
}  // namespace

}  // namespace engine

BOLTMERE_REGISTER_ASSET_LOADER(engine::AudioClip, "AudioClip", ".audio.json", &engine::LoadAudioClip)
