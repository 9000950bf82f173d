#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "network/state/MirrorCallbacks.h"

namespace VantrelPuzzle::GameItem {

// The held amount of one item id, kept current by the mirror while enabled.
class ItemCountByID : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, ItemCountByID)
  ENGINE_COMPONENT(ItemCountByID)

  ItemCountByID() = default;
  // A copy is another widget: it registers under its own identity.
  ItemCountByID(const ItemCountByID& other)
      : Engine::Component(other), itemId(other.itemId), itemCount(other.itemCount) {}
  ~ItemCountByID() override = default;

  int32_t itemId = 0;
  Engine::Ref<Engine::Text> itemCount;

  void OnEnable() override;
  void OnDisable() override;

  virtual void _UpdateCount();

  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void _SetText(const std::string& text);

 private:
  Network::CallbackId _who = Network::CallbackId::Make();
};

}  // namespace VantrelPuzzle::GameItem
