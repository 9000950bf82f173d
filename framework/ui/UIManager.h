/*
 * Turns a window class into an open window: find or load its object, register it, put it under its
 * layer, activate it, then run OnOpen and raise OnUIOpen. Show and ShowAsync first ask for an
 * instance that ReserveUI parked earlier and load an asset only when there is none. Show reports
 * through callbacks, ShowAsync through its task. Loads and delays can end after the manager is
 * gone, so each continuation holds it by Ref and checks again before touching it. The lookups by
 * class all read the same table, keyed by the short type name and then by id.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Signal.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/core/Singleton.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/FadeOutUI.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UILayer.h"

namespace Drovane {

// Listener of OnUIOpen and OnUIClose: the window shown, or the one closed.
using UIOpenClose = void(BaseUI* uiInstance);

// Opens windows by class (the class's simple name is the asset address), puts
// them under the root of their layer, keeps the open ones by class name and a
// per-class id, keeps reserved windows for reuse, closes them singly, all
// together or after a loading screen, and routes the back key (Escape
// released) to the front-most window.
class UIManager : public Singleton<UIManager> {
 public:
  ENGINE_TYPE_NAME(Drovane, UIManager)

  static constexpr const char* InputLockKey = "uiManagerInputLock";
  // A prefix: the class name is appended, both in the error ShowAsync throws and in the line
  // ReserveUI logs.
  static constexpr const char* RegistNullMessage = "_RegistInstance UI instance 가 Null 입니다. - ";

  Engine::Ref<Engine::RectTransform> uiBase;
  Engine::Ref<Engine::RectTransform> uiBottomCategory;
  Engine::Ref<Engine::RectTransform> uiRoot;
  Engine::Ref<Engine::RectTransform> uiUpperRoot;
  std::vector<Engine::Ref<Engine::CanvasScaler>> uiCanvasScalers;
  Engine::Ref<FadeOutUI> fadeOutUI;

  Engine::Signal<BaseUI*> OnUIOpen;
  Engine::Signal<BaseUI*> OnUIClose;
  // Ties the documented listener signature to the type the signal really takes; changing one
  // without the other stops the build.
  static_assert(std::is_same_v<Engine::Signal<BaseUI*>::Listener, std::function<UIOpenClose>>);
  Engine::Signal<> CallExitGameUI;
  Engine::Signal<> CallCloseUI;

  bool IsTabletResolution() const { return _isTabletResolution; }

  // Opens a window of class T. `callBack` runs after registration and before
  // OnOpen; `callback_close` becomes CloseAction; `onFailure` runs when the
  // window cannot be made (the load failed, or the asset has no T).
  template <typename T>
  void Show(std::function<void(T*)> callBack = {}, std::function<void(BaseUI*)> callback_close = {},
            bool isReourcesAsset = false, std::function<void()> onFailure = {});
  // Faults when the window cannot be made.
  template <typename T>
  Engine::Task<T*> ShowAsync(std::function<void(BaseUI*)> callback_close = {});
  // Waits `waitSecond` of game time, then Show.
  template <typename T>
  Engine::Task<> DelayShow(float waitSecond, std::function<void(T*)> callBack = {},
                           std::function<void(BaseUI*)> callback_close = {}, bool isReourcesAsset = false);

  template <typename T>
  T* GetUI() const;
  // Null (not an empty list) when none is open.
  template <typename T>
  std::optional<std::vector<T*>> GetUIAll() const;
  // Acts on one window, the one GetUI finds; others of the same class keep their state. Does
  // nothing when none is open.
  template <typename T>
  void Hide() {
    if (T* ui = GetUI<T>()) ui->Hide(true);
  }
  template <typename T>
  void UnHide() {
    if (T* ui = GetUI<T>()) ui->Hide(false);
  }
  // Closes a single window, the one with the lowest id, and not every window of the class.
  template <typename T>
  void CloseUI() {
    if (T* ui = GetUI<T>()) CloseUI(ui);
  }
  template <typename T>
  void ReserveUI();
  template <typename T>
  bool IsReserved() const {
    return IsReserved(Engine::TypeName<T>::Short());
  }

  void CloseUI(BaseUI* ui_instance);
  void CloseAllUI();
  void HideAllUI(BaseUI* ignoreUI);
  void UnhideAllUI(BaseUI* ignoreUI);
  bool IsReserved(const std::string& uiAssetName) const;
  bool IsManagedUI(const BaseUI* ui) const;
  void ReserveCloseOnLoading(BaseUI* ui);
  void CloseUIsReservedCloseOnLoading();

  // The tablet rule on the first canvas scaler; also run when enabled.
  void ApplyTabletRule();
  Engine::RectTransform* LayerRoot(UILayer layer) const;
  size_t OpenCount(const std::string& className) const;
  // Every registered window, by class name, then id.
  std::vector<BaseUI*> OpenWindows() const;

  void OnEnable() override;
  void Update() override;

 private:
  using IdTable = std::map<int, Engine::Ref<BaseUI>>;

  void _RegistInstance(BaseUI* instance, const std::string& ui_name);
  BaseUI* _GetReservedInstance(const std::string& ui_name);
  void _PlaceUnderLayer(BaseUI* ui);
  void _OpenMade(BaseUI* ui, std::function<void(BaseUI*)> callback_close);
  // The show that took the lock ended without a window.
  void _ShowFailed(const std::string& ui_name, Engine::GameObject* stray, const std::string& error,
                   const std::function<void()>& onFailure);
  Engine::GameObject* _InstantiateFromResources(const std::string& ui_name);
  void _OnEscape();
  bool _BackOnRoot(Engine::RectTransform* root);

  // Both levels are ordered maps, so begin() of an inner table is the lowest id of that class;
  // GetUI depends on this.
  std::map<std::string, IdTable> _instanceMap;
  // Parked windows by class name. ReserveUI appends, so reserving a class twice keeps two
  // instances.
  std::map<std::string, std::vector<Engine::Ref<BaseUI>>> _reservedUI;
  std::vector<Engine::Ref<BaseUI>> _closeUIOnLoading;
  std::vector<Engine::Ref<BaseUI>> _uiContainer;
  bool _isTabletResolution = false;
};

// ---- templates ----

template <typename T>
void UIManager::Show(std::function<void(T*)> callBack, std::function<void(BaseUI*)> callback_close,
                     bool isReourcesAsset, std::function<void()> onFailure) {
  const std::string& name = Engine::TypeName<T>::Short();
  // Nothing is loaded on this path, so no lock is taken, and callBack and OnOpen have run by the
  // time Show returns. onFailure and callback_close are not used.
  if (BaseUI* reserved = _GetReservedInstance(name)) {
    // A reserved window keeps its CloseAction.
    T* window = dynamic_cast<T*>(reserved);
    if (callBack && window) callBack(window);
    reserved->OnOpen();
    OnUIOpen.Invoke(reserved);
    return;
  }
  // Locked before the load starts, because the window may arrive frames later. The success path
  // releases it with the same key, so the two calls must keep using InputLockKey.
  UIInputLockManager::StartLock(InputLockKey, -1.0f, false);
  Engine::Ref<UIManager> self(this);
  // Shared by the built-in and the addressable path. If the manager has gone, the new object has
  // no owner left to close it, so it is destroyed here.
  auto arrived = [self, name, callBack, callback_close, onFailure](Engine::GameObject* go) {
    UIManager* manager = self.Get();
    if (!manager) {
      if (go) Engine::Object::Destroy(go);
      return;
    }
    // A missing object or a missing T both become a null window, which registration is left to
    // judge. Its error is caught here so that the failure goes through _ShowFailed, with the stray
    // object, instead of escaping into the loader.
    T* window = go ? go->GetComponent<T>() : nullptr;
    try {
      manager->_RegistInstance(window, name);
    } catch (const Engine::Error& ex) {
      manager->_ShowFailed(name, go, ex.what(), onFailure);
      return;
    }
    manager->_PlaceUnderLayer(window);
    UIInputLockManager::CancelLock(InputLockKey);
    // Activation and callBack run other code that may destroy the window. The Ref notices that,
    // where the raw pointer would dangle, and OnOpen and the signal are then skipped.
    Engine::Ref<T> keep(window);
    window->gameObject()->SetActive(true);
    // Set before callBack runs, so callBack can still replace it.
    window->CloseAction = callback_close;
    if (callBack && keep.IsAssigned()) callBack(window);
    if (!keep.IsAssigned()) return;
    window->OnOpen();
    manager->OnUIOpen.Invoke(window);
  };
  // The built-in path is synchronous: `arrived` runs inside this call, while the addressable path
  // may run it later.
  if (isReourcesAsset) {
    Engine::GameObject* go = _InstantiateFromResources(name);
    if (!go) {
      _ShowFailed(name, nullptr, "ui: no built-in resource \"UI/" + name + "\"", onFailure);
      return;
    }
    arrived(go);
    return;
  }
  AddressablesManager* assets = AddressablesManager::Instance();
  if (!assets) {
    _ShowFailed(name, nullptr, "ui: no asset manager to load \"" + name + "\"", onFailure);
    return;
  }
  // The failure handler captures its own copies, since `arrived` is moved away in the same call.
  // With the manager gone, a failed load is dropped and onFailure does not run.
  assets->LoadInstanceAsync(name, std::move(arrived), [self, name, onFailure](const std::string& error) {
    if (UIManager* manager = self.Get())
      manager->_ShowFailed(name, nullptr, "ui: window \"" + name + "\" did not load: " + error, onFailure);
  });
}

// Same order of steps as Show, but it takes no input lock, and failures reach the awaiting caller
// as Engine::Error. As in Show, a reserved window keeps its own CloseAction and callback_close is
// dropped.
template <typename T>
Engine::Task<T*> UIManager::ShowAsync(std::function<void(BaseUI*)> callback_close) {
  const std::string name = Engine::TypeName<T>::Short();
  Engine::Ref<UIManager> self(this);
  Engine::Ref<T> window;
  if (BaseUI* reserved = _GetReservedInstance(name)) {
    window = dynamic_cast<T*>(reserved);
  } else {
    AddressablesManager* assets = AddressablesManager::Instance();
    if (!assets) throw Engine::Error("ui: no asset manager to load \"" + name + "\"");
    Engine::Task<Engine::GameObject*> load = assets->LoadInstanceAsync(name);
    Engine::GameObject* go = co_await load;
    UIManager* manager = self.Get();
    T* made = go ? go->GetComponent<T>() : nullptr;
    // The loaded object is destroyed before the throw; otherwise it would stay in the scene with
    // nobody holding it.
    if (!manager || !made) {
      if (go) Engine::Object::Destroy(go);
      throw Engine::Error(RegistNullMessage + name);
    }
    manager->_RegistInstance(made, name);
    manager->_PlaceUnderLayer(made);
    made->CloseAction = callback_close;
    window = made;
  }
  // Both branches meet here. The Ref is empty when the reserved instance is not a T or when the
  // window was destroyed while being registered and placed.
  T* ui = window.Get();
  UIManager* manager = self.Get();
  if (!ui || !manager) throw Engine::Error(RegistNullMessage + name);
  ui->gameObject()->SetActive(true);
  ui->OnOpen();
  manager->OnUIOpen.Invoke(ui);
  co_return ui;
}

template <typename T>
Engine::Task<> UIManager::DelayShow(float waitSecond, std::function<void(T*)> callBack,
                                    std::function<void(BaseUI*)> callback_close, bool isReourcesAsset) {
  // If the manager is destroyed during the wait, the task simply ends and no window opens. Show
  // gets no onFailure from here, so the caller is not told of a failed load.
  Engine::Ref<UIManager> self(this);
  Engine::Task<> wait = Engine::Task<>::Delay(waitSecond);
  co_await wait;
  if (UIManager* manager = self.Get())
    manager->Show<T>(std::move(callBack), std::move(callback_close), isReourcesAsset);
}

template <typename T>
T* UIManager::GetUI() const {
  auto it = _instanceMap.find(Engine::TypeName<T>::Short());
  if (it == _instanceMap.end() || it->second.empty()) return nullptr;
  // Several windows of one class can be open; the lowest id wins. The result is null if that
  // window is gone or is not a T.
  return dynamic_cast<T*>(it->second.begin()->second.Get());
}

template <typename T>
std::optional<std::vector<T*>> UIManager::GetUIAll() const {
  auto it = _instanceMap.find(Engine::TypeName<T>::Short());
  if (it == _instanceMap.end()) return std::nullopt;
  std::vector<T*> out;
  for (const auto& [id, ui] : it->second) {
    // Entries whose window is gone cast to null and are left out, so the list holds live windows
    // in ascending id order.
    if (T* t = dynamic_cast<T*>(ui.Get())) out.push_back(t);
  }
  return out;
}

template <typename T>
void UIManager::ReserveUI() {
  const std::string& name = Engine::TypeName<T>::Short();
  AddressablesManager* assets = AddressablesManager::Instance();
  if (!assets) return;
  Engine::Ref<UIManager> self(this);
  // Loads a window without opening it and parks it for a later Show or ShowAsync of the same
  // class.
  assets->LoadInstanceAsync(name, [self, name](Engine::GameObject* go) {
    UIManager* manager = self.Get();
    T* window = go->GetComponent<T>();
    if (!manager || !window) {
      Engine::Log::Error(RegistNullMessage + name);
      Engine::Object::Destroy(go);
      return;
    }
    std::string objectName = go->name();
    // The suffix "(Clone)" is 7 characters long: "ShopUI(Clone)" becomes "ShopUI". A name without
    // it stays as it is.
    if (auto at = objectName.find("(Clone)"); at != std::string::npos) objectName.erase(at, 7);
    go->SetName(objectName);
    // Marks the window as parked rather than open; it never enters _instanceMap here, so GetUI
    // does not find it.
    window->SetUniqueID(BaseUI::ReservedIdle);
    go->SetActive(false);
    manager->_reservedUI[name].emplace_back(window);
    // Called last, when the window is already inactive and listed, so an override sees the
    // finished reserved state.
    window->OnReserve();
  });
}

}  // namespace Drovane
