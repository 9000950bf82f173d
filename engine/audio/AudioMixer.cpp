/*
 * Keeps named float parameters and named groups in memory, with a log of parameter requests.
 * SetFloat, GetFloat and ClearFloat look the name up, act if they can and append the outcome,
 * failed calls included. The log grows until ClearRequests is called.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/core/Log.h"

namespace Engine {

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
  std::shared_ptr<AudioMixer> m(new AudioMixer(std::move(name)));
  // The shared_ptr must own the mixer before Group runs, because weak_from_this gives an empty
  // pointer until then.
  m->Group("Master");
  return m;
}

void AudioMixer::ExposeParameter(std::string name, float defaultValue) {
  params_[std::move(name)] = Param{defaultValue, defaultValue};
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
  auto it = params_.find(name);
  // NaN and infinity are refused and leave the stored value alone.
  bool ok = it != params_.end() && std::isfinite(value);
  if (ok) it->second.value = value;
  else Log::Warning("audio: mixer " + name_ + " has no exposed parameter " + std::string(name));
  requests_.push_back({Request::Kind::SetFloat, std::string(name), value, ok});
  return ok;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) {
  auto it = params_.find(name);
  bool ok = it != params_.end();
  if (ok) value = it->second.value;
  requests_.push_back({Request::Kind::GetFloat, std::string(name), ok ? value : 0.0f, ok});
  return ok;
}

bool AudioMixer::ClearFloat(std::string_view name) {
  auto it = params_.find(name);
  bool ok = it != params_.end();
  if (ok) it->second.value = it->second.defaultValue;
  requests_.push_back({Request::Kind::ClearFloat, std::string(name), ok ? it->second.value : 0.0f, ok});
  return ok;
}

AudioMixerGroupPtr AudioMixer::Group(const std::string& name) {
  for (auto& g : groups_) {
    if (g->name == name) return g;
  }
  auto g = std::make_shared<AudioMixerGroup>();
  g->name = name;
  g->audioMixer = weak_from_this();
  groups_.push_back(g);
  return g;
}

std::vector<AudioMixerGroupPtr> AudioMixer::FindMatchingGroups(std::string_view path) const {
  std::vector<AudioMixerGroupPtr> out;
  for (auto& g : groups_) {
    if (path.empty() || g->name.find(path) != std::string::npos) out.push_back(g);
  }
  return out;
}

float AudioMixer::LinearToDecibels(float linear) {
  // The floor meets the curve: 0.0001 gives 20 * -4 = -80 dB, and zero or negative input never
  // reaches log10.
  return linear <= 0.0001f ? -80.0f : 20.0f * std::log10(linear);
}

// -80 dB becomes exactly 0, not 0.0001; -20 dB gives 0.1.
float AudioMixer::DecibelsToLinear(float db) { return db <= -80.0f ? 0.0f : std::pow(10.0f, db / 20.0f); }

}  // namespace Engine
