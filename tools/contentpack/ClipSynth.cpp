#include "tools/contentpack/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace clipsynth {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct KindDefaults {
  const char* kind;
  double pitch, volume, decay;
};
constexpr KindDefaults kKinds[] = {
    {"wind", 600.0, 0.3, 0.0},   {"music", 220.0, 0.25, 0.0}, {"burst", 1800.0, 0.8, 0.08},
    {"blip", 880.0, 0.5, 0.05},  {"chime", 660.0, 0.4, 0.3},  {"voice", 180.0, 0.4, 0.0},
    {"silence", 0.0, 0.0, 0.0},
};

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string KindByName(const std::string& name) {
  const std::string n = Upper(name);
  if (n.rfind("UI_", 0) == 0) return "blip";
  if (n.rfind("AMB_", 0) == 0 || Contains(n, "_AMB_") || Contains(n, "WIND")) return "wind";
  if (n.rfind("BGM_", 0) == 0) return "music";
  if (n.rfind("VO_", 0) == 0 || (n.size() > 3 && n.compare(n.size() - 3, 3, "_CN") == 0)) return "voice";
  for (const char* impact : {"SHOOT", "HIT", "MISS", "BOOM", "BOMB", "BREAK", "PH_", "GUN_", "CASING", "CLIP_",
                             "WEP_", "ENEMY_", "ARROW", "CROSSBOW", "STEP", "CLAP", "CROWD", "ROLL", "DOOR", "BOX"})
    if (Contains(n, impact)) return "burst";
  return "chime";
}

unsigned Fnv(const std::string& s) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// A small deterministic noise source (xorshift), uniform in [-1, 1].
struct Noise {
  std::uint32_t state;
  explicit Noise(unsigned seed) : state(seed ? seed : 1u) {}
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// Attack and release ramps so a non-looping sound starts and ends at silence.
void Edges(std::vector<float>& s, double attack, double release) {
  const auto a = std::min(s.size(), static_cast<std::size_t>(attack * kRate));
  const auto r = std::min(s.size(), static_cast<std::size_t>(release * kRate));
  for (std::size_t i = 0; i < a; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(a);
  for (std::size_t i = 0; i < r; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(r);
}

void Wind(const Spec& spec, std::vector<float>& out) {
  const std::size_t n = out.size();
  const std::size_t fade = std::min(n, static_cast<std::size_t>(kRate));  // crossfaded into the start
  std::vector<float> s(n + fade);
  Noise noise(spec.seed);
  // Whole cycles over the clip, so the gusts loop with it.
  const double cycles = std::max(1.0, std::round(spec.length / 7.0));
  double low = 0.0, lower = 0.0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double gust = 0.6 + 0.4 * std::sin(2 * kPi * cycles * t / spec.length);
    const double cutoff = spec.pitch * (0.5 + gust);
    const double k = 1.0 - std::exp(-2 * kPi * cutoff / kRate);
    low += k * (noise.Next() - low);
    lower += k * (low - lower);
    s[i] = static_cast<float>(lower * gust * 3.0);
  }
  for (std::size_t i = 0; i < n; ++i) out[i] = s[i];
  for (std::size_t i = 0; i < fade; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(fade);
    out[i] = out[i] * w + s[n + i] * (1.0f - w);
  }
}

void Music(const Spec& spec, std::vector<float>& out) {
  // Four chords of a beat's arpeggio each; notes start and end at silence on beat edges, so
  // the loop joins cleanly.
  constexpr double beat = 0.5;
  static const int chords[4][3] = {{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}};
  const double base = spec.pitch;
  const std::size_t n = out.size();
  const auto perBeat = static_cast<std::size_t>(beat * kRate);
  for (std::size_t start = 0, index = 0; start < n; start += perBeat / 2, ++index) {
    const std::size_t len = std::min(perBeat / 2, n - start);
    const int* chord = chords[(index / 8) % 4];
    const double bass = base / 2 * std::pow(2.0, chord[0] / 12.0);
    const double note = base * std::pow(2.0, (chord[index % 3] + (index % 6 >= 3 ? 12 : 0)) / 12.0);
    for (std::size_t i = 0; i < len; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double env = std::exp(-t * 6.0) * std::min(1.0, t / 0.005) *
                         std::min(1.0, static_cast<double>(len - i) / (0.01 * kRate));
      const double bassEnv = std::min(1.0, static_cast<double>(len - i) / (0.01 * kRate)) * std::min(1.0, t / 0.005);
      const double v = env * (std::sin(2 * kPi * note * t) + 0.3 * std::sin(4 * kPi * note * t)) +
                       0.6 * bassEnv * std::sin(2 * kPi * bass * t);
      out[start + i] = static_cast<float>(v * 0.6);
    }
  }
}

void Burst(const Spec& spec, std::vector<float>& out) {
  Noise noise(spec.seed);
  const double k = 1.0 - std::exp(-2 * kPi * spec.pitch / kRate);
  double low = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    low += k * (noise.Next() - low);
    const double thump = std::sin(2 * kPi * 70.0 * t) * std::exp(-t / (spec.decay * 1.5));
    out[i] = static_cast<float>((low * 2.5 + 0.5 * thump) * std::exp(-t / spec.decay));
  }
  Edges(out, 0.001, 0.01);
}

void Tones(const std::vector<double>& pitches, double spacing, double decay, std::vector<float>& out) {
  for (std::size_t j = 0; j < pitches.size(); ++j) {
    const auto start = static_cast<std::size_t>(spacing * static_cast<double>(j) * kRate);
    for (std::size_t i = start; i < out.size(); ++i) {
      const double t = static_cast<double>(i - start) / kRate;
      const double env = std::exp(-t / decay) * std::min(1.0, t / 0.004);
      if (t > 0.004 && env < 1e-4) break;
      out[i] += static_cast<float>(env * std::sin(2 * kPi * pitches[j] * t) / pitches.size() * 1.5);
    }
  }
  Edges(out, 0.0, 0.01);
}

void Voice(const Spec& spec, std::vector<float>& out) {
  // Two or three syllables of a buzzing, gliding tone, harmonics weighted round a formant.
  const int syllables = 2 + static_cast<int>(spec.seed % 2);
  const double talk = std::min(spec.length * 0.8, 0.25 * syllables);
  const double each = talk / syllables;
  const double formant = 500.0 + static_cast<double>(spec.seed % 400);
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    if (t >= talk) break;
    const double within = std::fmod(t, each) / each;
    const double env = std::sin(kPi * within);
    const int syllable = static_cast<int>(t / each);
    const double f0 = spec.pitch * (1.0 + 0.15 * ((syllable + spec.seed) % 3) - 0.1 * within);
    phase += 2 * kPi * f0 / kRate;
    double v = 0.0;
    for (int h = 1; h <= 8; ++h) {
      const double d = (h * f0 - formant) / 300.0;
      v += std::exp(-d * d) * std::sin(h * phase);
    }
    out[i] = static_cast<float>(env * v * 0.6);
  }
}

}  // namespace

