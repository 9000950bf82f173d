#pragma once
#include <optional>
#include <string>

namespace VantrelPuzzle::Platform {

// Small private files: the directory is made 0700, the file is written to a
// temporary beside it with mode 0600, flushed and renamed over the old one.
class OwnerOnlyFile {
 public:
  // False (logged, naming the file) when any step failed; the old file stays.
  static bool Write(const std::string& path, const std::string& text);
  // Nullopt when the file does not exist or cannot be read.
  static std::optional<std::string> Read(const std::string& path);
  // Creates missing directories with mode 0700.
  static bool MakeDirectory(const std::string& dir);
  // MakeDirectory, then the folder itself (made now or found) becomes 0700;
  // a folder whose mode cannot be set is still used, with a warning.
  static bool MakePrivateDirectory(const std::string& dir);
};

}  // namespace VantrelPuzzle::Platform
