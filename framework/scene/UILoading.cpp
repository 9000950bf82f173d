/*
 * Runs the loading window: InitLoading resets it and requests a tip and a background picture,
 * SetProgress stores a target and Update eases the gauge towards it. _loadingCount joins the two
 * requests, while the end of the background request alone shows the content and starts the gauge.
 * InitLoading has to run before the loader waits on IsInitComplete, which turns true with that
 * content.
 */
#include "framework/scene/UILoading.h"

#include "engine/assets/Assets.h"
#include "engine/core/Random.h"
#include "framework/core/Utils.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIManager.h"

namespace Drovane {

void UILoading::Start() {
  if (SoundManager* sound = SoundManager::Instance.Get()) {
    sound->StopBGM(true);
    sound->StopEffectSounds(true);
    sound->LockBGMDuringLoading(false);
  }
  // A start an early picture arrival already set stays set.
}

void UILoading::InitLoading() {
  _isLoadingStart = false;
  _SetGauge(0.0f);
  _loadingGaugeValue = 0.0f;
  _loadingCount = 0;
  Utils::SetObjectActive(safeAreaObj, false);
  _RequestTip();
  _RequestBackground();
}

bool UILoading::IsInitComplete() {
  Engine::GameObject* content = safeAreaObj.Get();
  return content && content->activeSelf();
}

void UILoading::_RequestTip() {
  Utils::SetObjectActive(tipImg.Get(), false);
  // Counted before the request, since an empty list ends it at once; with both loads pending the
  // count runs 2, 1, 0.
  ++_loadingCount;
  if (tipImgSprites.empty()) {
    _PictureEnded();
    return;
  }
  int index = Engine::Random::Range(0, static_cast<int32_t>(tipImgSprites.size()));
  SpriteHandle load = Engine::Assets::LoadAssetAsync<Engine::Sprite>(tipImgSprites[static_cast<size_t>(index)]);
  _pictureLoads->push_back(load);
  // The window can be destroyed before the load ends; the Ref then gives null and the callback
  // does nothing.
  Engine::Ref<UILoading> self(this);
  load.Completed([self](const SpriteHandle& h) {
    UILoading* me = self.Get();
    if (!me) return;
    if (h.Status() == Engine::AsyncOperationStatus::Succeeded) {
      if (Engine::Image* img = me->tipImg.Get()) {
        img->sprite = h.Result();
        Utils::SetObjectActive(img, true);
      }
    }
    me->_PictureEnded();
  });
}

void UILoading::_RequestBackground() {
  ++_loadingCount;
  Utils::SetObjectActive(bgImg.Get(), false);
  auto ended = [](UILoading* me) {
    me->_isLoadingStart = true;
    Utils::SetObjectActive(me->safeAreaObj, true);
    me->_PictureEnded();
  };
  if (bgImgSprites.empty()) {
    ended(this);
    return;
  }
  int index = Engine::Random::Range(0, static_cast<int32_t>(bgImgSprites.size()));
  SpriteHandle load = Engine::Assets::LoadAssetAsync<Engine::Sprite>(bgImgSprites[static_cast<size_t>(index)]);
  _pictureLoads->push_back(load);
  Engine::Ref<UILoading> self(this);
  load.Completed([self, ended](const SpriteHandle& h) {
    UILoading* me = self.Get();
    if (!me) return;
    if (h.Status() == Engine::AsyncOperationStatus::Succeeded) {
      if (Engine::Image* img = me->bgImg.Get()) {
        img->sprite = h.Result();
        Utils::SetObjectActive(img, true);
      }
    }
    // Success or failure, the gauge starts: a lost picture must not hold the load.
    ended(me);
  });
}

void UILoading::_PictureEnded() {
  // Closes the reserved windows when the last pending request ends, whether its picture came or
  // failed.
  if (--_loadingCount != 0) return;
  if (UIManager::IsAssigned()) UIManager::Instance()->CloseUIsReservedCloseOnLoading();
}

void UILoading::_SetGauge(float v) {
  *_gauge = v;
  if (Engine::Slider* s = loadingGauge.Get()) s->SetValue(v);
}

void UILoading::Update() {
  if (!_isLoadingStart) return;
  // From 0 towards 1 the gauge goes 0.5, 0.75, 0.875 and so on, passing EndValue at about 0.984 in
  // the sixth frame.
  _SetGauge(GaugeValue() + (_loadingGaugeValue - GaugeValue()) * 0.5f);
}

void UILoading::OnDestroy() {
  for (const SpriteHandle& h : *_pictureLoads) {
    if (h.IsValid()) h.Release();
  }
  _pictureLoads->clear();
}

}  // namespace Drovane
