/*
 * Declares the delayed-confirmation box, which borrows its callback types, text keys and kinds
 * from UIMessageBox but is a separate window class. Callers use the static Show functions; the
 * window manager's copy then gets SetData, its callback lists and Start. The lock has no flag of
 * its own: it is the disabled state of the Yes button, which the countdown clears.
 */
#pragma once
#include <array>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/ButtonEx.h"
#include "framework/ui/DisableStateButton.h"
#include "gameui/common/UIMessageBox.h"

namespace VantrelPuzzle {

// A message box whose Yes stays locked for two seconds behind a countdown, so
// a confirmation cannot be tapped through. Callbacks run before the window closes.
class UISafetyLockMessageBox : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, UISafetyLockMessageBox)
  ENGINE_COMPONENT(UISafetyLockMessageBox)

  using Callback = UIMessageBox::Callback;
  using CallbackList = UIMessageBox::CallbackList;

  // Aliases, so both boxes change together when a key does.
  static constexpr const char* TitleKey_알림 = UIMessageBox::TitleKey_알림;
  static constexpr const char* _YesKey = UIMessageBox::_YesKey;
  static constexpr const char* _NoKey = UIMessageBox::_NoKey;
  static constexpr const char* _OKKey = UIMessageBox::_OKKey;
  // Must stay within 0 to 3, because the countdown uses the seconds left as an index into
  // _countdownText.
  static constexpr int LockSeconds = 2;

  // A null or empty title or button text selects the default.
  static void ShowOK(const std::string& dec, const std::string* title = nullptr, Callback callbackOk = {},
                     const std::string* okButton = nullptr);
  static void ShowYesCancel(const std::string& dec, Callback callbackYes, const std::string& title = {},
                            const std::string& yesButton = {}, Callback callbackCancel = {});
  static void ShowYesNoCancel(const std::string& dec, Callback callbackYes, Callback callbackNo,
                              const std::string& title = {}, const std::string& yesButton = {},
                              const std::string& noButton = {}, Callback callbackCancel = {});

  Engine::Ref<Engine::Text> title;
  Engine::Ref<Engine::Text> description;
  // Its disabled state is the lock that YesLocked() reads.
  Engine::Ref<Drovane::DisableStateButton> buttonYes;
  Engine::Ref<Drovane::ButtonEx> buttonNo;
  Engine::Ref<Drovane::ButtonEx> buttonCancel;
  Engine::Ref<Engine::Text> textYes;
  Engine::Ref<Engine::Text> textCountdown;
  Engine::Ref<Engine::Text> textNo;

  // Callbacks run in the order they were added. _Show adds at most one to each list.
  CallbackList OnYes;
  CallbackList OnNo;
  CallbackList OnCancel;

  void SetData(const std::string& _title, const std::string& _dec, MessageBoxType popupType, const std::string& yes,
               const std::string& no);
  MessageBoxType Type() const { return _type; }
  // A box without a Yes button counts as unlocked, so OnClickYes would run its callbacks.
  bool YesLocked() const { return buttonYes && buttonYes->Disabled(); }

  // Yes does nothing while locked.
  void OnClickYes();
  void OnClickNo();
  void OnClickCancel();
  // Always reports the key as handled, even when an OK box ignores it.
  bool OnBackButton() override;

  void Start() override;
  void RemapReferences(const Engine::CloneMap& map) override;
  static Drovane::BaseUI* Build(Engine::GameObject* go, const nlohmann::json& params);

 private:
  static void _Show(const std::string& title, const std::string& dec, MessageBoxType type, const std::string& yes,
                    const std::string& no, Callback yesCb, Callback noCb, Callback cancelCb);
  Engine::Routine _Countdown();
  // Takes a member list by reference and copies it before running, as a callback may destroy the
  // box.
  void _RunThenClose(const CallbackList& list);

  // Indexed by seconds left: entry 2 is "2".
  const std::array<const char*, 4> _countdownText{"0", "1", "2", "3"};
  MessageBoxType _type = MessageBoxType::OK;
  // Set by the first Start and not cleared again.
  bool _countdownStarted = false;
};

}  // namespace VantrelPuzzle
