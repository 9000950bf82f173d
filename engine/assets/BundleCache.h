#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ContentCatalog.h"

namespace Engine {

// The client's own folder of downloaded bundles, one file per bundle, plus
// the record of the content catalog version it was last updated to. Every
// delete stays inside the folder: the target's canonical path must lie under
// the folder's, an empty folder path and "/" are refused, and symbolic links
// are never followed (a link is refused, not removed through).
class BundleCache {
 public:
  explicit BundleCache(std::string folder);

  // Creates the folder when missing. False with the reason when it cannot be used.
  bool Open(std::string& error);
  const std::filesystem::path& Root() const { return root_; }

  // A regular file (not a link) under the bundle's name whose SHA-256 matches.
  bool HasValid(const BundleInfo& bundle) const;

  bool Remove(const std::string& name, std::string& error) const;
  // One regular file strictly inside the folder; refuses everything else.
  bool RemoveInside(const std::filesystem::path& path, std::string& error) const;
  // Every file but the version record; false when something was refused
  // (named in `refused`), the rest is removed all the same.
  bool RemoveAll(std::vector<std::string>& refused) const;

  // A fresh staging file for a download of `name`, opened without following
  // links; -1 with the reason on failure. The caller closes it.
  int CreateStaging(const std::string& name, std::filesystem::path& stagingPath, std::string& error) const;
  // Moves a finished staging file to the bundle's name.
  bool Commit(const std::filesystem::path& stagingPath, const std::string& name, std::string& error) const;
  void Discard(const std::filesystem::path& stagingPath) const;

  std::optional<std::string> ReadVersion() const;
  // Written atomically: a temporary file, then a rename.
  bool WriteVersion(const std::string& version, std::string& error) const;

  static constexpr const char* VersionRecord = ".catalog_version";

 private:
  bool Inside(const std::filesystem::path& canonical) const;

  std::string folder_;
  std::filesystem::path root_;
};

}  // namespace Engine
