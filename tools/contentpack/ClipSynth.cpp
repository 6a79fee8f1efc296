/*
 * Turns a clip's JSON description into samples by plain arithmetic, so the same input gives the
 * same sound on each build. Plan checks the JSON and fills a Recipe, taking what the block omits
 * from the clip's name, its path and a table of defaults. Generate then picks one synthesizer by
 * the recipe's kind, lets it fill a zeroed buffer and scales the result to the wanted peak. It
 * repeats none of Plan's checks, so a recipe must have passed Plan first: the synthesizers divide
 * by length and decay.
 */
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
// Each kind here needs a branch in Generate as well, except silence: Plan would accept a kind
// without one, and its clip would stay all zeros. Decay is 0 for the kinds that don't use it.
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

// The order of the tests decides. A prefix wins over a word inside the name, so "UI_Hit" is a blip
// and "Amb_Crowd" is wind, although HIT and CROWD are both in the impact list.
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

// 32-bit FNV-1a. The unsigned arithmetic wraps by design, and the value does not depend on the
// standard library, as std::hash would.
unsigned Fnv(const std::string& s) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// A small deterministic noise source (xorshift), uniform in [-1, 1].
struct Noise {
  std::uint32_t state;
  // A xorshift state of 0 stays 0 for good and would give a constant -1, so seed 0 becomes 1.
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
  // Both ramps are capped at the clip's size; in a very short clip they overlap and multiply. A
  // ramp of 0 samples skips its loop, so nothing is divided by zero.
  const auto a = std::min(s.size(), static_cast<std::size_t>(attack * kRate));
  const auto r = std::min(s.size(), static_cast<std::size_t>(release * kRate));
  for (std::size_t i = 0; i < a; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(a);
  for (std::size_t i = 0; i < r; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(r);
}

void Wind(const Recipe& recipe, std::vector<float>& out) {
  const std::size_t n = out.size();
  const std::size_t fade = std::min(n, static_cast<std::size_t>(kRate));  // crossfaded into the start
  // The extra tail is what the noise would have gone on to play after the clip's end; it is
  // blended into the start below.
  std::vector<float> s(n + fade);
  Noise noise(recipe.seed);
  // Whole cycles over the clip, so the gusts loop with it.
  const double cycles = std::max(1.0, std::round(recipe.length / 7.0));
  double low = 0.0, lower = 0.0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Runs from 0.2 to 1.0, which moves the cutoff between 0.7 and 1.5 times the pitch (420 to 900
    // Hz at 600). A 20 s clip gets round(20 / 7) = 3 gusts, and the tail meets the start at the
    // same point of a gust.
    const double gust = 0.6 + 0.4 * std::sin(2 * kPi * cycles * t / recipe.length);
    const double cutoff = recipe.pitch * (0.5 + gust);
    const double k = 1.0 - std::exp(-2 * kPi * cutoff / kRate);
    low += k * (noise.Next() - low);
    lower += k * (low - lower);
    s[i] = static_cast<float>(lower * gust * 3.0);
  }
  for (std::size_t i = 0; i < n; ++i) out[i] = s[i];
  // The first sample is purely s[n], the one that follows s[n - 1], so in a clip longer than the
  // fade the loop point is as continuous as the noise itself.
  for (std::size_t i = 0; i < fade; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(fade);
    out[i] = out[i] * w + s[n + i] * (1.0f - w);
  }
}

void Music(const Recipe& recipe, std::vector<float>& out) {
  // Four chords of a beat's arpeggio each; notes start and end at silence on beat edges, so
  // the loop joins cleanly.
  constexpr double beat = 0.5;
  // Semitones relative to the base pitch. The first entry of each chord also sets the bass, an
  // octave lower.
  static const int chords[4][3] = {{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}};
  const double base = recipe.pitch;
  const std::size_t n = out.size();
  const auto perBeat = static_cast<std::size_t>(beat * kRate);
  // One note per half beat, about 0.25 s. A chord lasts eight notes, about 2 s, and all four about
  // 8 s.
  for (std::size_t start = 0, index = 0; start < n; start += perBeat / 2, ++index) {
    const std::size_t len = std::min(perBeat / 2, n - start);
    const int* chord = chords[(index / 8) % 4];
    const double bass = base / 2 * std::pow(2.0, chord[0] / 12.0);
    // Three chord tones, then the same three an octave up. At base 220, index 4 is 4 + 12 = 16
    // semitones up, about 554 Hz.
    const double note = base * std::pow(2.0, (chord[index % 3] + (index % 6 >= 3 ? 12 : 0)) / 12.0);
    for (std::size_t i = 0; i < len; ++i) {
      const double t = static_cast<double>(i) / kRate;
      // The release counts back from len, so a last note cut short by the clip's end still fades
      // out.
      const double env = std::exp(-t * 6.0) * std::min(1.0, t / 0.005) *
                         std::min(1.0, static_cast<double>(len - i) / (0.01 * kRate));
      const double bassEnv = std::min(1.0, static_cast<double>(len - i) / (0.01 * kRate)) * std::min(1.0, t / 0.005);
      const double v = env * (std::sin(2 * kPi * note * t) + 0.3 * std::sin(4 * kPi * note * t)) +
                       0.6 * bassEnv * std::sin(2 * kPi * bass * t);
      out[start + i] = static_cast<float>(v * 0.6);
    }
  }
}

void Burst(const Recipe& recipe, std::vector<float>& out) {
  Noise noise(recipe.seed);
  const double k = 1.0 - std::exp(-2 * kPi * recipe.pitch / kRate);
  double low = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    low += k * (noise.Next() - low);
    const double thump = std::sin(2 * kPi * 70.0 * t) * std::exp(-t / (recipe.decay * 1.5));
    // The thump is damped twice, here and in its own envelope, so it fades with a time constant of
    // 0.6 x decay: 0.048 s for a decay of 0.08.
    out[i] = static_cast<float>((low * 2.5 + 0.5 * thump) * std::exp(-t / recipe.decay));
  }
  Edges(out, 0.001, 0.01);
}

// Adds to the buffer, which must arrive zeroed, so that tones overlap. A tone due after the clip's
// end is dropped: a 0.2 s chime never reaches its third tone at 0.24 s.
void Tones(const std::vector<double>& pitches, double spacing, double decay, std::vector<float>& out) {
  for (std::size_t j = 0; j < pitches.size(); ++j) {
    const auto start = static_cast<std::size_t>(spacing * static_cast<double>(j) * kRate);
    for (std::size_t i = start; i < out.size(); ++i) {
      const double t = static_cast<double>(i - start) / kRate;
      const double env = std::exp(-t / decay) * std::min(1.0, t / 0.004);
      // The envelope is also tiny during the 4 ms rise, so without the time test each tone would
      // stop at its first sample.
      if (t > 0.004 && env < 1e-4) break;
      out[i] += static_cast<float>(env * std::sin(2 * kPi * pitches[j] * t) / pitches.size() * 1.5);
    }
  }
  Edges(out, 0.0, 0.01);
}

void Voice(const Recipe& recipe, std::vector<float>& out) {
  // Two or three syllables of a buzzing, gliding tone, harmonics weighted round a formant.
  const int syllables = 2 + static_cast<int>(recipe.seed % 2);
  // Speech fills at most 80% of the clip; the rest keeps its zeros.
  const double talk = std::min(recipe.length * 0.8, 0.25 * syllables);
  const double each = talk / syllables;
  const double formant = 500.0 + static_cast<double>(recipe.seed % 400);
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    if (t >= talk) break;
    const double within = std::fmod(t, each) / each;
    // Zero at both ends of a syllable, which hides the jump in pitch between syllables.
    const double env = std::sin(kPi * within);
    const int syllable = static_cast<int>(t / each);
    const double f0 = recipe.pitch * (1.0 + 0.15 * ((syllable + recipe.seed) % 3) - 0.1 * within);
    // The phase is accumulated because f0 keeps changing; computing it from t would make the wave
    // jump.
    phase += 2 * kPi * f0 / kRate;
    double v = 0.0;
    for (int h = 1; h <= 8; ++h) {
      // Harmonics near the formant dominate. With f0 180 and formant 500, the third (540 Hz)
      // weighs about 0.98 and the first about 0.32.
      const double d = (h * f0 - formant) / 300.0;
      v += std::exp(-d * d) * std::sin(h * phase);
    }
    out[i] = static_cast<float>(env * v * 0.6);
  }
}

}  // namespace

