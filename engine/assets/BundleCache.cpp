/*
 * Keeps bundles as files directly inside one folder, next to a small JSON version record. Open has
 * to succeed first, since it sets root_, the canonical folder from which the other methods build
 * their paths. A new bundle is written to the descriptor from CreateStaging, then Commit renames
 * it into place or Discard drops it. HasValid tells whether a kept bundle still matches its
 * catalog data, and bundle removals pass through the checks in RemoveInside.
 */
#include "engine/assets/BundleCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/Sha256.h"
#include "engine/core/WriteAll.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

std::string Errno() { return std::strerror(errno); }

// The process id separates processes and the counter separates calls within one: process 41 gives
// "41-1", then "41-2".
std::string UniqueSuffix() {
  static std::atomic<unsigned> counter{0};
  return std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

}  // namespace

BundleCache::BundleCache(std::string folder) : folder_(std::move(folder)) {}

bool BundleCache::Open(std::string& error) {
  if (folder_.empty() || folder_ == "/") {
    error = "bundle cache folder '" + folder_ + "' refused";
    return false;
  }
  std::error_code ec;
  fs::create_directories(folder_, ec);
  // This call resets ec, so a folder that could not be created is reported here, as a path that
  // does not resolve.
  fs::path canonical = fs::canonical(folder_, ec);
  if (ec) {
    error = "bundle cache folder '" + folder_ + "': " + ec.message();
    return false;
  }
  // Repeats the root test on the resolved path, which catches spellings such as "/tmp/.." and
  // links to the root.
  if (canonical == canonical.root_path()) {
    error = "bundle cache folder '" + folder_ + "' is the file system root; refused";
    return false;
  }
  if (!fs::is_directory(canonical, ec)) {
    error = "bundle cache folder '" + folder_ + "' is not a folder";
    return false;
  }
  root_ = canonical;
  return true;
}

// Compares whole path components, so with root /a/cache the path /a/cache2/x is outside, though a
// text prefix test would accept it. The argument must be canonical already, as ".." and links are
// not resolved here.
bool BundleCache::Inside(const fs::path& canonical) const {
  if (root_.empty()) return false;
  auto r = root_.begin();
  auto c = canonical.begin();
  for (; r != root_.end(); ++r, ++c) {
    if (c == canonical.end() || *r != *c) return false;
  }
  return c != canonical.end();  // strictly below, never the folder itself
}

// Runs the cheap checks first and hashes the whole file only when type and size already match. A
// symbolic link counts as not valid.
bool BundleCache::HasValid(const BundleInfo& bundle) const {
  if (root_.empty() || !ContentCatalog::IsPlainName(bundle.name)) return false;
  fs::path p = root_ / bundle.name;
  std::error_code ec;
  auto st = fs::symlink_status(p, ec);
  if (ec || !fs::is_regular_file(st)) return false;
  if (static_cast<int64_t>(fs::file_size(p, ec)) != bundle.bytes || ec) return false;
  auto hash = Sha256::OfFile(p.string());
  return hash && *hash == bundle.sha256;
}

bool BundleCache::Remove(const std::string& name, std::string& error) const {
  // Checked before the join, because joining an absolute name would replace root_ altogether.
  if (!ContentCatalog::IsPlainName(name)) {
    error = "'" + name + "' is not a plain bundle name; refused";
    return false;
  }
  return RemoveInside(root_ / name, error);
}

// A path that is already gone counts as removed, here and when unlink reports ENOENT, so removing
// twice succeeds.
bool BundleCache::RemoveInside(const fs::path& path, std::string& error) const {
  if (root_.empty()) {
    error = "bundle cache is not open";
    return false;
  }
  if (path.empty() || path == "/") {
    error = "path '" + path.string() + "' refused";
    return false;
  }
  std::error_code ec;
  auto st = fs::symlink_status(path, ec);
  if (ec || st.type() == fs::file_type::not_found) return true;  // nothing to remove
  // Must come before canonical, which would resolve the link and make its target the file to
  // delete.
  if (fs::is_symlink(st)) {
    error = "'" + path.string() + "' is a symbolic link; refused";
    return false;
  }
  // The final name is no link (checked above); canonical resolves the folders above it.
  fs::path canonical = fs::canonical(path, ec);
  if (ec) {
    error = "'" + path.string() + "': " + ec.message();
    return false;
  }
  if (!Inside(canonical)) {
    error = "'" + path.string() + "' is outside the bundle cache " + root_.string() + "; refused";
    return false;
  }
  if (!fs::is_regular_file(st)) {
    error = "'" + path.string() + "' is not a bundle file; refused";
    return false;
  }
  // unlink never follows a link, should one have been swapped in meanwhile.
  if (::unlink(canonical.c_str()) != 0 && errno != ENOENT) {
    error = "'" + path.string() + "': " + Errno();
    return false;
  }
  return true;
}

