#pragma once
// Key-value preferences: int, float and string values in one JSON file in the persistent
// data folder ("playerprefs.json"). Changes live in memory until Save, which writes the whole
// file atomically; the engine saves at the end of every frame that changed something (one
// write a frame at most), at pause and at quit, so a killed process loses at most the frame
// it was in. A file that cannot be read as preferences is
// kept aside under a new ".bad" name (never replacing an earlier copy), reported, and the run
// starts with no preferences; it is never overwritten. Main thread only.
#include <functional>
#include <string>

namespace engine {

class PlayerPrefs {
 public:
  static constexpr const char* FILE_NAME = "playerprefs.json";

  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  // A non-finite value is refused (the key keeps what it had) with one warning per key.
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = {});
  static void SetString(const std::string& key, const std::string& value);
  // For a string value its owner keeps in memory and changes often (a queue): `produce` makes
  // the text only when it is needed, at the next save or read of the key, and is then
  // dropped; a later SetString, DeleteKey or DeferString of the key replaces it.
  static void DeferString(const std::string& key, std::function<std::string()> produce);
  // The key's text is still to be made by a DeferString producer.
  static bool IsDeferred(const std::string& key);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static bool Has(const std::string& key) { return HasKey(key); }
  static void Delete(const std::string& key) { DeleteKey(key); }
  static void DeleteAll();
  // Writes the file when anything changed since the last write, or when the file was removed
  // or replaced since; false (reported) on failure.
  static bool Save();
  // Saves only when something changed in memory since the last save (the end-of-frame step).
  static bool SaveChanged();

  // Binds the preferences to `folder` and loads its file (unsaved changes to the previous
  // folder are saved first). True when the file was loaded or is absent; false when it was
  // damaged (kept aside and reported). The application binds its data folder at start.
  static bool Open(const std::string& folder);
  // Saves and unbinds; later changes stay in memory only.
  static void Close();
  static std::string GetPath();
};

}  // namespace engine
