#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "PellowEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Sprite.h"
#include "framework/ui/BaseUI.h"
#include "network/state/MirrorCallbacks.h"

namespace Engine {
class GameObject;
class Image;
class LoopGridView;
class LoopGridViewItem;
class Text;
}  // namespace Engine
namespace Drovane {
class DisableStateButton;
class GameObjectSelector;
}  // namespace Drovane
namespace VantrelPuzzle::Data {
class IItem;
}
namespace VantrelPuzzle::Network {
class ServerDataContainer;
}
namespace VantrelPuzzle::GameItem {
class ItemComponent;
class TicketCount;
}  // namespace VantrelPuzzle::GameItem

namespace VantrelPuzzle::Search {

enum class TicketChargeType : int32_t { Diamond = 0, ChargeItem = 1, AdReward = 2 };
enum class TicketChargeItemState : int32_t { Enough = 0, NotEnough = 1, MaxCharge = 2 };

struct TicketChargeItemData {
  PellowBase::TicketType ticketType = PellowBase::TicketType::None;
  TicketChargeType chargeType = TicketChargeType::Diamond;
  // The charge item's table id on ChargeItem rows, else 0.
  int32_t param = 0;
};

// Sits on each selectable object of a row's type selector: its use button.
class ChargeSearchTicketItemButtonHolder : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Search, ChargeSearchTicketItemButtonHolder)
  ENGINE_COMPONENT(ChargeSearchTicketItemButtonHolder)
  Engine::Ref<Drovane::DisableStateButton> button;
  void RemapReferences(const Engine::CloneMap& map) override;
};

// One way to charge: a rewarded advert, diamonds, or a charge item.
class ChargeSearchTicketItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Search, ChargeSearchTicketItem)
  ENGINE_COMPONENT(ChargeSearchTicketItem)
  static constexpr const char* _InputLockKey = "ChargeSearchTicket";

  ChargeSearchTicketItem() = default;
  // A copy is bound to nothing and registered nowhere until it is filled.
  ChargeSearchTicketItem(const ChargeSearchTicketItem& other);

  Engine::Ref<GameItem::ItemComponent> item;
  Engine::Ref<Engine::Text> itemName, itemDesc;
  Engine::Ref<Drovane::GameObjectSelector> ticketTypeSelector;

  void SetData(const TicketChargeItemData& data);
  void ClickUseButton();
  void ClickUseButtonDisable();

  const TicketChargeItemData& chargeItemData() const { return _chargeItemData; }
  TicketChargeItemState state() const { return _state; }
  // The use button of the selected type object; null before SetData.
  Drovane::DisableStateButton* UseButton() const;

  void OnDestroy() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _UpdateUI();
  void _Unregister();
  void _OnAdFinished(bool rewarded);
  void _OnAdComplete();
  void _CloseWindow();
  void _BindButtons();

  TicketChargeItemData _chargeItemData;
  bool _hasData = false;
  bool _bound = false;
  // The item the row shows: a diamond, the charge item, or the advert row's first charge item.
  const Data::IItem* _consumeItem = nullptr;
  TicketChargeItemState _state = TicketChargeItemState::NotEnough;
  Engine::Ref<Engine::GameObject> _selectedTypeObejct;
  Network::CallbackId _callbackId = Network::CallbackId::Make();
  // The mirror holding the row's item callbacks; null when none are held.
  Network::ServerDataContainer* _serverDataContainer = nullptr;
};

// The ticket charging window for search or stage tickets.
class UIChargeTicket : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Search, UIChargeTicket)
  ENGINE_COMPONENT(UIChargeTicket)
  static constexpr const char* RowTemplate = "ChargeSearchTicketItem";

  // The layout: title, ticket picture and counter, the row list and its template.
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  Engine::Ref<Engine::Image> staminaImage;
  std::vector<Engine::SpritePtr> staminaSprite;
  Engine::Ref<Engine::Text> title;
  Engine::Ref<GameItem::TicketCount> ticketCount;
  Engine::Ref<Engine::LoopGridView> listView;

  void Init(PellowBase::TicketType type);
  PellowBase::TicketType ticketType() const { return _ticketType; }
  const std::vector<TicketChargeItemData>& chargeItemDatas() const { return _chargeItemDatas; }

  // The rows in display order for a ticket type (empty for a type that has none).
  static std::vector<TicketChargeItemData> RowsFor(PellowBase::TicketType type);

 private:
  Engine::LoopGridViewItem* _OnGetItemByIndex(Engine::LoopGridView* grid, int index);

  PellowBase::TicketType _ticketType = PellowBase::TicketType::None;
  std::vector<TicketChargeItemData> _chargeItemDatas;
};

}  // namespace VantrelPuzzle::Search

namespace VantrelPuzzle::Stage {
using Search::UIChargeTicket;
}
