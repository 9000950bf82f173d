#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace Quill::Tools {

// Paths the bake builds from its settings and scene data, before anything is
// removed or written: every component is non-empty, has no separator and is
// neither "." nor "..", and the joined path lies strictly under the base
// folder, checked on the canonical path without following links.
class SafePath {
 public:
  // `relative` may hold "/"-separated parts (a setting such as "Textures/Gen").
  // False and `error` when refused; `out` is the joined path.
  static bool Join(const std::filesystem::path& base, const std::vector<std::string>& parts, std::filesystem::path& out,
                   std::string& error);
};

}  // namespace Quill::Tools
