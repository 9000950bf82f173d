/*
 * Keeps the register of open windows and handles their closing, hiding and back-key order. Windows
 * are stored by class name and then by a number unique within the class; _RegistInstance assigns
 * the number and CloseUI looks the window up by both. Reserved windows are kept hidden for reuse,
 * marked by the ReservedIdle number, and pass between that state and the register through
 * _GetReservedInstance and CloseUI. Bulk operations work on copied lists, because the windows' own
 * callbacks may change the register. It also chooses how the canvas scales on wide screens.
 */
#include "framework/ui/UIManager.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/TemplateRegistry.h"
#include "framework/core/Utils.h"
#include "framework/ui/CommonBubblePop.h"
#include "framework/ui/UICanvasTemplate.h"
#include "framework/ui/UITabletResolutionRuleIgnore.h"

namespace Drovane {

void UIManager::OnEnable() {
  UICanvasTemplate::RegisterKind();
  ApplyTabletRule();
  // Canvases that ignore the tablet rule ask the manager, not the screen, once one exists.
  UITabletResolutionRuleIgnore::IsTabletResolution = [] {
    return IsAssigned() ? Instance()->IsTabletResolution() : UITabletResolutionRuleIgnore::DefaultTabletRule();
  };
}

void UIManager::ApplyTabletRule() {
  // Only the first scaler is measured and adjusted; if it or its rectangle is missing, the earlier
  // result stands.
  Engine::CanvasScaler* scaler = uiCanvasScalers.empty() ? nullptr : uiCanvasScalers.front().Get();
  if (!scaler) return;
  Engine::RectTransform* rect = scaler->gameObject()->rectTransform();
  if (!rect) return;
  Engine::Vector2 reference = scaler->referenceResolution;
  Engine::Vector2 current = rect->rect().size();
  if (reference.x <= 0.0f || current.x <= 0.0f) return;
  // Relatively wider than the reference: match height.
  _isTabletResolution = reference.y / reference.x > current.y / current.x;
  // With a 1080 x 1920 reference the ratio is about 1.78. A 1536 x 2048 canvas has 1.33, so it
  // counts as a tablet and matches height (1); 1080 x 2400 has 2.22 and matches width (0).
  scaler->matchWidthOrHeight = _isTabletResolution ? 1.0f : 0.0f;
}

Engine::RectTransform* UIManager::LayerRoot(UILayer layer) const {
  switch (layer) {
    case UILayer::Default:
      return uiRoot.Get();
    case UILayer::Base:
      return uiBase.Get();
    case UILayer::BottomCategory:
      return uiBottomCategory.Get();
    case UILayer::Upper:
      return uiUpperRoot.Get();
  }
  return nullptr;
}

size_t UIManager::OpenCount(const std::string& className) const {
  auto it = _instanceMap.find(className);
  // This counts registered entries, while OpenWindows leaves out references that no longer
  // resolve.
  return it == _instanceMap.end() ? 0 : it->second.size();
}

std::vector<BaseUI*> UIManager::OpenWindows() const {
  std::vector<BaseUI*> out;
  for (const auto& [name, table] : _instanceMap)
    for (const auto& [id, ref] : table)
      if (BaseUI* ui = ref.Get()) out.push_back(ui);
  return out;
}

// The name must equal the window's ClassName(), because CloseUI and IsManagedUI search under that.
void UIManager::_RegistInstance(BaseUI* instance, const std::string& ui_name) {
  if (!instance) throw Engine::Error(RegistNullMessage + ui_name);
  int id = 0;
  auto it = _instanceMap.find(ui_name);
  if (it != _instanceMap.end()) {
    int largest = -1;
    for (const auto& [key, ui] : it->second) {
      if (const BaseUI* open = ui.Get()) largest = std::max(largest, open->UniqueID());
    }
    // With windows 0 and 2 open the next gets 3, so gaps are not refilled. The first window of a
    // class gets 0.
    id = largest + 1;
  }
  instance->SetUniqueID(id);
  _instanceMap[ui_name].emplace(id, Engine::Ref<BaseUI>(instance));
}

BaseUI* UIManager::_GetReservedInstance(const std::string& ui_name) {
  auto it = _reservedUI.find(ui_name);
  if (it == _reservedUI.end()) return nullptr;
  for (const Engine::Ref<BaseUI>& ref : it->second) {
    BaseUI* ui = ref.Get();
    if (!ui || ui->UniqueID() != BaseUI::ReservedIdle) continue;
    // Registering replaces the idle mark with a real number before activation, so code that runs
    // on enable already finds the window in the register.
    _RegistInstance(ui, ui_name);
    ui->gameObject()->SetActive(true);
    // The last sibling draws in front and is the first that _BackOnRoot asks.
    ui->transform()->SetAsLastSibling();
    return ui;
  }
  return nullptr;
}

void UIManager::_PlaceUnderLayer(BaseUI* ui) {
  // Without a root for its layer, the window stays under its present parent.
  if (Engine::RectTransform* root = LayerRoot(ui->layer)) ui->transform()->SetParent(root, false);
}

void UIManager::_ShowFailed(const std::string& ui_name, Engine::GameObject* stray, const std::string& error,
                            const std::function<void()>& onFailure) {
  Engine::Log::Error(error);
  if (stray && !stray->IsDestroyRequested()) Engine::Object::Destroy(stray);
  // As an arrival would: the first show to end releases the shared lock.
  UIInputLockManager::CancelLock(InputLockKey);
  (void)ui_name;
  // The callback comes last, once the stray object is on its way out and the lock is cancelled, so
  // it may start another show.
  if (onFailure) onFailure();
}

Engine::GameObject* UIManager::_InstantiateFromResources(const std::string& ui_name) {
  // The built-in resources are served by the same catalog: "UI/<name>" when
  // registered, else the window's own address.
  std::string path = "UI/" + ui_name;
  if (Engine::TemplateRegistry::Has(path)) return Engine::GameObject::Instantiate(path);
  if (Engine::TemplateRegistry::Has(ui_name)) return Engine::GameObject::Instantiate(ui_name);
  return nullptr;
}

void UIManager::CloseUI(BaseUI* ui_instance) {
  bool alive = ui_instance && !ui_instance->IsDestroyRequested() && ui_instance->gameObject() &&
               !ui_instance->gameObject()->IsDestroyRequested();
  if (alive) {
    // OnClose and the OnUIClose listeners may destroy the window. This reference tells afterwards
    // whether it survived, and the name is copied for the same reason.
    Engine::Ref<BaseUI> keep(ui_instance);
    const std::string name = ui_instance->ClassName();
    auto it = _instanceMap.find(name);
    if (it != _instanceMap.end()) {
      auto idIt = it->second.find(ui_instance->UniqueID());
      if (idIt != it->second.end()) {
        Engine::Ref<BaseUI> registered = idIt->second;
        // The entry is erased before OnClose runs, so a nested CloseUI for the same window does
        // not find it and call OnClose again. The reference is copied out first because erasing
        // destroys the stored one.
        it->second.erase(idIt);
        // Dropping an empty table lets a lookup by class name alone tell whether anything of that
        // class is registered.
        if (it->second.empty()) _instanceMap.erase(it);
        if (BaseUI* r = registered.Get()) r->OnClose();
      }
      OnUIClose.Invoke(ui_instance);
    }
    if (!keep.IsAssigned()) {
      CallCloseUI.Invoke();
      return;
    }
    auto reserved = _reservedUI.find(name);
    if (reserved != _reservedUI.end() &&
        std::find(reserved->second.begin(), reserved->second.end(), keep) != reserved->second.end()) {
      // A reserved window is hidden and marked idle instead of destroyed, which makes it available
      // to _GetReservedInstance again.
      ui_instance->SetUniqueID(BaseUI::ReservedIdle);
      ui_instance->gameObject()->SetActive(false);
      return;
    }
    // Detaching takes the window out of its layer at once, so _BackOnRoot no longer meets it even
    // while its destruction is pending.
    ui_instance->transform()->SetParent(nullptr, false);
    Engine::Object::Destroy(ui_instance->gameObject());
  }
  CallCloseUI.Invoke();
}

void UIManager::CloseAllUI() {
  _uiContainer.clear();
  for (const auto& [name, table] : _instanceMap) {
    for (const auto& [id, ref] : table) {
      if (BaseUI* ui = ref.Get(); ui && !ui->alwaysIgnoreAllClose) _uiContainer.push_back(ref);
    }
  }
  // The list moves into a local so that a nested CloseAllUI, which refills the member, cannot
  // disturb this loop.
  std::vector<Engine::Ref<BaseUI>> closing = std::move(_uiContainer);
  _uiContainer.clear();
  // Reverse order closes the higher numbers of a class before the lower ones. Each reference is
  // resolved again because an earlier close may have taken that window with it.
  for (auto it = closing.rbegin(); it != closing.rend(); ++it) {
    if (BaseUI* ui = it->Get()) CloseUI(ui);
  }
}

void UIManager::HideAllUI(BaseUI* ignoreUI) {
  std::string ignored = ignoreUI ? ignoreUI->ClassName() : std::string();
  std::vector<Engine::Ref<BaseUI>> all;
  for (const auto& [name, table] : _instanceMap) {
    // The exception covers the whole class: every open window with the same class name as ignoreUI
    // is skipped, not just that one.
    if (ignoreUI && name == ignored) continue;
    for (const auto& [id, ref] : table) all.push_back(ref);
  }
  for (auto& ref : all) {
    if (BaseUI* ui = ref.Get()) ui->Hide(true);
  }
}

void UIManager::UnhideAllUI(BaseUI* ignoreUI) {
  std::string ignored = ignoreUI ? ignoreUI->ClassName() : std::string();
  std::vector<Engine::Ref<BaseUI>> all;
  for (const auto& [name, table] : _instanceMap) {
    if (ignoreUI && name == ignored) continue;
    for (const auto& [id, ref] : table) all.push_back(ref);
  }
  for (auto& ref : all) {
    if (BaseUI* ui = ref.Get()) ui->Hide(false);
  }
}

bool UIManager::IsReserved(const std::string& uiAssetName) const { return _reservedUI.count(uiAssetName) > 0; }

bool UIManager::IsManagedUI(const BaseUI* ui) const {
  if (!ui) return false;
  auto it = _instanceMap.find(ui->ClassName());
  // The match is by class name and number, not by pointer.
  return it != _instanceMap.end() && it->second.count(ui->UniqueID()) > 0;
}

void UIManager::ReserveCloseOnLoading(BaseUI* ui) {
  if (!ui) return;
  Engine::Ref<BaseUI> ref(ui);
  if (std::find(_closeUIOnLoading.begin(), _closeUIOnLoading.end(), ref) == _closeUIOnLoading.end()) {
    _closeUIOnLoading.push_back(ref);
  }
}

void UIManager::CloseUIsReservedCloseOnLoading() {
  // Taking the list first means a window reserved while these are closing waits for the next call.
  std::vector<Engine::Ref<BaseUI>> listed = std::move(_closeUIOnLoading);
  _closeUIOnLoading.clear();
  for (auto& ref : listed) {
    BaseUI* ui = ref.Get();
    if (ui && _instanceMap.count(ui->ClassName())) CloseUI(ui);
  }
}

void UIManager::Update() {
  if (Engine::Input::GetKeyUp(Engine::KeyCode::Escape)) _OnEscape();
}

void UIManager::_OnEscape() {
  // While input is locked the key is swallowed, so no window closes and no exit is requested.
  if (UIInputLockManager::IsLock()) return;
  if (CommonBubblePop::IsAssigned()) {
    CommonBubblePop* bubble = CommonBubblePop::Instance();
    if (bubble && bubble->IsShowing()) {
      bubble->Hide();
      return;
    }
  }
  // Front-most first; the bottom category bar never takes the key.
  for (Engine::RectTransform* root : {uiUpperRoot.Get(), uiRoot.Get(), uiBase.Get()}) {
    if (_BackOnRoot(root)) return;
  }
  // Reached only when neither the bubble nor a window took the key.
  CallExitGameUI.Invoke();
}

bool UIManager::_BackOnRoot(Engine::RectTransform* root) {
  if (!root) return false;
  // Children are asked from last to first, since the last one draws in front. Only direct children
  // of the root count, and the first whose OnBackButton returns true ends the search.
  for (int i = root->childCount() - 1; i >= 0; --i) {
    Engine::Transform* child = root->GetChild(i);
    if (!child) continue;
    if (BaseUI* ui = child->gameObject()->GetComponent<BaseUI>(); ui && ui->OnBackButton()) return true;
  }
  return false;
}

}  // namespace Drovane