bool Plan(const nlohmann::json& clip, const std::string& name, const std::string& path, Recipe& recipe,
          std::string& error) {
  recipe = Recipe{};
  if (!clip.is_object() || !clip.contains("length") || !clip["length"].is_number()) {
    error = "needs a \"length\" in seconds";
    return false;
  }
  recipe.length = static_cast<float>(clip["length"].get<double>());  // as the engine reads it
  const double samples = recipe.length * kRate;
  // A decimal length is rarely exact as a float: 0.1 s comes to slightly more than 2205 samples.
  // The test therefore rounds and asks whether 2205 / 22050 gives the same float back; 0.0001 s
  // (2.2 samples) fails.
  const double whole = std::round(samples);
  if (!(recipe.length >= 0.0) || std::isinf(recipe.length) ||
      static_cast<float>(whole / kRate) != static_cast<float>(recipe.length)) {
    std::ostringstream why;
    why << "length " << recipe.length << " s is not a whole number of samples at " << kRate << " Hz ("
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
    // Checked before any value is read, since nlohmann::json throws when asked to convert a
    // mismatched type.
    if (key == "kind" ? !value.is_string() : !value.is_number()) {
      error = "synthesis." + key + ": must be " + (key == "kind" ? "a string" : "a number");
      return false;
    }
  }
  recipe.kind = block.contains("kind") ? block["kind"].get<std::string>() : KindByName(name);
  const KindDefaults* defaults = nullptr;
  for (const auto& k : kKinds)
    if (recipe.kind == k.kind) defaults = &k;
  if (!defaults) {
    error = "synthesis.kind: unknown kind \"" + recipe.kind + "\" (wind, music, burst, blip, chime, voice, silence)";
    return false;
  }
  recipe.seed = Fnv(path);
  // Only the default pitch is varied, by 0 to 10% in five steps, so that clips of one kind differ:
  // a blip gets 880, 902, 924, 946 or 968 Hz. A given pitch is used as it is.
  recipe.pitch = block.value("pitch", defaults->pitch * (1.0 + 0.1 * static_cast<double>(recipe.seed % 5) / 4.0));
  recipe.volume = block.value("volume", defaults->volume);
  recipe.decay = block.value("decay", defaults->decay);
  if (!(recipe.volume >= 0.0 && recipe.volume <= 1.0)) {
    error = "synthesis.volume: must be 0 to 1";
    return false;
  }
  // Silence is exempt because its default pitch is 0. The negated ranges here and above also
  // refuse NaN.
  if (recipe.kind != "silence" && !(recipe.pitch > 0.0 && recipe.pitch < kRate / 2.0)) {
    error = "synthesis.pitch: must be above 0 and below " + std::to_string(kRate / 2) + " Hz";
    return false;
  }
  if ((recipe.kind == "burst" || recipe.kind == "blip" || recipe.kind == "chime") && !(recipe.decay > 0.0)) {
    error = "synthesis.decay: must be more than 0 seconds";
    return false;
  }
  return true;
}

std::vector<float> Generate(const Recipe& recipe) {
  std::vector<float> out(static_cast<std::size_t>(std::llround(recipe.length * kRate)), 0.0f);
  if (out.empty()) return out;
  if (recipe.kind == "wind") {
    Wind(recipe, out);
  } else if (recipe.kind == "music") {
    Music(recipe, out);
  } else if (recipe.kind == "burst") {
    Burst(recipe, out);
  } else if (recipe.kind == "blip") {
    Tones({recipe.pitch}, 0.0, recipe.decay, out);
  } else if (recipe.kind == "chime") {
    Tones({recipe.pitch, recipe.pitch * 1.25, recipe.pitch * 1.5}, 0.12, recipe.decay, out);
  } else if (recipe.kind == "voice") {
    Voice(recipe, out);
  }
  // Scale to the requested peak.
  float peak = 0.0f;
  // Volume is thus the final peak, whatever level the synthesizer produced. An all-zero clip is
  // left alone to avoid dividing by zero.
  for (float s : out) peak = std::max(peak, std::fabs(s));
  if (peak > 0.0f)
    for (float& s : out) s = s / peak * static_cast<float>(recipe.volume);
  return out;
}

}  // namespace clipsynth
