/*
 * Shows a modal question and runs the callbacks tied to the button pressed. The static Show
 * functions reduce their arguments to one _Show call, which records and announces the text, then
 * asks the window manager for a window. When that window exists, SetData lays it out for its kind
 * and the callbacks are added to its lists. A click handler copies the matching list, closes the
 * window and runs the copy.
 */
#include "gameui/common/UIMessageBox.h"

#include <nlohmann/json.hpp>

#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/core/Log.h"
#include "framework/core/Utils.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/WindowParts.h"

namespace VantrelPuzzle {

using WindowParts::OrLocal;
using WindowParts::Show;

void UIMessageBox::ShowOK(const std::string& dec, const std::string* title, Callback callbackOk,
                          const std::string* okButton) {
  // Resolved here because SetData would label an empty Yes text with the YES key. An OK box is a
  // Yes button with another label, and its callback goes into OnYes.
  std::string ok = OrLocal(okButton ? *okButton : std::string(), _OKKey);
  _Show(title ? *title : std::string(), dec, MessageBoxType::OK, ok, {}, std::move(callbackOk), {}, {});
}

void UIMessageBox::ShowYesCancel(const std::string& dec, Callback callbackYes, const std::string& title,
                                 const std::string& yesButton, Callback callbackCancel) {
  _Show(title, dec, MessageBoxType::YesCancel, yesButton, {}, std::move(callbackYes), {}, std::move(callbackCancel));
}

void UIMessageBox::ShowYesNoCancel(const std::string& dec, Callback callbackYes, Callback callbackNo,
                                   const std::string& title, const std::string& yesButton, const std::string& noButton,
                                   Callback callbackCancel) {
  _Show(title, dec, MessageBoxType::YesNoCancel, yesButton, noButton, std::move(callbackYes), std::move(callbackNo),
        std::move(callbackCancel));
}

void UIMessageBox::ShowYesNo(const std::string& dec, Callback callbackYes, Callback callbackNo,
                             const std::string& title, const std::string& yesButton, const std::string& noButton,
                             Callback callbackCancel) {
  _Show(title, dec, MessageBoxType::YesNo, yesButton, noButton, std::move(callbackYes), std::move(callbackNo),
        std::move(callbackCancel));
}

void UIMessageBox::_Show(const std::string& title, const std::string& dec, MessageBoxType type, const std::string& yes,
                         const std::string& no, Callback yesCb, Callback noCb, Callback cancelCb) {
  // Text, log and hook come before the manager check, so a box that cannot open is still reported
  // to them.
  _last = dec;
  Engine::Log::Info("ui: message box: " + (title.empty() ? std::string() : title + ": ") + dec);
  if (auto& hook = OnShowRequested()) hook(title, dec);
  Drovane::UIManager* ui = Drovane::UIManager::Instance();
  if (!ui) {
    Engine::Log::Error("ui: no window manager for the message box \"" + dec + "\"");
    return;
  }
  // Everything is captured by value because the window may be filled after the caller's strings
  // are gone.
  ui->Show<UIMessageBox>(
      [=](UIMessageBox* box) {
        box->SetData(title, dec, type, yes, no);
        // Empty callbacks are left out, so a box without any simply closes.
        if (yesCb) box->OnYes.push_back(yesCb);
        if (noCb) box->OnNo.push_back(noCb);
        if (cancelCb) box->OnCancel.push_back(cancelCb);
      },
      {}, false, [dec] { Engine::Log::Error("ui: the message box \"" + dec + "\" could not be shown"); });
}

void UIMessageBox::SetData(const std::string& _title, const std::string& _dec, MessageBoxType popupType,
                           const std::string& yes, const std::string& no) {
  if (title) title->SetText(OrLocal(_title, TitleKey_알림));
  if (description) description->SetText(_dec);
  // Kept for later: OnClickCancel and OnBackButton choose their action by it.
  _type = popupType;
  // For example, YesNo gives noShown true and cancelShown false, while YesCancel gives the
  // reverse. Yes is shown for every kind.
  bool noShown = popupType == MessageBoxType::YesNoCancel || popupType == MessageBoxType::YesNo;
  bool cancelShown = popupType == MessageBoxType::YesCancel || popupType == MessageBoxType::YesNoCancel;
  Show(buttonYes.Get(), true);
  Show(buttonNo.Get(), noShown);
  Show(buttonCancel.Get(), cancelShown);
  // Only an OK box can be dismissed by tapping the background; the other kinds need a button or
  // the back key.
  if (bgClick) bgClick->SetEnabled(popupType == MessageBoxType::OK);
  if (textYes) textYes->SetText(OrLocal(yes, _YesKey));
  if (noShown && textNo) textNo->SetText(OrLocal(no, _NoKey));
}

// Static and fed with a copy, so it touches no window member after Close.
void UIMessageBox::_Run(const CallbackList& list) {
  for (const Callback& cb : list)
    if (cb) cb();
}

// The window closes first: a callback may open the next box.
void UIMessageBox::OnClickYes() {
  // The list is a member, so it is copied while the window is certain to exist.
  CallbackList run = OnYes;
  Close();
  _Run(run);
}

void UIMessageBox::OnClickNo() {
  CallbackList run = OnNo;
  Close();
  _Run(run);
}

void UIMessageBox::OnClickCancel() {
  // Dismissing an OK box still runs its OK callbacks.
  CallbackList run = _type == MessageBoxType::OK ? OnYes : OnCancel;
  Close();
  _Run(run);
}

bool UIMessageBox::OnBackButton() {
  if (_type != MessageBoxType::OK) OnClickCancel();
  return true;
}

// Each layout reference has to be listed, or a cloned box would act on the source's widgets. The
// callback lists are not part of this.
void UIMessageBox::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(bgClick);
  map.Remap(title);
  map.Remap(description);
  map.Remap(buttonYes);
  map.Remap(buttonNo);
  map.Remap(buttonCancel);
  map.Remap(textYes);
  map.Remap(textNo);
}

Drovane::BaseUI* UIMessageBox::Build(Engine::GameObject* go, const nlohmann::json&) {
  using namespace WindowParts;
  auto* box = go->AddComponent<UIMessageBox>();
  box->bgClick = AddButton(go, "BgClick");
  box->title = AddText(go, "Title");
  box->description = AddText(go, "Description");
  box->buttonYes = AddButton(go, "ButtonYes");
  box->textYes = AddText(box->buttonYes->gameObject(), "Text");
  box->buttonNo = AddButton(go, "ButtonNo");
  box->textNo = AddText(box->buttonNo->gameObject(), "Text");
  box->buttonCancel = AddButton(go, "ButtonCancel");
  AddText(box->buttonCancel->gameObject(), "Text")->SetText("X");
  Engine::Ref<UIMessageBox> self(box);
  // Goes through a reference so that a click after the box is destroyed is ignored.
  auto bind = [self](Drovane::ButtonEx* button, void (UIMessageBox::*handler)()) {
    button->onClick.AddPersistentListener([self, handler] {
      if (UIMessageBox* b = self.Get()) (b->*handler)();
    });
  };
  // The background shares the Cancel handler. As it is enabled only for OK boxes, a tap there ends
  // up running OnYes.
  bind(box->bgClick.Get(), &UIMessageBox::OnClickCancel);
  bind(box->buttonYes.Get(), &UIMessageBox::OnClickYes);
  bind(box->buttonNo.Get(), &UIMessageBox::OnClickNo);
  bind(box->buttonCancel.Get(), &UIMessageBox::OnClickCancel);
  return box;
}

}  // namespace VantrelPuzzle
