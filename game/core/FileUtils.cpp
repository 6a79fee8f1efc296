/*
 * Finds paths in two ways: a wildcard search through the whole tree, and a regular-expression
 * search of a single folder level for files or for folders. Names are matched without their path,
 * but the path is what gets appended. The caller's vector is never cleared, and since exceptions
 * are caught and logged, results found before a failure remain in it.
 */
#include "game/core/FileUtils.h"

#include <regex.h>

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "engine/Core/Log.h"
#include "engine/Storage/FileStore.h"

namespace fs = std::filesystem;

namespace {
// A POSIX extended expression, searched anywhere in a name.
class Expression {
 public:
  // Throwing from the constructor means the destructor does not run, so regfree is never called on
  // an expression that failed to compile.
  explicit Expression(const std::string& pattern) {
    if (regcomp(&re_, pattern.c_str(), REG_EXTENDED | REG_NOSUB) != 0) {
      throw std::invalid_argument("bad expression: " + pattern);
    }
  }
  ~Expression() { regfree(&re_); }
  // A copy would share the compiled expression's memory and free it twice.
  Expression(const Expression&) = delete;
  Expression& operator=(const Expression&) = delete;
  // Without anchors a part is enough: "lv[0-9]+" finds "old_lv12.txt", while "^lv[0-9]+$" does
  // not.
  bool Search(const std::string& text) const { return regexec(&re_, text.c_str(), 0, nullptr, 0) == 0; }

 private:
  regex_t re_{};
};

// Entries directly in `folder` (files, or folders when `folders`) whose names match; a bad
// expression or an unreadable folder is logged under `what` and adds nothing further.
void SearchMatched(const std::string& folder, const std::string& expression, bool folders,
                   std::vector<std::string>& out, const char* what) {
  try {
    const Expression re(expression);
    for (const auto& entry : fs::directory_iterator(folder)) {
      if ((folders ? entry.is_directory() : entry.is_regular_file()) &&
          re.Search(entry.path().filename().string())) {
        out.push_back(entry.path().string());
      }
    }
  } catch (const std::exception& e) {
    engine::Log::Exception(e, what + folder);
  }
}
}  // namespace

bool FileUtils::WildcardMatch(const std::string& name, const std::string& pattern) {
  // The argument order is reversed: FileStore takes the pattern first.
  return engine::storage::FileStore::WildcardMatch(pattern, name);
}

void FileUtils::searchAllFiles(const std::string& folder, const std::string& pattern, std::vector<std::string>& files) {
  try {
    // By default the iterator does not descend into symbolic links to folders.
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
  SearchMatched(folder, expression, false, files, "FileUtils.searchMatchedFiles ");
}

void FileUtils::searchMatchedDirectory(const std::string& folder, const std::string& expression,
                                       std::vector<std::string>& folders) {
  SearchMatched(folder, expression, true, folders, "FileUtils.searchMatchedDirectory ");
}
