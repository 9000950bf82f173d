#pragma once
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace Engine {
class Text;
}

namespace VantrelPuzzle::Data {
class ShopGachaData;
struct DataTableSet;
}  // namespace VantrelPuzzle::Data

namespace VantrelPuzzle::Shop {

// The drop rates of a gacha by rarity, over the reward group of its one-draw's item.
class UIGachaRateInfo : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, UIGachaRateInfo)
  ENGINE_COMPONENT(UIGachaRateInfo)

  // The layout: the four texts and a button bound "Close".
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  Engine::Ref<Engine::Text> legendRate;
  Engine::Ref<Engine::Text> epicRate;
  Engine::Ref<Engine::Text> rareRate;
  Engine::Ref<Engine::Text> normalRate;

  void SetGachaData(const Data::ShopGachaData& shopGachaTableData);

  // Legend, Epic, Rare and Normal as "0.91%"; "-" each when nothing has a rate.
  static std::array<std::string, 4> Rates(const Data::ShopGachaData& row, const Data::DataTableSet& tables);
  // The share rounded to 4 decimals (halves away from zero) as a percentage with two decimals.
  static std::string Percent(double share);

  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::Shop