bool Plan(const nlohmann::json& clip, const std::string& name, const std::string& path, Spec& spec,
          std::string& error) {
  spec = Spec{};
  if (!clip.is_object() || !clip.contains("length") || !clip["length"].is_number()) {
    error = "needs a \"length\" in seconds";
    return false;
  }
  spec.length = static_cast<float>(clip["length"].get<double>());  // as the engine reads it
  const double samples = spec.length * kRate;
  const double whole = std::round(samples);
  if (!(spec.length >= 0.0) || std::isinf(spec.length) ||
      static_cast<float>(whole / kRate) != static_cast<float>(spec.length)) {
    std::ostringstream why;
    why << "length " << spec.length << " s is not a whole number of samples at " << kRate << " Hz ("
        << samples << "); the clip's sound file would change its length";
    error = why.str();
    return false;
  }
  nlohmann::json block = clip.value("synthesis", nlohmann::json::object());
  if (!block.is_object()) {
    error = "synthesis: must be an object";
    return false;
  }
  for (const auto& [key, value] : block.items()) {
    if (key != "kind" && key != "pitch" && key != "volume" && key != "decay") {
      error = "synthesis: unknown member \"" + key + "\" (kind, pitch, volume, decay)";
      return false;
    }
    if (key == "kind" ? !value.is_string() : !value.is_number()) {
      error = "synthesis." + key + ": must be " + (key == "kind" ? "a string" : "a number");
      return false;
    }
  }
  spec.kind = block.contains("kind") ? block["kind"].get<std::string>() : KindByName(name);
  const KindDefaults* defaults = nullptr;
  for (const auto& k : kKinds)
    if (spec.kind == k.kind) defaults = &k;
  if (!defaults) {
    error = "synthesis.kind: unknown kind \"" + spec.kind + "\" (wind, music, burst, blip, chime, voice, silence)";
    return false;
  }
  spec.seed = Fnv(path);
  spec.pitch = block.value("pitch", defaults->pitch * (1.0 + 0.1 * static_cast<double>(spec.seed % 5) / 4.0));
  spec.volume = block.value("volume", defaults->volume);
  spec.decay = block.value("decay", defaults->decay);
  if (!(spec.volume >= 0.0 && spec.volume <= 1.0)) {
    error = "synthesis.volume: must be 0 to 1";
    return false;
  }
  if (spec.kind != "silence" && !(spec.pitch > 0.0 && spec.pitch < kRate / 2.0)) {
    error = "synthesis.pitch: must be above 0 and below " + std::to_string(kRate / 2) + " Hz";
    return false;
  }
  if ((spec.kind == "burst" || spec.kind == "blip" || spec.kind == "chime") && !(spec.decay > 0.0)) {
    error = "synthesis.decay: must be more than 0 seconds";
    return false;
  }
  return true;
}

std::vector<float> Generate(const Spec& spec) {
  std::vector<float> out(static_cast<std::size_t>(std::llround(spec.length * kRate)), 0.0f);
  if (out.empty()) return out;
  if (spec.kind == "wind") {
    Wind(spec, out);
  } else if (spec.kind == "music") {
    Music(spec, out);
  } else if (spec.kind == "burst") {
    Burst(spec, out);
  } else if (spec.kind == "blip") {
    Tones({spec.pitch}, 0.0, spec.decay, out);
  } else if (spec.kind == "chime") {
    Tones({spec.pitch, spec.pitch * 1.25, spec.pitch * 1.5}, 0.12, spec.decay, out);
  } else if (spec.kind == "voice") {
    Voice(spec, out);
  }
  // Scale to the requested peak.
  float peak = 0.0f;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  if (peak > 0.0f)
    for (float& s : out) s = s / peak * static_cast<float>(spec.volume);
  return out;
}

}  // namespace clipsynth
