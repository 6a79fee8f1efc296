#pragma once
// Unpacks a zip into a folder. The whole archive is read and checked first (an entry name
// that would leave the folder, a damaged archive or a bad checksum refuses it all, before
// anything is written); each file then lands through a temporary name and a rename, so a
// killed unpack never leaves a half-written file under its real name.
#include <string>

namespace KT::Util {

class UnZipClass {
 public:
  // True when the archive read and every file entry was written. Folder entries make no
  // files; missing folders are made. With `exclude`, every "exclude/" is cut from the paths.
  static bool UnZip(const std::string& zipFile, const std::string& targetFolder,
                    const std::string& exclude = {});
};

}  // namespace KT::Util
