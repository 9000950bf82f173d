#pragma once
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "framework/scene/ILoadingUI.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/RuntimeField.h"

namespace Drovane {

// The loading screen: a random background and tip picture and an eased
// gauge. The gauge moves once the background request has ended (whether or
// not the picture came) and covers half the remaining distance per frame.
// Its asset keeps alwaysIgnoreAllClose set and its content shown, so a page
// change that closes all windows leaves it, and a wait for its content ends.
class UILoading : public BaseUI, public ILoadingUI {
 public:
  ENGINE_TYPE_NAME(Drovane, UILoading)
  ENGINE_COMPONENT(UILoading)

  static constexpr float EndValue = 0.98f;

  Engine::Ref<Engine::GameObject> safeAreaObj;
  Engine::Ref<Engine::Image> bgImg;
  std::vector<Engine::AssetReference> bgImgSprites;
  Engine::Ref<Engine::Image> tipImg;
  std::vector<Engine::AssetReference> tipImgSprites;
  Engine::Ref<Engine::Slider> loadingGauge;

  void InitLoading();
  void SetProgress(float value) override { _loadingGaugeValue = value; }
  bool IsInitComplete() override;
  bool IsLoadingEnd() override { return _isLoadingStart && GaugeValue() >= EndValue; }
  bool OnBackButton() override { return true; }

  float GaugeValue() const { return *_gauge; }
  float TargetValue() const { return _loadingGaugeValue; }
  bool IsLoadingStart() const { return _isLoadingStart; }
  int PendingPictures() const { return _loadingCount; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  using SpriteHandle = Engine::AsyncOperationHandle<Engine::Sprite>;
  void _RequestTip();
  void _RequestBackground();
  void _PictureEnded();
  void _SetGauge(float v);

  float _loadingGaugeValue = 0.0f;
  bool _isLoadingStart = false;
  int _loadingCount = 0;
  RuntimeField<float> _gauge;
  // Picture loads are this window's own; given back when it goes.
  RuntimeField<std::vector<SpriteHandle>> _pictureLoads;
};

}  // namespace Drovane
