#pragma once
// Base of the records the local record store keeps as JSON text files. A record type names
// its file and whether it belongs to the device or the account, and lists its fields in
// Visit; the store fills Path before each write.
#include <optional>
#include <string>

namespace KT::Data {

class DataObject {
 public:
  enum class Relevant { AccountRelevant = 0, DeviceRelevant = 1 };
  static constexpr bool AES_ENCRYPT = true;
  static constexpr bool NO_ENCRYPT = false;

  virtual ~DataObject() = default;
  // Every record type supplies both; the base has neither, so storing it fails.
  virtual std::optional<Relevant> KindOfRelevant() const { return std::nullopt; }
  virtual std::optional<std::string> localFileName() const { return std::nullopt; }

  std::string Path;  // full file path, set by the store before each write
};

}  // namespace KT::Data
