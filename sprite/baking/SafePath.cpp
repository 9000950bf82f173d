/*
 * Splits each part at slashes, checks and appends the pieces one at a time under the resolved base
 * folder, and hands back the joined path only when the whole chain passes.
 */
#include "sprite/baking/SafePath.h"

#include <system_error>

namespace Quill::Tools {

namespace fs = std::filesystem;

bool SafePath::Join(const fs::path& base, const std::vector<std::string>& parts, fs::path& out, std::string& error) {
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(fs::absolute(base, ec), ec);
  if (ec) {
    error = "cannot resolve the asset folder " + base.string();
    return false;
  }
  fs::path joined = root;
  int count = 0;
  for (const std::string& part : parts) {
    size_t at = 0;
    // "Textures/Gen" yields "Textures" and "Gen". The <= lets an empty part, or the end after a
    // trailing slash, still yield an empty piece, which is refused below.
    while (at <= part.size()) {
      size_t end = part.find('/', at);
      std::string piece = part.substr(at, end == std::string::npos ? std::string::npos : end - at);
      if (piece.empty() || piece == "." || piece == ".." || piece.find('\\') != std::string::npos ||
          piece.find('\0') != std::string::npos) {
        error = "refused path part \"" + piece + "\" in \"" + part + "\"";
        return false;
      }
      joined /= piece;
      ++count;
      // No link may lead out of the folder on the way down.
      if (fs::is_symlink(fs::symlink_status(joined, ec))) {
        error = "refused path " + joined.string() + ": a link";
        return false;
      }
      if (end == std::string::npos) break;
      at = end + 1;
    }
  }
  // Zero here means an empty parts list, since an empty string is already refused in the loop.
  if (count == 0) {
    error = "refused an empty path under " + root.string();
    return false;
  }
  const fs::path rel = joined.lexically_relative(root);
  if (rel.empty() || *rel.begin() == "..") {
    error = "refused path " + joined.string() + ": outside " + root.string();
    return false;
  }
  // Written only on success, so a refusal leaves the caller's path as it was.
  out = joined;
  return true;
}

}  // namespace Quill::Tools
