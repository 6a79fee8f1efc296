#pragma once
// The application's settings: content/settings.json, overlaid by settings.json in the
// persistent data folder, overlaid by "--set key=value" overrides. Keys are dotted paths
// ("screen.width"). Keys listed under "secrets" are never logged; their values are masked.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Settings {
 public:
  // Loads and overlays the three sources. False (logged) when the content settings file is
  // missing or not valid JSON; a damaged overlay file is reported and skipped (never
  // changed). A malformed override is reported and skipped.
  static bool Load(const std::string& contentRoot, const std::string& dataPath,
                   const std::vector<std::string>& overrides);
  // Back to the built-in defaults only.
  static void Reset();

  static bool Has(std::string_view key);
  static std::string GetString(std::string_view key, const std::string& def = {});
  // A value of the wrong type, or a number the type cannot hold (1e30 as an int), gives the
  // default and one error per key naming it and the type expected (never the value).
  static int GetInt(std::string_view key, int def = 0);
  static double GetDouble(std::string_view key, double def = 0);
  // An unsigned 64-bit integer (a JSON integer, or a string of decimal digits), read exactly;
  // null when the key is absent or its value is anything else (fractions, negatives, too big).
  static std::optional<std::uint64_t> GetUInt64(std::string_view key);
  static float GetFloat(std::string_view key, float def = 0);
  static bool GetBool(std::string_view key, bool def = false);
  static std::vector<std::string> GetStringList(std::string_view key);
  // The value as JSON text (objects and lists too); empty when absent.
  static std::string GetJson(std::string_view key);
  // Sets a value from JSON text, or as a string when the text is not JSON.
  static void Set(std::string_view key, std::string_view value);
  static bool IsSecret(std::string_view key);

  // --- tags and layers -----------------------------------------------------------------
  // Built-in tags ("Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player",
  // "GameController") and the "tags" list.
  static const std::vector<std::string>& GetTags();
  static bool IsTagDefined(std::string_view tag);
  // Name of layer 0-31 ("" when unnamed or out of range).
  static std::string LayerToName(int layer);
  // -1 when no layer has the name.
  static int NameToLayer(std::string_view name);
  // From "physics.ignoreLayerCollisions" ([["A","B"], ...]); layers collide by default.
  static bool GetLayerCollision(int a, int b);
};

}  // namespace engine
