/*
 * Shows a message box with cost panels and runs the callbacks of the chosen button. The static
 * calls all go through _Show, which asks the window manager for a box and fills it in a setup
 * callback. Build creates the layout and ties its buttons to the click handlers. Clicks and the
 * back button end in _RunThenClose, which runs one callback list and then closes the box.
 */
#include "gameui/common/UIAssetMessageBox.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/CloneMap.h"
#include "engine/core/Log.h"
#include "framework/core/Utils.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/WindowParts.h"

namespace VantrelPuzzle {

void UIAssetMessageBox::ShowOK(const std::string& _title, const std::string& _dec, Callback callbackOk,
                               Items itemTypes) {
  // The last four arguments are the OK, Yes, No and Cancel callbacks, in that order; a kind passes
  // an empty one for each button it lacks.
  _Show(_title, _dec, AssetMessageBoxType::OK, std::move(itemTypes), std::move(callbackOk), {}, {}, {});
}

void UIAssetMessageBox::ShowYesNo(const std::string& _title, const std::string& _dec, Callback callbackYes,
                                  Callback callbackNo, Items itemTypes) {
  _Show(_title, _dec, AssetMessageBoxType::YesNo, std::move(itemTypes), {}, std::move(callbackYes),
        std::move(callbackNo), {});
}

void UIAssetMessageBox::ShowYesNoCancel(const std::string& _title, const std::string& _dec, Callback callbackYes,
                                        Callback callbackNo, Callback callbackCancel, Items itemTypes) {
  _Show(_title, _dec, AssetMessageBoxType::YesNoCancel, std::move(itemTypes), {}, std::move(callbackYes),
        std::move(callbackNo), std::move(callbackCancel));
}

void UIAssetMessageBox::_Show(const std::string& title, const std::string& dec, AssetMessageBoxType type, Items items,
                              Callback ok, Callback yes, Callback no, Callback cancel) {
  Engine::Log::Info("ui: asset box: " + (title.empty() ? std::string() : title + ": ") + dec);
  // The hook is the one UIMessageBox uses. It runs before the manager is looked up, so it also
  // hears of boxes that are then not shown.
  if (auto& hook = UIMessageBox::OnShowRequested()) hook(title, dec);
  Drovane::UIManager* ui = Drovane::UIManager::Instance();
  if (!ui) {
    Engine::Log::Error("ui: no window manager for the asset box \"" + dec + "\"");
    // None of the callbacks runs on this path, so the caller gets no answer.
    return;
  }
  ui->Show<UIAssetMessageBox>(
      [=](UIAssetMessageBox* box) {
        box->SetData(title, dec, type, items);
        if (ok) box->OnOK.push_back(ok);
        if (yes) box->OnYes.push_back(yes);
        if (no) box->OnNo.push_back(no);
        if (cancel) box->OnCancel.push_back(cancel);
      },
      {}, false, [dec] { Engine::Log::Error("ui: the asset box \"" + dec + "\" could not be shown"); });
}

void UIAssetMessageBox::SetData(const std::string& _title, const std::string& _dec, AssetMessageBoxType popupType,
                                const Items& itemTypes) {
  if (title) title->SetText(_title);
  if (description) description->SetText(_dec);
  _type = popupType;
  // The index is the kind's value: for YesNo, which is 1, only typeObjects[1] is switched on.
  for (size_t i = 0; i < typeObjects.size(); ++i)
    Drovane::Utils::SetObjectActive(typeObjects[i], static_cast<int>(i) == static_cast<int>(popupType));
  // An empty list is not an absent one: it passes this test and deactivates every panel.
  if (!itemTypes) return;
  // The pool sets the limit: with three panels and five items, the last two items are not shown.
  for (size_t i = 0; i < assetPanelPool.size(); ++i) {
    AssetPanelUI* panel = assetPanelPool[i].Get();
    if (!panel) continue;
    if (i < itemTypes->size())
      panel->SetAssetData((*itemTypes)[i]);
    else
      panel->Deactive();
  }
}

void UIAssetMessageBox::_RunThenClose(const CallbackList& list) {
  // A callback may destroy the box, so the box is reached through this reference afterwards
  // instead of through this.
  Engine::Ref<UIAssetMessageBox> self(this);
  // The loop runs over a copy because a callback may change the box's lists, or destroy the box
  // that owns them.
  CallbackList run = list;
  for (const Callback& cb : run)
    if (cb) cb();
  if (UIAssetMessageBox* box = self.Get()) box->Close();
}

void UIAssetMessageBox::OnClickOK() { _RunThenClose(OnOK); }
void UIAssetMessageBox::OnClickYes() { _RunThenClose(OnYes); }
void UIAssetMessageBox::OnClickNo() { _RunThenClose(OnNo); }
void UIAssetMessageBox::OnClickCancel() { _RunThenClose(OnCancel); }

bool UIAssetMessageBox::OnBackButton() {
  switch (_type) {
    case AssetMessageBoxType::YesNo:
      _RunThenClose(OnNo);
      break;
    case AssetMessageBoxType::YesNoCancel:
      _RunThenClose(OnCancel);
      break;
    default:
      // The empty list leaves only the close, so backing out of an OK box does not run OnOK.
      _RunThenClose({});
      break;
  }
  return true;
}

// Passes each object reference the window holds to the map, list elements included; a new
// reference field needs its own line here.
void UIAssetMessageBox::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(title);
  map.Remap(description);
  for (auto& p : assetPanelPool) map.Remap(p);
  for (auto& o : typeObjects) map.Remap(o);
}

