#pragma once
#include "PellowEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "network/state/MirrorCallbacks.h"

namespace VantrelPuzzle::GameItem {

// The held amount of one item type, kept current by the mirror while enabled.
// Either diamond type shows (and follows) the sum of both.
class ItemCount : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, ItemCount)
  ENGINE_COMPONENT(ItemCount)

  ItemCount() = default;
  // A copy is another widget: it registers under its own identity.
  ItemCount(const ItemCount& other) : Engine::Component(other), itemType(other.itemType), itemCount(other.itemCount) {}
  ~ItemCount() override = default;

  PellowBase::ItemType itemType = PellowBase::ItemType::None;
  Engine::Ref<Engine::Text> itemCount;

  void OnEnable() override { _Regist(); }
  void OnDisable() override { _Release(); }

  void ClickGoToShop();
  void ChangeItemType(PellowBase::ItemType changeType);

  virtual void _UpdateCount();

  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void _Regist();
  void _Release();
  void _SetText(const std::string& text);

 private:
  Network::CallbackId _who = Network::CallbackId::Make();
};

}  // namespace VantrelPuzzle::GameItem
