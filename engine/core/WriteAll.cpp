/*
 * Loops over POSIX write, moving the pointer past what was taken; a zero size succeeds without a
 * call.
 */
#include "engine/core/WriteAll.h"

#include <unistd.h>

#include <cerrno>

namespace Engine {

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace Engine
