/*
 * Queues short notices and plays them one after another in a single window. Show puts the text in
 * a static queue and opens the window only if none is open or opening; the window's loop then
 * takes one message per interval. Each message gets an item, pooled or cloned from the template,
 * which times itself and reports back when it ends. The window closes once nothing is queued or
 * playing, and queue and opening flag outlive it because they are static.
 */
#include "gameui/common/UIToastMessage.h"

#include <nlohmann/json.hpp>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Wait.h"
#include "engine/core/Log.h"
#include "framework/asset/AssetCacheType.h"
#include "framework/core/Utils.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/WindowParts.h"

namespace VantrelPuzzle {

// ---- item ----

void UIToastMessageItem::Show(const ToastMessageData& messageData, std::function<void(UIToastMessageItem*)> onEnd) {
  if (textMessage) textMessage->SetText(messageData.message);
  _onEnd = std::move(onEnd);
  // An item may be shown again before its timer ends; the old timer would otherwise cut the new
  // message short.
  if (_timer.IsRunning()) StopCoroutine(_timer);
  _timer = StartCoroutine(_Timer());
}

Engine::Routine UIToastMessageItem::_Timer() {
  co_yield Engine::WaitForSeconds(ShowSeconds);
  // Calls a copy, so the function stays alive even if the item is given a new _onEnd during the
  // call.
  if (auto end = _onEnd) end(this);
}

Engine::RectTransform* UIToastMessageItem::_Rect() {
  if (!_rectTransform) _rectTransform = gameObject()->rectTransform();
  return _rectTransform.Get();
}

void UIToastMessageItem::StackUp() {
  if (Engine::RectTransform* rect = _Rect()) {
    Engine::Vector2 p = rect->anchoredPosition();
    rect->SetAnchoredPosition({p.x, p.y + StackUpUnits});
  }
}

void UIToastMessageItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(textMessage);
  // Dropped rather than remapped: _Rect() looks it up again from the clone's own object.
  _rectTransform = {};
}

// ---- requests ----

std::unique_ptr<ToastMessageData> UIToastMessage::_Rent() {
  // Reserves room once, then hands out the most recently released entry, or a new one when the
  // pool is empty.
  if (_MessageDataPool.capacity() < PoolInitialCapacity) _MessageDataPool.reserve(PoolInitialCapacity);
  if (_MessageDataPool.empty()) return std::make_unique<ToastMessageData>();
  std::unique_ptr<ToastMessageData> data = std::move(_MessageDataPool.back());
  _MessageDataPool.pop_back();
  return data;
}

// An entry that is not kept is freed when data goes out of scope.
void UIToastMessage::_Release(std::unique_ptr<ToastMessageData> data) {
  // Ownership makes a double release impossible; only the size is checked.
  if (!data || _MessageDataPool.size() >= PoolMaxKept) return;
  data->message.clear();
  _MessageDataPool.push_back(std::move(data));
}

void UIToastMessage::Show(const std::string& message) {
  Engine::Log::Info("ui: toast " + message);
  if (auto& hook = OnShowRequested()) hook(message);
  std::unique_ptr<ToastMessageData> data = _Rent();
  data->message = message;
  _MessageQueue.push_back(std::move(data));
  // The window on its way will drain the queue, so a burst of requests opens only one.
  if (_Opening) return;
  Drovane::UIManager* ui = Drovane::UIManager::Instance();
  if (!ui) {
    // The message stays queued and is shown when a later request manages to open the window.
    Engine::Log::Error("ui: no window manager for the toast \"" + message + "\"");
    return;
  }
  if (ui->GetUI<UIToastMessage>()) return;  // the running loop picks it up
  // Set before the call: if the manager ran either callback at once, setting it afterwards would
  // undo their reset.
  _Opening = true;
  ui->Show<UIToastMessage>([](UIToastMessage* window) { window->ShowMessage(); }, {}, false,
                           [] {
                             _Opening = false;
                             Engine::Log::Error("ui: the toast window could not be shown; " +
                                                std::to_string(_MessageQueue.size()) +
                                                " toasts wait for the next request");
                           });
}

// Message and callback are taken by value because the coroutine outlives the caller's arguments.
// The delay counts from the request, not from the moment the toast appears.
Engine::Task<> UIToastMessage::ShowAndDelayCallBack(float delaySecond, std::string message,
                                                    std::function<void()> callBack) {
  Show(message);
  Engine::Task<> wait = Engine::Task<>::Delay(delaySecond);
  co_await wait;
  if (callBack) callBack();
}

void UIToastMessage::ResetForTests() {
  _MessageQueue.clear();
  _MessageDataPool.clear();
  _Opening = false;
}

