#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct BundleInfo {
  std::string name;  // a plain file name in the content folder and in the cache
  std::vector<std::string> labels;
  int64_t bytes = 0;
  std::string sha256;  // 64 lower-case hex digits
};

// The content catalog of a content folder (<folder>/catalog.json):
//   {"version": "3", "bundles": [{"name", "labels", "bytes", "sha256"}, ...]}
// Untrusted: one bad bundle rejects the whole catalog, with the reason.
class ContentCatalog {
 public:
  std::string version;
  std::vector<BundleInfo> bundles;

  static std::optional<ContentCatalog> Read(const std::string& folder, std::string& error);
  static std::optional<ContentCatalog> Parse(std::string_view json, std::string& error);

  bool HasLabel(std::string_view label) const;
  std::vector<BundleInfo> WithLabel(std::string_view label) const;

  // A name that cannot leave its folder: no separators, not "." or "..",
  // not hidden (the cache keeps its own records under dot names).
  static bool IsPlainName(std::string_view name);
};

}  // namespace Engine
