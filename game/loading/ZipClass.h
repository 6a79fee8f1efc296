#pragma once
// Writes zip archives of local files: one file as the single entry "ZippedFile", or a whole
// folder tree. The archive replaces its path only once it is complete.
#include <string>

namespace KT::Util {

class ZipClass {
 public:
  static constexpr const char* ENTRY_NAME = "ZippedFile";

  // Zips `file` as the one entry ENTRY_NAME, read `blockSize` bytes at a time; `level` is the
  // Deflate level (0 stores, 1-9, -1 zlib's default). False, logged, when the file is
  // missing ("The specified file ... could not be found. Zipping aborderd"), the block size
  // is not positive, or a read or the write fails.
  static bool ZipFile(const std::string& file, const std::string& zipFile, int level, int blockSize);

  // Zips every file under `folder` and its subfolders, named relative to the folder's parent
  // ("Config/TableData.bin" for the folder ".../Config"), except names ending ".DS_Store" or
  // ".meta", names containing any '|'-separated part of `exclude`, and the archive itself.
  // False, logged, when the folder is missing or a file cannot be read or the write fails.
  static bool ZipDirectory(const std::string& folder, const std::string& zipFile, int level,
                           const std::string& exclude = {});
};

}  // namespace KT::Util
