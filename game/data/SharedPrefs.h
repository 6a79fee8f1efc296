#pragma once
// Turns records into JSON text files and back, optionally enciphered with the saved-data
// cipher under the per-device salt. The pass phrase comes from the setting
// "data.sharedSecret" (default "QUARTZMOLE") and is never logged. Failures are logged at
// error level and end in false or null. Owned by the record store; one thread at a time.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Storage/JsonUtility.h"
#include "engine/Util/Bytes.h"
#include "game/data/DataObject.h"

namespace KT::Data {

class SharedPrefs {
 public:
  enum class FileMode { CreateOrTruncate, Append };
  static constexpr const char* SECRET_SETTING = "data.sharedSecret";
  static constexpr const char* SECRET_DEFAULT = "QUARTZMOLE";

  // Reads the pass phrase. The per-device salt is read (or made and written) when a record is
  // first enciphered or deciphered, and set as the cipher's salt then.
  SharedPrefs();

  // Empty until the first enciphered write or read.
  engine::util::Bytes _salt;
  std::string SharedSecret;

  template <class T>
  bool saveValue(const T* record, bool encipher, FileMode mode) {
    if (!record) return false;
    return WriteText(record->Path, engine::JsonUtility::ToJson(*record), encipher, mode);
  }

  // A new record of type T read from the file; null (logged) when it is missing, does not
  // decipher or does not parse.
  template <class T>
  std::unique_ptr<T> loadValue(const std::string& path, bool decipher) {
    auto text = ReadText(path, decipher);
    if (!text) return nullptr;
    auto record = std::make_unique<T>();
    std::string error;
    if (!engine::JsonUtility::FromJsonOverwrite(*text, *record, &error)) {
      ReportError("cannot read the record in " + path + ": " + error);
      return nullptr;
    }
    return record;
  }

  // Each UTF-8 line parsed as the JSON of a T; lines that do not parse are skipped.
  template <class T>
  std::vector<T> loadValue(const engine::util::Bytes& bytes) {
    std::vector<T> out;
    for (const std::string& line : SplitLines(bytes)) {
      T value{};
      if (engine::JsonUtility::FromJsonOverwrite(line, value)) out.push_back(std::move(value));
    }
    return out;
  }

 private:
  bool WriteText(const std::string& path, const std::string& json, bool encipher, FileMode mode);
  std::optional<std::string> ReadText(const std::string& path, bool decipher);
  // Reads or makes the salt and sets it as the cipher's, once.
  void EnsureSalt();
  static std::vector<std::string> SplitLines(const engine::util::Bytes& bytes);
  static void ReportError(const std::string& message);
};

}  // namespace KT::Data
