/*
 * Shows a message box whose Yes button unlocks only after a countdown. The static Show functions
 * go through _Show, which has the window manager create the window and then calls SetData and
 * fills the callback lists. SetData leaves Yes locked with both of its labels hidden; Start
 * launches _Countdown, which shows the remaining seconds and finally unlocks it. Clicks run their
 * callback list first and close the window afterwards, the reverse of UIMessageBox.
 */
#include "gameui/common/UISafetyLockMessageBox.h"

#include <nlohmann/json.hpp>

#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/Wait.h"
#include "engine/core/Log.h"
#include "framework/core/Utils.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/WindowParts.h"

namespace VantrelPuzzle {

using WindowParts::OrLocal;
using WindowParts::Show;

void UISafetyLockMessageBox::ShowOK(const std::string& dec, const std::string* title, Callback callbackOk,
                                    const std::string* okButton) {
  // Chosen here because SetData's own fallback for an empty text is the YES label.
  std::string ok = OrLocal(okButton ? *okButton : std::string(), _OKKey);
  _Show(title ? *title : std::string(), dec, MessageBoxType::OK, ok, {}, std::move(callbackOk), {}, {});
}

void UISafetyLockMessageBox::ShowYesCancel(const std::string& dec, Callback callbackYes, const std::string& title,
                                           const std::string& yesButton, Callback callbackCancel) {
  _Show(title, dec, MessageBoxType::YesCancel, yesButton, {}, std::move(callbackYes), {}, std::move(callbackCancel));
}

void UISafetyLockMessageBox::ShowYesNoCancel(const std::string& dec, Callback callbackYes, Callback callbackNo,
                                             const std::string& title, const std::string& yesButton,
                                             const std::string& noButton, Callback callbackCancel) {
  _Show(title, dec, MessageBoxType::YesNoCancel, yesButton, noButton, std::move(callbackYes), std::move(callbackNo),
        std::move(callbackCancel));
}

void UISafetyLockMessageBox::_Show(const std::string& title, const std::string& dec, MessageBoxType type,
                                   const std::string& yes, const std::string& no, Callback yesCb, Callback noCb,
                                   Callback cancelCb) {
  Engine::Log::Info("ui: safety box: " + (title.empty() ? std::string() : title + ": ") + dec);
  // Uses UIMessageBox's hook, so one listener hears both kinds of box. LastMessage() is not
  // updated from here.
  if (auto& hook = UIMessageBox::OnShowRequested()) hook(title, dec);
  Drovane::UIManager* ui = Drovane::UIManager::Instance();
  if (!ui) {
    Engine::Log::Error("ui: no window manager for the safety box \"" + dec + "\"");
    return;
  }
  // Captured by value, since the window may be filled after this call returns.
  ui->Show<UISafetyLockMessageBox>(
      [=](UISafetyLockMessageBox* box) {
        box->SetData(title, dec, type, yes, no);
        if (yesCb) box->OnYes.push_back(yesCb);
        if (noCb) box->OnNo.push_back(noCb);
        if (cancelCb) box->OnCancel.push_back(cancelCb);
      },
      {}, false, [dec] { Engine::Log::Error("ui: the safety box \"" + dec + "\" could not be shown"); });
}

// Call it before the countdown ends: it locks Yes again, and Start will not run a second countdown
// to unlock it.
void UISafetyLockMessageBox::SetData(const std::string& _title, const std::string& _dec, MessageBoxType popupType,
                                     const std::string& yes, const std::string& no) {
  if (title) title->SetText(OrLocal(_title, TitleKey_알림));
  if (description) description->SetText(_dec);
  _type = popupType;
  switch (popupType) {
    case MessageBoxType::OK:
      Show(buttonNo.Get(), false);
      Show(buttonCancel.Get(), false);
      break;
    case MessageBoxType::YesCancel:
      Show(buttonNo.Get(), false);
      Show(buttonCancel.Get(), true);
      break;
    case MessageBoxType::YesNoCancel:
      Show(buttonNo.Get(), true);
      Show(buttonCancel.Get(), true);
      if (textNo) textNo->SetText(OrLocal(no, _NoKey));
      break;
    default:
      // YesNo lands here. Title, text and kind are already set, but the buttons are left as they
      // were. None of the static Show functions asks for this kind.
      Engine::Log::Error("ui: safety box kind " + std::to_string(static_cast<int>(popupType)) + " has no layout");
      return;
  }
  // Locks at once, so Yes cannot be used between this call and the start of the countdown.
  if (buttonYes) buttonYes->SetDisableState(true);
  if (textYes) textYes->SetText(OrLocal(yes, _YesKey));
  Show(textYes.Get(), false);
  Show(textCountdown.Get(), false);
}

void UISafetyLockMessageBox::Start() {
  // One countdown per window, even if Start is called again.
  if (_countdownStarted) return;
  _countdownStarted = true;
  StartCoroutine(_Countdown());
}

Engine::Routine UISafetyLockMessageBox::_Countdown() {
  // Repeats the lock so that the countdown does not depend on SetData having run.
  if (buttonYes) buttonYes->SetDisableState(true);
  Show(textYes.Get(), false);
  Show(textCountdown.Get(), true);
  // With LockSeconds at 2 the label reads "2" for a second, then "1" for a second, and the loop
  // ends. "0" is not shown.
  for (int n = LockSeconds; n >= 1; --n) {
    if (textCountdown) textCountdown->SetText(_countdownText[static_cast<size_t>(n)]);
    co_yield Engine::WaitForSeconds(1.0f);
  }
  // This is the step that lets OnClickYes through; the countdown label then gives way to the Yes
  // label.
  if (buttonYes) buttonYes->SetDisableState(false);
  Show(textCountdown.Get(), false);
  Show(textYes.Get(), true);
}

void UISafetyLockMessageBox::_RunThenClose(const CallbackList& list) {
  // A callback may close or destroy the box. The reference detects that before Close, and the
  // copied list keeps the loop valid if the member changes or disappears.
  Engine::Ref<UISafetyLockMessageBox> self(this);
  CallbackList run = list;
  for (const Callback& cb : run)
    if (cb) cb();
  if (UISafetyLockMessageBox* box = self.Get()) box->Close();
}

void UISafetyLockMessageBox::OnClickYes() {
  // Guards direct calls as well as clicks, as the method is public.
  if (YesLocked()) return;
  _RunThenClose(OnYes);
}

void UISafetyLockMessageBox::OnClickNo() { _RunThenClose(OnNo); }

void UISafetyLockMessageBox::OnClickCancel() { _RunThenClose(OnCancel); }

bool UISafetyLockMessageBox::OnBackButton() {
  // An OK box swallows the back key without closing or running anything.
  if (_type == MessageBoxType::YesCancel || _type == MessageBoxType::YesNoCancel) OnClickCancel();
  return true;
}

// A new layout reference must be added here so that a cloned box uses its own widgets.
void UISafetyLockMessageBox::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(title);
  map.Remap(description);
  map.Remap(buttonYes);
  map.Remap(buttonNo);
  map.Remap(buttonCancel);
  map.Remap(textYes);
  map.Remap(textCountdown);
  map.Remap(textNo);
}

