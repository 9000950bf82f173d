#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle {

// One pending toast request.
struct ToastMessageData {
  std::string message;
};

// One visible toast: its label and a three-second timer that ends it.
class UIToastMessageItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, UIToastMessageItem)
  ENGINE_COMPONENT(UIToastMessageItem)

  static constexpr float ShowSeconds = 3.0f;
  static constexpr float StackUpUnits = 110.0f;

  Engine::Ref<Engine::Text> textMessage;

  void Show(const ToastMessageData& messageData, std::function<void(UIToastMessageItem*)> onEnd);
  void StackUp();

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Routine _Timer();
  Engine::RectTransform* _Rect();

  std::function<void(UIToastMessageItem*)> _onEnd;
  Engine::Ref<Engine::RectTransform> _rectTransform;
  Engine::Coroutine _timer;
};

// Short notices that need no answer. Requests queue process-wide and are
// shown one every half second, each for three seconds, newer below older,
// in one window that opens with the first and closes after the last.
class UIToastMessage : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, UIToastMessage)
  ENGINE_COMPONENT(UIToastMessage)

  static constexpr float IntervalSeconds = 0.5f;
  static constexpr int SoundEvent = 4800;
  static constexpr size_t PoolInitialCapacity = 10;
  static constexpr size_t PoolMaxKept = 10000;

  static void Show(const std::string& message);
  // Shows the toast, waits delaySecond of game time, then runs callBack.
  static Engine::Task<> ShowAndDelayCallBack(float delaySecond, std::string message, std::function<void()> callBack);

  // Every toast asked for, for the console presenter.
  static std::function<void(const std::string& text)>& OnShowRequested() {
    static std::function<void(const std::string&)> hook;
    return hook;
  }
  static size_t QueuedCount() { return _MessageQueue.size(); }
  static bool Opening() { return _Opening; }
  // Drops the queue, the request pool and the opening flag.
  static void ResetForTests();

  Engine::Ref<UIToastMessageItem> templateItem;
  Engine::Ref<Engine::RectTransform> toastRoot;

  // The set-up callback: clears the opening flag and starts the loop.
  void ShowMessage();
  // The back key passes through to the windows beneath.
  bool OnBackButton() override { return false; }

  const std::vector<Engine::Ref<UIToastMessageItem>>& Playing() const { return _instancePlayingList; }
  size_t IdleCount() const { return _instancePool.size(); }

  void RemapReferences(const Engine::CloneMap& map) override;
  static Drovane::BaseUI* Build(Engine::GameObject* go, const nlohmann::json& params);

 private:
  Engine::Routine _MessageLoop();
  void _ShowNext();
  void _OnToastEnd(UIToastMessageItem* item);
  UIToastMessageItem* _TakeItem();

  static std::unique_ptr<ToastMessageData> _Rent();
  static void _Release(std::unique_ptr<ToastMessageData> data);

  static inline std::vector<std::unique_ptr<ToastMessageData>> _MessageDataPool;
  static inline std::deque<std::unique_ptr<ToastMessageData>> _MessageQueue;
  static inline bool _Opening = false;

  std::vector<Engine::Ref<UIToastMessageItem>> _instancePlayingList;
  std::deque<Engine::Ref<UIToastMessageItem>> _instancePool;
  bool _loopRunning = false;
};

}  // namespace VantrelPuzzle
