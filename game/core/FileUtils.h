#pragma once
// File and folder search. Each appends full paths to the caller's list; a failure is logged
// and the list keeps what was found before it.
#include <string>
#include <vector>

class FileUtils {
 public:
  // Files matching the wildcard pattern ("*", "?") in the folder and all its subfolders.
  static void searchAllFiles(const std::string& folder, const std::string& pattern, std::vector<std::string>& files);
  // Files directly in the folder whose name contains a match of the (extended) expression.
  static void searchMatchedFiles(const std::string& folder, const std::string& expression,
                                 std::vector<std::string>& files);
  // Subfolders directly in the folder whose name contains a match of the expression.
  static void searchMatchedDirectory(const std::string& folder, const std::string& expression,
                                     std::vector<std::string>& folders);
  static bool WildcardMatch(const std::string& name, const std::string& pattern);
};
