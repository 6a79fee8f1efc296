#pragma once
// Where the variant configurations of the packaged data live and how one is laid over the
// configuration folder. Owned by the data core; kindOfVersion is set by the first-start
// install for players whose A/B group switches the variant on.
#include <cstdint>
#include <optional>
#include <string>

namespace KT::Data {

class ABVersion {
 public:
  std::int32_t kindOfVersion() const { return _myVer; }
  void kindOfVersion(std::int32_t v) { _myVer = v; }
  const std::string& uuid() const { return _uuid; }
  std::int32_t numOfVerKinds() const { return _numOfVerKinds; }

  // Persistent root + "ReadWritePath/Config/", + "ReadWritePath/v", the persistent root.
  static std::string defaultCfgPath();
  static std::string verCfgPath();
  static std::string streamingPath();

  static bool existABVersionDir(const std::string& folder, std::int32_t variant);
  static std::optional<std::string> abVerPath(const std::string& folder, std::int32_t variant);
  static bool needOverwrite(std::int32_t variant);
  static std::string abVerCfgPath(std::int32_t variant);

  // Copies every file directly inside the variant folder over the configuration folder
  // (temp name + rename per file). True when there was nothing to do or every file landed;
  // a failure names the file in one error.
  bool overWriteCfg() const;
  // "*.ab" files of each persistent folder's "v" + kindOfVersion subfolder over the folder.
  bool overWriteAB() const;
  void calculate();

 private:
  std::string _uuid;
  std::int32_t _numOfVerKinds = 0;
  std::int32_t _myVer = 0;
};

}  // namespace KT::Data
