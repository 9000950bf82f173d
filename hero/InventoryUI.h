#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "PellowEnums.h"
#include "data/ServerItem.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/LoopGridView.h"
#include "framework/ui/BaseUI.h"
#include "network/state/MirrorCallbacks.h"

namespace VantrelPuzzle::Data {
class IItem;
}
namespace PellowShare::Packet::CGPacket {
struct GCUseItemAnsPacket;
}

namespace VantrelPuzzle::Hero {

// The items the player owns as a grid of at least 40 cells; boxes and ticket
// charges are used from here through the game server.
class InventoryUI : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, InventoryUI)
  ENGINE_COMPONENT(InventoryUI)

  static constexpr int _MinInventorySlotCount = 40;
  static constexpr const char* CellTemplate = "InventoryItem";
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  Engine::Ref<Engine::LoopGridView> itemGrid;

  void OnEnable() override;
  void OnDestroy() override;
  void SendUsedItem(const Data::IItem* itemData, int32_t useCount);
  void RefreshAllShowItems();

  // The listed items, in order.
  const std::vector<Network::ServerItem>& Items() const { return _items; }
  // The row of the use request in flight, or none.
  const Data::IItem* UsedItem() const { return _usedItem; }
  // Mirror subscriptions of use requests still waiting for their answer.
  size_t PendingRefreshCount() const { return _pendingRefresh.size(); }
  // Rebuilds of the list since the window was made.
  int RefreshCount() const { return _refreshCount; }

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _FillItems();
  void _SendPacketUsedItem(int32_t itemId, PellowBase::ItemType type, int64_t count);
  void _ReceivePacketUsedItem(const PellowShare::Packet::CGPacket::GCUseItemAnsPacket* answer, Network::CallbackId id,
                              PellowBase::ItemType type);
  void _EndRefresh(Network::CallbackId id, PellowBase::ItemType type);
  Engine::LoopGridViewItem* _OnGetItem(Engine::LoopGridView* grid, int itemIndex);

  std::vector<Network::ServerItem> _items;
  // The row of the last use sent, until its answer or error.
  const Data::IItem* _usedItem = nullptr;
  // One mirror subscription per request: nothing locks the screen, so a
  // second use may go out before the first is answered.
  struct Pending {
    Network::CallbackId id;
    PellowBase::ItemType type;
  };
  std::vector<Pending> _pendingRefresh;
  bool _gridInited = false;
  int _refreshCount = 0;
};

}  // namespace VantrelPuzzle::Hero