Drovane::BaseUI* UIAssetMessageBox::Build(Engine::GameObject* go, const nlohmann::json& params) {
  using namespace WindowParts;
  auto* box = go->AddComponent<UIAssetMessageBox>();
  box->title = AddText(go, "Title");
  box->description = AddText(go, "Description");
  int panels = DefaultPanelCount;
  // The checks guard the read: indexing a const json object by a missing key is undefined, and
  // get<int> throws on a string. A count of 20 becomes 8, -1 becomes 0, and 2.5 keeps the default.
  if (params.is_object() && params.contains("panels") && params["panels"].is_number_integer())
    panels = std::clamp(params["panels"].get<int>(), 0, 8);
  for (int i = 0; i < panels; ++i) {
    Engine::GameObject* p = Child(go, "AssetPanel" + std::to_string(i));
    auto* panel = p->AddComponent<AssetPanelUI>();
    panel->itemTypeImage = AddImage(p, "Icon");
    panel->assetCostAmount = AddText(p, "Cost");
    box->assetPanelPool.emplace_back(panel);
  }
  Engine::Ref<UIAssetMessageBox> self(box);
  auto bind = [self](Engine::GameObject* group, const char* name, void (UIAssetMessageBox::*handler)()) {
    auto* button = AddButton(group, name);
    button->onClick.AddPersistentListener([self, handler] {
      // The reference is tested at click time, so a click that arrives after the box is gone does
      // nothing.
      if (UIAssetMessageBox* b = self.Get()) (b->*handler)();
    });
  };
  Engine::GameObject* ok = Child(go, "TypeOK");
  bind(ok, "ButtonOK", &UIAssetMessageBox::OnClickOK);
  Engine::GameObject* yesNo = Child(go, "TypeYesNo");
  bind(yesNo, "ButtonYes", &UIAssetMessageBox::OnClickYes);
  bind(yesNo, "ButtonNo", &UIAssetMessageBox::OnClickNo);
  Engine::GameObject* yesNoCancel = Child(go, "TypeYesNoCancel");
  // Yes and No have buttons in two groups but share their handlers, so OnYes and OnNo serve both
  // kinds.
  bind(yesNoCancel, "ButtonYes", &UIAssetMessageBox::OnClickYes);
  bind(yesNoCancel, "ButtonNo", &UIAssetMessageBox::OnClickNo);
  bind(yesNoCancel, "ButtonCancel", &UIAssetMessageBox::OnClickCancel);
  // The order has to match the values of AssetMessageBoxType, because SetData picks the group by
  // index.
  box->typeObjects = {Engine::Ref<Engine::GameObject>(ok), Engine::Ref<Engine::GameObject>(yesNo),
                      Engine::Ref<Engine::GameObject>(yesNoCancel)};
  return box;
}

}  // namespace VantrelPuzzle
