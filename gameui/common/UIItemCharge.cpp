/*
 * Runs the purchase confirmation from a static call to the caller's answer. Both Show forms pack
 * their arguments into a fill function, _Open hands it to the window manager, and once the window
 * exists the fill goes through SetChargeInfo or SetChargeInfoManual into _Fill. _Fill sets the
 * texts, locks or unlocks the confirm button and stores the callback, which the click handlers
 * later take out, so it runs at most once per fill.
 */
#include "gameui/common/UIItemCharge.h"

#include <nlohmann/json.hpp>

#include "data/DataTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/core/Log.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/common/WindowParts.h"

namespace VantrelPuzzle {

namespace {

// Gives an empty string when the table or the row is missing. Mount is turned away first because
// the item table throws for that kind.
std::string ItemName(PellowBase::ItemType kind) {
  Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables || !tables->itemTable || kind == PellowBase::ItemType::Mount) return {};
  const Data::IItem* row = tables->itemTable->GetItem(kind);
  return row ? row->LocalizedName() : std::string();
}

}  // namespace

void UIItemCharge::Show(PellowBase::ItemType chargeItem, PellowBase::ItemType assetItem, int64_t needAssetAmount,
                        std::function<void(bool)> onChargeComplete, Engine::TextAnchor textAlignment) {
  // Captures by value, since the fill may run after this call has returned. Title and button texts
  // are left empty, so _Fill picks its defaults.
  _Open([=](UIItemCharge* window) { window->SetChargeInfo(chargeItem, assetItem, needAssetAmount, onChargeComplete); },
        textAlignment);
}

void UIItemCharge::Show(PellowBase::ItemType assetItem, int64_t needAssetAmount, const std::string& descString,
                        std::function<void(bool)> onChargeComplete, const std::string& titleString,
                        const std::string& buttonString, Engine::TextAnchor textAlignment) {
  _Open(
      [=](UIItemCharge* window) {
        window->SetChargeInfoManual(assetItem, needAssetAmount, descString, onChargeComplete, titleString,
                                    buttonString);
      },
      textAlignment);
}

// Without a window manager the request is logged and dropped, and onChargeComplete is not called.
void UIItemCharge::_Open(std::function<void(UIItemCharge*)> fill, Engine::TextAnchor textAlignment) {
  Drovane::UIManager* ui = Drovane::UIManager::TryInstance();
  if (!ui) {
    Engine::Log::Error("ui: no window manager for the charge pop-up");
    return;
  }
  ui->Show<UIItemCharge>(
      [fill, textAlignment](UIItemCharge* window) {
        fill(window);
        // Alignment belongs to the window's text object, not to the SetChargeInfo calls, so it is
        // applied here for both forms.
        if (Engine::Text* text = window->description.Get()) text->alignment = textAlignment;
      },
      {}, false, [] { Engine::Log::Error("ui: the charge pop-up could not be shown"); });
}

void UIItemCharge::SetChargeInfo(PellowBase::ItemType chargeItem, PellowBase::ItemType assetItem,
                                 int64_t needAssetAmount, std::function<void(bool)> onChargeComplete,
                                 const std::string& titleString, const std::string& buttonString) {
  // Only the description differs from the manual form: the localized sentence receives the name of
  // the item being bought, not of the currency paid.
  _Fill(assetItem, needAssetAmount, Localization::GetLocalString("Asset/Charge_Item_Desc", ItemName(chargeItem)),
        std::move(onChargeComplete), titleString, buttonString);
}

void UIItemCharge::SetChargeInfoManual(PellowBase::ItemType assetItem, int64_t needAssetAmount,
                                       const std::string& descString, std::function<void(bool)> onChargeComplete,
                                       const std::string& titleString, const std::string& buttonString) {
  _Fill(assetItem, needAssetAmount, descString, std::move(onChargeComplete), titleString, buttonString);
}