Drovane::BaseUI* UISafetyLockMessageBox::Build(Engine::GameObject* go, const nlohmann::json&) {
  using namespace WindowParts;
  auto* box = go->AddComponent<UISafetyLockMessageBox>();
  box->title = AddText(go, "Title");
  box->description = AddText(go, "Description");
  box->buttonYes = AddButton<Drovane::DisableStateButton>(go, "ButtonYes");
  box->textYes = AddText(box->buttonYes->gameObject(), "Text");
  // Both labels sit under the Yes button and are shown in turn.
  box->textCountdown = AddText(box->buttonYes->gameObject(), "Countdown");
  box->buttonNo = AddButton(go, "ButtonNo");
  box->textNo = AddText(box->buttonNo->gameObject(), "Text");
  box->buttonCancel = AddButton(go, "ButtonCancel");
  Engine::Ref<UISafetyLockMessageBox> self(box);
  // Only the normal click is wired, so tapping Yes while it is locked has no handler here.
  box->buttonYes->OnClickNoraml().AddPersistentListener([self] {
    if (auto* b = self.Get()) b->OnClickYes();
  });
  box->buttonNo->onClick.AddPersistentListener([self] {
    if (auto* b = self.Get()) b->OnClickNo();
  });
  box->buttonCancel->onClick.AddPersistentListener([self] {
    if (auto* b = self.Get()) b->OnClickCancel();
  });
  return box;
}

}  // namespace VantrelPuzzle
