#pragma once
#include <cstdint>
#include <string>

#include "PellowEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/Color.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/DisableStateButton.h"

namespace VantrelPuzzle {

// An item icon and a price of any kind, in plain digits coloured by whether
// the player can pay (both diamond kinds count together); a linked button is
// locked while the player cannot.
class CostIndicator : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, CostIndicator)
  ENGINE_COMPONENT(CostIndicator)

  Engine::Ref<Engine::Text> textCost;
  Engine::Ref<Engine::Image> itemIcon;  // optional
  Engine::Color enoughColor = Engine::Color::white();
  Engine::Color notEnoughColor{0.92f, 0.35f, 0.2f, 1.0f};
  Engine::Ref<Drovane::DisableStateButton> linkedButton;  // optional
  PellowBase::ItemType CurrentItemType = PellowBase::ItemType::None;

  void SetCost(PellowBase::ItemType itemType, int64_t cost);
  // For screens that format the price themselves.
  void SetCostText(const std::string& costText, bool isEnough);

  int64_t Cost() const { return _cost; }
  const std::string& IconPath() const { return _iconPath; }
  // Icon loads started so far; a completion of an older one is ignored.
  uint64_t IconGeneration() const { return _iconGeneration; }

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  static Engine::Task<> _LoadIconAsync(Engine::Ref<CostIndicator> self, std::string iconPath, uint64_t generation);

  int64_t _cost = 0;
  std::string _iconPath;
  uint64_t _iconGeneration = 0;
};

}  // namespace VantrelPuzzle
