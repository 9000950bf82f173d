#pragma once
#include <memory>
#include <string>

namespace Engine {

// A sound as an asset value: a name and a length, no samples. Sources share
// clips through AudioClipPtr; identity is the pointer.
struct AudioClip {
  std::string name;
  float length = 0.0f;  // seconds at pitch 1
  int frequency = 44100;
  int channels = 2;

  static std::shared_ptr<const AudioClip> Create(std::string name, float length) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->length = length < 0.0f ? 0.0f : length;
    return c;
  }
  int samples() const { return static_cast<int>(length * static_cast<float>(frequency)); }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace Engine
