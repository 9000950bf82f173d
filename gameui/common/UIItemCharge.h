#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "PellowEnums.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/DisableStateButton.h"
#include "gameui/common/AssetPanelUI.h"

namespace VantrelPuzzle {

// Asks the player to spend a currency: the price against what is owned, a
// text, and a confirm button locked while the player cannot pay. The caller
// hears yes or no and sends its own purchase request on yes.
class UIItemCharge : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, UIItemCharge)
  ENGINE_COMPONENT(UIItemCharge)

  static constexpr const char* TitleKey_구매 = "Asset/Charge_Item";

  Engine::Ref<AssetPanelUI> assetPanel;
  Engine::Ref<Drovane::DisableStateButton> confirmButton;
  Engine::Ref<Engine::Text> title;
  Engine::Ref<Engine::Text> description;
  Engine::Ref<Engine::Text> confirmButtonText;

  // The charge form: the text names the item being bought.
  static void Show(PellowBase::ItemType chargeItem, PellowBase::ItemType assetItem, int64_t needAssetAmount,
                   std::function<void(bool)> onChargeComplete,
                   Engine::TextAnchor textAlignment = Engine::TextAnchor::MiddleCenter);
  // The free-text form.
  static void Show(PellowBase::ItemType assetItem, int64_t needAssetAmount, const std::string& descString,
                   std::function<void(bool)> onChargeComplete, const std::string& titleString = {},
                   const std::string& buttonString = {},
                   Engine::TextAnchor textAlignment = Engine::TextAnchor::MiddleCenter);

  void SetChargeInfo(PellowBase::ItemType chargeItem, PellowBase::ItemType assetItem, int64_t needAssetAmount,
                     std::function<void(bool)> onChargeComplete, const std::string& titleString = {},
                     const std::string& buttonString = {});
  void SetChargeInfoManual(PellowBase::ItemType assetItem, int64_t needAssetAmount, const std::string& descString,
                           std::function<void(bool)> onChargeComplete, const std::string& titleString = {},
                           const std::string& buttonString = {});

  void ClickCharge();
  void ClickChargeDisable();
  void ClickCancel();

  void RemapReferences(const Engine::CloneMap& map) override;
  static Drovane::BaseUI* Build(Engine::GameObject* go, const nlohmann::json& params);

 private:
  void _Fill(PellowBase::ItemType assetItem, int64_t needAssetAmount, const std::string& text,
             std::function<void(bool)> onChargeComplete, const std::string& titleString,
             const std::string& buttonString);
  static void _Open(std::function<void(UIItemCharge*)> fill, Engine::TextAnchor textAlignment);

  std::function<void(bool)> _onChargeComplete;
};

}  // namespace VantrelPuzzle
