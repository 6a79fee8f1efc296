#pragma once
// The nesting cap of every JSON text the engine reads. The JSON library's writer and tree copy
// recurse once per level, so a hostile or damaged file nested a hundred thousand levels deep
// would overflow the stack on its first dump; every reader checks the text before parsing.
// The cap sits well above the deepest shipped content (object trees are refused at 200
// levels by the template loader, about 400 levels of JSON).
#include <optional>
#include <string>
#include <string_view>

namespace engine::util {

class JsonNesting {
 public:
  static constexpr int MAX_DEPTH = 512;

  // Null when `text` nests at most `maxDepth` arrays and objects; otherwise what is wrong, with
  // the byte offset where the limit is passed. Strings and comments (// and /* */) are skipped;
  // everything else about the text is left to the parser.
  static std::optional<std::string> Check(std::string_view text, int maxDepth = MAX_DEPTH);
};

}  // namespace engine::util
