/*
 * Switches a tab button between its selected, unselected and locked looks by toggling objects,
 * replaying tweens and changing whether it can be pressed. Init comes first, since it finds the
 * button and collects the tweens that SelectTab replays, and it leaves the tab unlocked.
 */
#include "gameui/common/CommonToggleButton.h"

#include "engine/CloneMap.h"

namespace VantrelPuzzle {

namespace {
void SetShown(const Engine::Ref<Engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

std::vector<Engine::Ref<Engine::TweenAnimation>> Collect(const Engine::GameObject* root, const char* id) {
  std::vector<Engine::Ref<Engine::TweenAnimation>> refs;
  for (Engine::TweenAnimation* t : Engine::TweenAnimation::FindById(root, id)) refs.emplace_back(t);
  return refs;
}
}  // namespace

void CommonToggleButton::Init(int nIndex) {
  // A button found earlier is kept on a repeated Init, while the tweens are collected anew.
  if (!_btn) _btn = Engine::Ref<Drovane::ButtonEx>(GetComponent<Drovane::ButtonEx>());
  _index = nIndex;
  _selectTween = Collect(gameObject(), "Show");
  _notselectTween = Collect(gameObject(), "Hide");
  SetLock(false);
}

void CommonToggleButton::Replay(const std::vector<Engine::Ref<Engine::TweenAnimation>>& tweens) {
  for (const auto& t : tweens)
    if (t) t->Restart();
}

void CommonToggleButton::SelectTab(bool isSelect) {
  // A locked tab ignores deselecting as well as selecting, so a screen can switch all its tabs
  // without disturbing the lock's look.
  if (_isLock) return;
  if (isSelect) {
    SetShown(_selectTab, true);
    SetShown(_notselectTab, false);
    SetInteractable(false);
    Replay(_selectTween);
  } else {
    SetShown(_selectTab, false);
    SetShown(_notselectTab, true);
    Replay(_notselectTween);
    SetInteractable(true);
  }
}

void CommonToggleButton::SetLock(bool isLock) {
  _isLock = isLock;
  if (isLock) {
    SetShown(_selectTab, false);
    // With no lock object to show, the unselected look stands in, so a locked tab does not go
    // blank.
    if (!_lockObj) SetShown(_notselectTab, true);
    SetShown(_lockObj, true);
  } else {
    SetShown(_notselectTab, true);
    SetShown(_lockObj, false);
  }
  SetInteractable(!isLock);
}

void CommonToggleButton::TouchLock() { SetInteractable(false); }

void CommonToggleButton::SetInteractable(bool value) {
  if (_btn) _btn->SetInteractable(value);
}

void CommonToggleButton::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(_selectTab);
  map.Remap(_notselectTab);
  map.Remap(_lockObj);
  map.Remap(_btn);
  for (auto& t : _selectTween) map.Remap(t);
  for (auto& t : _notselectTween) map.Remap(t);
}

void CommonToggleButton::OnCleanUp() {
  VantrelBehaviour::OnCleanUp();
  _selectTab = {};
  _notselectTab = {};
  _lockObj = {};
  _btn = {};
  _selectTween.clear();
  _notselectTween.clear();
}

}  // namespace VantrelPuzzle
