#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace Engine {

// A mixer as data: exposed float parameters (volumes in dB) and groups. Only
// exposed parameters can be set or read, as the engine allows; every request
// is recorded with its result.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  struct Request {
    enum class Kind { SetFloat, GetFloat, ClearFloat };
    Kind kind;
    std::string name;
    float value;
    bool ok;
  };

  static std::shared_ptr<AudioMixer> Create(std::string name);

  const std::string& name() const { return name_; }
  // Declares a parameter scripts may use, at its default value.
  void ExposeParameter(std::string name, float defaultValue = 0.0f);
  bool SetFloat(std::string_view name, float value);
  bool GetFloat(std::string_view name, float& value);
  // Back to the default value.
  bool ClearFloat(std::string_view name);

  // The group of that name, made on first use; "Master" is there from the start.
  AudioMixerGroupPtr Group(const std::string& name);
  // Groups whose name contains `path` (all for an empty path), in creation order.
  std::vector<AudioMixerGroupPtr> FindMatchingGroups(std::string_view path) const;

  const std::vector<Request>& requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }

  static float LinearToDecibels(float linear);
  static float DecibelsToLinear(float db);

 private:
  explicit AudioMixer(std::string name) : name_(std::move(name)) {}
  struct Param {
    float value;
    float defaultValue;
  };
  std::string name_;
  std::map<std::string, Param, std::less<>> params_;
  std::vector<AudioMixerGroupPtr> groups_;
  std::vector<Request> requests_;
};

using AudioMixerPtr = std::shared_ptr<AudioMixer>;

}  // namespace Engine
