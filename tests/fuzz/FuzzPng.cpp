// PNG reading through libpng against arbitrary bytes: a picture or an error
// message, never a crash. A picture that was read survives writing and reading back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/image/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Engine::Png;
  const Png::Decoded d = Png::Decode(std::vector<uint8_t>(data, data + size));
  if (!d.image) {
    if (d.error.empty()) std::abort();
    return 0;
  }
  if (!d.error.empty()) std::abort();
  const Png::Decoded again = Png::Decode(Png::Encode(*d.image));
  if (!again.image || again.image->width() != d.image->width() || again.image->GetPixels() != d.image->GetPixels())
    std::abort();
  return 0;
}
