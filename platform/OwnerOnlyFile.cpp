/*
 * Stores and loads small text files on POSIX, replacing a file by rename so that a reader finds
 * either the old text or the new. Write prepares the parent directory through MakeDirectory before
 * it touches the file, and MakePrivateDirectory adds a type and mode check on top of the same
 * method. Read takes the whole file at once and logs nothing.
 */
#include "platform/OwnerOnlyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace VantrelPuzzle::Platform {

// Works through each prefix: a/b/c makes a, a/b, then a/b/c. The search starts after the first
// character, so a leading slash does not yield an empty name. Directories already there keep their
// mode.
bool OwnerOnlyFile::MakeDirectory(const std::string& dir) {
  if (dir.empty()) return true;
  std::string partial;
  size_t pos = 0;
  while (pos != std::string::npos) {
    pos = dir.find('/', pos + 1);
    partial = dir.substr(0, pos);
    if (partial.empty()) continue;
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      Engine::Log::Error("platform: cannot make directory " + partial + ": " + std::strerror(errno));
      return false;
    }
  }
  return true;
}

bool OwnerOnlyFile::MakePrivateDirectory(const std::string& dir) {
  if (dir.empty() || !MakeDirectory(dir)) return false;
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    Engine::Log::Error("platform: " + dir + " is not a directory");
    return false;
  }
  if ((st.st_mode & 0777) != 0700 && ::chmod(dir.c_str(), 0700) != 0)
    Engine::Log::Warning("platform: cannot make " + dir + " owner-only: " + std::strerror(errno));
  return true;
}

bool OwnerOnlyFile::Write(const std::string& path, const std::string& text) {
  const auto slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash);
  if (!MakeDirectory(dir)) return false;
  const std::string tmp = path + ".tmp";
  auto fail = [&](const char* what) {
    Engine::Log::Error(std::string("platform: ") + what + " " + path + ": " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  };
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return fail("cannot write");
  // The mode given to open applies only to a newly created file; a leftover temporary would keep
  // its old one.
  if (::fchmod(fd, 0600) != 0) {
    ::close(fd);
    return fail("cannot set permissions of");
  }
  size_t done = 0;
  while (done < text.size()) {
    // write may take only part: if 4096 of 10000 bytes went out, the next call starts at 4096 with
    // 5904 left.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return fail("cannot write");
    }
    done += static_cast<size_t>(n);
  }
  // The flush comes before the rename, so the new name is not given to data still waiting to be
  // stored.
  if (::fsync(fd) != 0 || ::close(fd) != 0) return fail("cannot flush");
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot replace");
  return true;
}

std::optional<std::string> OwnerOnlyFile::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  // An empty file yields an empty string, not nullopt.
  return s.str();
}

}  // namespace VantrelPuzzle::Platform