// ---- window ----

void UIToastMessage::ShowMessage() {
  // The window exists now, so later requests find it through GetUI and no longer need the flag.
  _Opening = false;
  if (_loopRunning) return;
  _loopRunning = true;
  StartCoroutine(_MessageLoop());
}

Engine::Routine UIToastMessage::_MessageLoop() {
  for (;;) {
    if (_MessageQueue.empty() && _instancePlayingList.empty()) break;
    // At most one toast starts per pass. While toasts are still playing the loop keeps waking,
    // which is how it finds new requests.
    if (!_MessageQueue.empty()) _ShowNext();
    co_yield Engine::WaitForSeconds(IntervalSeconds);
  }
  _loopRunning = false;
  Close();
}

UIToastMessageItem* UIToastMessage::_TakeItem() {
  // References to destroyed items are discarded on the way to a live one.
  while (!_instancePool.empty()) {
    Engine::Ref<UIToastMessageItem> idle = _instancePool.front();
    _instancePool.pop_front();
    if (UIToastMessageItem* item = idle.Get()) return item;
  }
  UIToastMessageItem* prototype = templateItem.Get();
  if (!prototype) return nullptr;
  Engine::GameObject* copy = Engine::GameObject::Instantiate(prototype->gameObject(), toastRoot.Get());
  return copy ? copy->GetComponent<UIToastMessageItem>() : nullptr;
}

void UIToastMessage::_ShowNext() {
  UIToastMessageItem* item = _TakeItem();
  // Taken off the queue even without an item; otherwise the loop would retry the same message
  // forever.
  std::unique_ptr<ToastMessageData> data = std::move(_MessageQueue.front());
  _MessageQueue.pop_front();
  if (!item) {
    Engine::Log::Error("ui: the toast window has no toast template; \"" + data->message + "\" is not shown");
    _Release(std::move(data));
    return;
  }
  Engine::GameObject* go = item->gameObject();
  // Pooled items and clones of the template both arrive inactive.
  go->SetActive(true);
  if (toastRoot) go->transform()->SetParent(toastRoot.Get(), false);
  // A reused item still has the offset from its last stacking.
  if (Engine::RectTransform* rect = go->rectTransform()) Drovane::Utils::SetIdentity(rect);
  Engine::Ref<UIToastMessage> self(this);
  item->Show(*data, [self](UIToastMessageItem* ended) {
    if (UIToastMessage* window = self.Get()) window->_OnToastEnd(ended);
  });
  if (Drovane::SoundManager* sound = Drovane::SoundManager::Instance.Get())
    sound->PlaySound(SoundEvent, Drovane::AssetCacheType::Overall, 0.0f, 1.0f, false);
  // Older toasts move up before the new one joins the list, so the new one stays at the base.
  // After A, B and C, A is two steps up, B one and C none.
  for (auto& playing : _instancePlayingList)
    if (UIToastMessageItem* p = playing.Get()) p->StackUp();
  _instancePlayingList.emplace_back(item);
  _Release(std::move(data));
}

void UIToastMessage::_OnToastEnd(UIToastMessageItem* item) {
  // Hidden and taken off the playing list before it is pooled, so StackUp no longer moves it and
  // _TakeItem can hand it out again.
  Drovane::Utils::SetObjectActive(item->gameObject(), false);
  std::erase_if(_instancePlayingList, [item](const Engine::Ref<UIToastMessageItem>& r) { return r.Get() == item; });
  _instancePool.emplace_back(item);
  // A request that came in since the last pass still needs the window: the loop shows it.
  if (_instancePlayingList.empty() && _MessageQueue.empty()) {
    _loopRunning = false;
    Close();
  }
}

void UIToastMessage::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(templateItem);
  map.Remap(toastRoot);
}

// Builds a hidden template item; the visible toasts are clones of it placed under ToastRoot.
Drovane::BaseUI* UIToastMessage::Build(Engine::GameObject* go, const nlohmann::json&) {
  using namespace WindowParts;
  auto* window = go->AddComponent<UIToastMessage>();
  window->layer = Drovane::UILayer::Upper;
  // Notices outlive page changes; the window closes itself after the last one.
  window->alwaysIgnoreAllClose = true;
  Engine::GameObject* root = Child(go, "ToastRoot");
  window->toastRoot = root->rectTransform();
  Engine::GameObject* proto = Child(go, "ToastTemplate");
  auto* item = proto->AddComponent<UIToastMessageItem>();
  item->textMessage = AddText(proto, "Text");
  proto->SetActive(false);
  window->templateItem = item;
  return window;
}

}  // namespace VantrelPuzzle
