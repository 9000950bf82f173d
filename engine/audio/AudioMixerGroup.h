#pragma once
#include <memory>
#include <string>

namespace Engine {

class AudioMixer;

// A named bus of a mixer that sources send to.
struct AudioMixerGroup {
  std::string name;
  std::weak_ptr<AudioMixer> audioMixer;
};

using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

}  // namespace Engine
