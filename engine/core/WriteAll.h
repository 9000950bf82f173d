#pragma once
#include <cstddef>

namespace Engine {

// Writes all `size` bytes to `fd`, retrying short writes and EINTR. Returns
// false on the first other error, with errno left as the failing write set it.
bool WriteAll(int fd, const char* data, size_t size);

}  // namespace Engine
