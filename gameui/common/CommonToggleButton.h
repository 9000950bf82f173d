#pragma once
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/anim/TweenAnimation.h"
#include "engine/core/TypeName.h"
#include "framework/ui/ButtonEx.h"
#include "gameui/common/VantrelBehaviour.h"

namespace VantrelPuzzle {

// The tab button of tabbed screens: a selected and an unselected look, an
// optional lock, and its "Show"/"Hide" tweens replayed on each change. A
// selected tab is not pressable, so its handler cannot run twice.
class CommonToggleButton : public VantrelBehaviour {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, CommonToggleButton)
  ENGINE_COMPONENT(CommonToggleButton)

  // Each may be missing.
  Engine::Ref<Engine::GameObject> _selectTab;
  Engine::Ref<Engine::GameObject> _notselectTab;
  Engine::Ref<Engine::GameObject> _lockObj;

  bool IsLock() const { return _isLock; }
  int Index() const { return _index; }
  Drovane::ButtonEx* Button() const { return _btn.Get(); }

  void Init(int nIndex);
  void SelectTab(bool isSelect);
  void SetLock(bool isLock);
  // Not pressable; the look stays.
  void TouchLock();

  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void OnCleanUp() override;

 private:
  void SetInteractable(bool value);
  static void Replay(const std::vector<Engine::Ref<Engine::TweenAnimation>>& tweens);

  Engine::Ref<Drovane::ButtonEx> _btn;
  std::vector<Engine::Ref<Engine::TweenAnimation>> _selectTween;
  std::vector<Engine::Ref<Engine::TweenAnimation>> _notselectTween;
  bool _isLock = false;
  int _index = 0;
};

}  // namespace VantrelPuzzle