void UIItemCharge::_Fill(PellowBase::ItemType assetItem, int64_t needAssetAmount, const std::string& text,
                         std::function<void(bool)> onChargeComplete, const std::string& titleString,
                         const std::string& buttonString) {
  // Starts as false so that a window without an asset panel keeps its confirm button locked.
  bool enough = false;
  if (AssetPanelUI* panel = assetPanel.Get()) {
    // The panel must get the item and price first, because IsEnough is asked about them.
    panel->SetAsset(assetItem, needAssetAmount);
    enough = panel->IsEnough();
  }
  if (Drovane::DisableStateButton* button = confirmButton.Get()) button->SetDisableState(!enough);
  _onChargeComplete = std::move(onChargeComplete);
  if (Engine::Text* t = description.Get()) t->SetText(text);
  // Empty title and button strings fall back to the localized defaults.
  if (Engine::Text* t = title.Get()) t->SetText(WindowParts::OrLocal(titleString, "SystemInfo/Notification"));
  if (Engine::Text* t = confirmButtonText.Get()) t->SetText(WindowParts::OrLocal(buttonString, TitleKey_구매));
}

// Reached from the confirm button's normal click. The callback runs before the window closes.
void UIItemCharge::ClickCharge() {
  // The callback may destroy this window, so it is looked up again through the reference before
  // Close.
  Engine::Ref<UIItemCharge> self(this);
  std::function<void(bool)> done = std::move(_onChargeComplete);
  // A moved-from std::function has no guaranteed state. Clearing it makes sure a second click
  // during the callback finds nothing to run.
  _onChargeComplete = {};
  if (done) done(true);
  if (UIItemCharge* window = self.Get()) window->Close();
}

// Reached when the locked confirm button is clicked. It drops the callback uncalled, shows a toast
// and closes, so the caller gets neither true nor false on this path.
void UIItemCharge::ClickChargeDisable() {
  _onChargeComplete = {};
  UIToastMessage::Show(Localization::GetLocalString("Asset/Not_Enough_Asset"));
  Close();
}

// Same order as ClickCharge, but the answer is false.
void UIItemCharge::ClickCancel() {
  Engine::Ref<UIItemCharge> self(this);
  std::function<void(bool)> done = std::move(_onChargeComplete);
  _onChargeComplete = {};
  if (done) done(false);
  if (UIItemCharge* window = self.Get()) window->Close();
}

// A layout reference added to the class needs a line here too, or a cloned window would keep
// pointing into its source.
void UIItemCharge::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(assetPanel);
  map.Remap(confirmButton);
  map.Remap(title);
  map.Remap(description);
  map.Remap(confirmButtonText);
}

Drovane::BaseUI* UIItemCharge::Build(Engine::GameObject* go, const nlohmann::json&) {
  using namespace WindowParts;
  auto* window = go->AddComponent<UIItemCharge>();
  window->title = AddText(go, "Title");
  window->description = AddText(go, "Description");
  Engine::GameObject* p = Child(go, "AssetPanel");
  auto* panel = p->AddComponent<AssetPanelUI>();
  panel->itemTypeImage = AddImage(p, "Icon");
  panel->assetCostAmount = AddText(p, "Cost");
  window->assetPanel = panel;
  // The listeners hold this reference instead of a raw pointer, so a click that arrives after the
  // window is gone does nothing.
  Engine::Ref<UIItemCharge> self(window);
  auto* confirm = AddButton<Drovane::DisableStateButton>(go, "ConfirmButton");
  Drovane::ButtonBinding::Bind(confirm, "ClickCharge", [] {});
  // The button reports normal and disabled clicks separately, so the lock set in _Fill decides
  // which of the two handlers runs.
  confirm->OnClickNoraml().AddListener([self] {
    if (UIItemCharge* w = self.Get()) w->ClickCharge();
  });
  confirm->OnClickDisable().AddListener([self] {
    if (UIItemCharge* w = self.Get()) w->ClickChargeDisable();
  });
  window->confirmButton = confirm;
  window->confirmButtonText = AddText(confirm->gameObject(), "Label");
  Drovane::ButtonBinding::Bind(AddButton(go, "CancelButton"), "ClickCancel", [self] {
    if (UIItemCharge* w = self.Get()) w->ClickCancel();
  });
  return window;
}

}  // namespace VantrelPuzzle