bool BundleCache::RemoveAll(std::vector<std::string>& refused) const {
  if (root_.empty()) {
    refused.push_back("bundle cache is not open");
    return false;
  }
  std::error_code ec;
  // Paths are gathered before any removal, so the folder does not change under the iterator and a
  // listing error deletes nothing.
  std::vector<fs::path> targets;
  for (fs::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename() == VersionRecord) continue;
    targets.push_back(it->path());
  }
  if (ec) {
    refused.push_back(root_.string() + ": " + ec.message());
    return false;
  }
  // A refused entry, such as a subfolder, does not stop the loop; each refusal adds its own text.
  // Leftover staging files are removed too.
  bool all = true;
  for (const auto& t : targets) {
    std::string error;
    if (!RemoveInside(t, error)) {
      refused.push_back(error);
      all = false;
    }
  }
  return all;
}

// Returns an open descriptor that the caller must close, or -1 with error set. Staging inside
// root_ keeps the later rename within one folder; bundle "ui" could get ".ui.part-41-1".
int BundleCache::CreateStaging(const std::string& name, fs::path& stagingPath, std::string& error) const {
  if (root_.empty() || !ContentCatalog::IsPlainName(name)) {
    error = "cannot stage '" + name + "'";
    return -1;
  }
  stagingPath = root_ / ("." + name + ".part-" + UniqueSuffix());
  // O_EXCL makes the open fail if the name exists, so an existing file is never written over.
  int fd = ::open(stagingPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) error = "cannot create " + stagingPath.string() + ": " + Errno();
  return fd;
}

// Does not look at the contents, so the file must be completely written by now. On failure the
// staging file stays for Discard.
bool BundleCache::Commit(const fs::path& stagingPath, const std::string& name, std::string& error) const {
  if (!ContentCatalog::IsPlainName(name)) {
    error = "'" + name + "' is not a plain bundle name";
    return false;
  }
  // rename replaces whatever sits at the name (a link included) without following it.
  if (std::rename(stagingPath.c_str(), (root_ / name).c_str()) != 0) {
    error = "cannot keep bundle '" + name + "': " + Errno();
    return false;
  }
  return true;
}

void BundleCache::Discard(const fs::path& stagingPath) const {
  std::string ignored;
  RemoveInside(stagingPath, ignored);
}

std::optional<std::string> BundleCache::ReadVersion() const {
  if (root_.empty()) return std::nullopt;
  fs::path p = root_ / VersionRecord;
  std::error_code ec;
  auto st = fs::symlink_status(p, ec);
  // If file_size fails it returns the largest value, which also exceeds the limit and gives no
  // version.
  if (ec || !fs::is_regular_file(st) || fs::file_size(p, ec) > 4096) return std::nullopt;
  std::ifstream in(p, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  // The false argument makes bad JSON come back as a discarded value instead of an exception.
  auto doc = nlohmann::json::parse(buffer.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("version") || !doc["version"].is_string())
    return std::nullopt;
  return doc["version"].get<std::string>();
}

// Writes and syncs a temporary file, then renames it over the record, so a reader finds either the
// old version or the new one, not half a file.
bool BundleCache::WriteVersion(const std::string& version, std::string& error) const {
  if (root_.empty()) {
    error = "bundle cache is not open";
    return false;
  }
  fs::path final = root_ / VersionRecord;
  fs::path temp = root_ / (std::string(VersionRecord) + ".tmp-" + UniqueSuffix());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot create " + temp.string() + ": " + Errno();
    return false;
  }
  std::string text = nlohmann::json{{"version", version}}.dump() + "\n";
  bool ok = WriteAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
  // close stands first in the expression so that it runs even when the write failed.
  ok = (::close(fd) == 0) && ok;
  if (!ok || std::rename(temp.c_str(), final.c_str()) != 0) {
    // The message is built before the unlink, which could change errno.
    error = "cannot write " + final.string() + ": " + Errno();
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace Engine
