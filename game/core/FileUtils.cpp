#include "game/core/FileUtils.h"

#include <regex.h>

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "engine/Platform/Log.h"

namespace fs = std::filesystem;

namespace {
// A POSIX extended expression, searched anywhere in a name.
class Expression {
 public:
  explicit Expression(const std::string& pattern) {
    if (regcomp(&re_, pattern.c_str(), REG_EXTENDED | REG_NOSUB) != 0) {
      throw std::invalid_argument("bad expression: " + pattern);
    }
  }
  ~Expression() { regfree(&re_); }
  Expression(const Expression&) = delete;
  Expression& operator=(const Expression&) = delete;
  bool Search(const std::string& text) const { return regexec(&re_, text.c_str(), 0, nullptr, 0) == 0; }

 private:
  regex_t re_{};
};
}  // namespace

bool FileUtils::WildcardMatch(const std::string& name, const std::string& pattern) {
  // Iterative glob with one back-track point for the last "*".
  std::size_t n = 0, p = 0, star = std::string::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

void FileUtils::searchAllFiles(const std::string& folder, const std::string& pattern, std::vector<std::string>& files) {
  try {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file() && WildcardMatch(entry.path().filename().string(), pattern)) {
        files.push_back(entry.path().string());
      }
    }
  } catch (const std::exception& e) {
    engine::Log::Exception(e, "FileUtils.searchAllFiles " + folder);
  }
}

void FileUtils::searchMatchedFiles(const std::string& folder, const std::string& expression,
                                   std::vector<std::string>& files) {
  try {
    const Expression re(expression);
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.is_regular_file() && re.Search(entry.path().filename().string())) {
        files.push_back(entry.path().string());
      }
    }
  } catch (const std::exception& e) {
    engine::Log::Exception(e, "FileUtils.searchMatchedFiles " + folder);
  }
}

void FileUtils::searchMatchedDirectory(const std::string& folder, const std::string& expression,
                                       std::vector<std::string>& folders) {
  try {
    const Expression re(expression);
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.is_directory() && re.Search(entry.path().filename().string())) {
        folders.push_back(entry.path().string());
      }
    }
  } catch (const std::exception& e) {
    engine::Log::Exception(e, "FileUtils.searchMatchedDirectory " + folder);
  }
}
