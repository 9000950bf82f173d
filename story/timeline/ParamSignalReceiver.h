#pragma once
#include <any>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/device/Application.h"
#include "engine/timeline/Director.h"
#include "story/timeline/SignalAsset.h"

namespace VantrelPuzzle {

// A signal marker with a typed parameter: the marker's `signal` is the
// signal asset's address, its `param` the T.
template <typename T>
struct ParamSignalEmitter {
  static Engine::TimelineMarker Make(float time, std::string signalAddress, T param = {}) {
    return Engine::TimelineMarker{time, std::move(signalAddress), std::move(param)};
  }
};

// Takes the markers of a timeline on its object whose parameter is a T and
// whose signal asset is listed in `signalAssets` (addresses, resolved on
// creation): the typed handler runs once per listing of that very asset.
// Other markers pass by.
template <typename T>
class ParamSignalReceiver : public Engine::Component, public Engine::INotificationReceiver {
 public:
  std::vector<std::string> signalAssets;

  void OnNotify(Engine::PlayableDirector*, const Engine::TimelineMarker& marker) override {
    const T* param = std::any_cast<T>(&marker.param);
    if (!param) return;
    if (_resolved.size() != signalAssets.size()) _Resolve();
    const SignalAssetPtr emitted = SignalAsset::Get(marker.signal);
    if (!emitted) return;
    const T copy = *param;  // a handler may change the timeline
    for (const SignalAssetPtr& asset : _resolved)
      if (asset == emitted) OnSignal(copy);
  }

 protected:
  void Awake() override { _Resolve(); }
  // Runs only while the game plays (not in an authoring preview).
  virtual void OnSignal(const T& param) = 0;
  static bool Playing() { return Engine::Application::IsPlaying(); }

 private:
  void _Resolve() {
    _resolved.clear();
    for (const std::string& address : signalAssets) _resolved.push_back(SignalAsset::Get(address));
  }
  std::vector<SignalAssetPtr> _resolved;
};

}  // namespace VantrelPuzzle
