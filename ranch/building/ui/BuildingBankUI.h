#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "PellowRecords.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "ranch/building/ui/RanchUI.h"

namespace Engine {
class GameObject;
class Image;
class LoopGridView;
class LoopGridViewItem;
class Text;
}  // namespace Engine
namespace Drovane {
class DisableStateButton;
}
namespace VantrelPuzzle {
class AssetPanelUI;
class UITimeCounterAutoFillComponent;
}  // namespace VantrelPuzzle
namespace VantrelPuzzle::Data {
class BuildingBankData;
}
namespace VantrelPuzzle::GameItem {
class ComplexItemComponent;
}
namespace PellowShare::Packet::CGPacket {
class GCBuildingBankDepositAnsPacket;
class GCBuildingBankWithdrawalAnsPacket;
}  // namespace PellowShare::Packet::CGPacket

namespace VantrelPuzzle::Ranch::Building::UI {

// One deposit product: its term and bonus, chosen and deposited markers.
class BuildingBankListItem : public RanchUIComponent {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingBankListItem)
  ENGINE_COMPONENT(BuildingBankListItem)

  Engine::Ref<Engine::Text> dayValueText;
  Engine::Ref<Engine::Text> depositRateText;
  Engine::Ref<Engine::GameObject> goSelected;
  Engine::Ref<Engine::GameObject> goDeposit;
  int32_t ListItemIndex = 0;

  static BuildingBankListItem* Build(Engine::GameObject* go);
  void SetTableData(int32_t listItemIndex, const Data::BuildingBankData* tableData,
                    const PellowBase::BuildingDepositData* serverData, bool userSelected);
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  const Data::BuildingBankData* _tableData = nullptr;
};

// The lower panel while no deposit runs: the player's paid diamonds against the cost.
class BuildingBankDepositPanel : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingBankDepositPanel)
  ENGINE_COMPONENT(BuildingBankDepositPanel)

  Engine::Ref<Engine::Image> fillAmountBar;
  Engine::Ref<AssetPanelUI> depositDiamondPanel;

  void SetData(int64_t needDiaAmount);
  void UpdateActive(bool active);
  void RemapReferences(const Engine::CloneMap& map) override;
};

// The lower panel while a deposit runs: what was put in.
class BuildingBankWithdrawPanel : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingBankWithdrawPanel)
  ENGINE_COMPONENT(BuildingBankWithdrawPanel)

  Engine::Ref<Engine::Image> fillAmountBar;
  Engine::Ref<AssetPanelUI> depositDiamondPanel;

  void SetData(int64_t diaAmount);
  void UpdateActive(bool active);
  void RemapReferences(const Engine::CloneMap& map) override;
};

// The bank: paid diamonds locked away for a term come back as more free
// diamonds. The server decides every amount; the window previews and asks.
class BuildingBankUI : public RanchUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingBankUI)
  ENGINE_COMPONENT(BuildingBankUI)
  static inline const std::string OnOpenInputLockKey = "VantrelPuzzle.Ranch.Building.UI.BuildingBankUI";
  static constexpr const char* RowTemplate = "BuildingBankListItem";
  static constexpr int32_t BankBuildingId = 13;

  Engine::Ref<GameItem::ComplexItemComponent> paidDiamondItem;
  Engine::Ref<GameItem::ComplexItemComponent> freeDiamondItem;
  Engine::Ref<Drovane::DisableStateButton> btnDeposit;
  Engine::Ref<Drovane::DisableStateButton> btnWithdraw;
  Engine::Ref<Engine::LoopGridView> listView2;
  Engine::Ref<UITimeCounterAutoFillComponent> remainTimeComponent;
  Engine::Ref<BuildingBankDepositPanel> buildingBankDepositPanel;
  Engine::Ref<BuildingBankWithdrawPanel> buildingBankWithdrawPanel;

  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  // What a deposit pays back: single precision, halves to the even neighbour.
  static int32_t ExpectedReturn(int64_t depositAmount, int32_t depositRate);

  void OnOpen() override;
  void OnUpdateUI() override;
  // The deposit-info answer: the products, the running deposit, the panels.
  void ApplyDepositInfo();
  void OnClickDeposit();
  // The confirmed deposit request.
  void SendDeposit();
  void OnClickWithdraw();
  void OnClickDepositDisabled();
  void OnClickWithdrawDisabled();
  void ClearDepositData();
  // A product row's tap: ignored while a deposit runs or on the chosen row.
  void _OnClickListItem(int32_t index);

  void AnsDeposit(const PellowShare::Packet::CGPacket::GCBuildingBankDepositAnsPacket& ans);
  // Handled without the window that asked: it may have closed meanwhile.
  static void AnsWithdrawal(const PellowShare::Packet::CGPacket::GCBuildingBankWithdrawalAnsPacket& ans);

  bool _isDeposited() const { return _depositData.has_value(); }
  int32_t SelectIndex() const { return _selectIndex0to; }
  // The deposited product's row while a deposit runs, else the chosen one.
  const Data::BuildingBankData* _GetCurrentBankTableData() const;
  Engine::LoopGridViewItem* OnGetItemByIndex(Engine::LoopGridView* list, int index);

 private:
  static int32_t _LowByteId(int32_t id);
  void _PrepareTableData();
  void _PrepareServerData();
  void _PrepareScrollView();
  void _UpdateUpperPanel();
  void _UpdateLowerPanel();
  void _UpdateButtonState();
  void _RefreshShownRows();
  void _OnDepositDurationFinished(bool isAlreadyCompleted);
  const Data::BuildingBankData* _BankRow(int32_t id) const;

  int32_t _selectIndex0to = 0;
  std::optional<PellowBase::BuildingDepositData> _depositData;
  int32_t _tableDataCount = 0;
  std::vector<const Data::BuildingBankData*> _tableDatas;
  bool _listInit = false;
};

}  // namespace VantrelPuzzle::Ranch::Building::UI
