#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "PellowEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace Engine {
class Image;
class LoopGridView;
class LoopGridViewItem;
class Text;
}  // namespace Engine
namespace Drovane {
class GameObjectSelector;
}
namespace VantrelPuzzle::Data {
class TotalWarBattleData;
}

namespace VantrelPuzzle::Stage {

// One difficulty of the season's boss: its power, HP and the player's kills.
class UITotalWarDifficultItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, UITotalWarDifficultItem)
  ENGINE_COMPONENT(UITotalWarDifficultItem)
  Engine::Ref<Engine::Image> bgImage, bossImage;
  Engine::Ref<Drovane::GameObjectSelector> difficultSelector;
  Engine::Ref<Engine::Text> recommendCp, tryCountText, monsterHp;

  void UpdateUI(const Data::TotalWarBattleData& battleTableData);
  // Keeps the difficulty, opens the entry popup and closes the selector once it is ready.
  void OnClickUI();
  PellowBase::TotalWarDifficult totalWarDifficult() const { return _totalWarDifficult; }
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  static Engine::Task<> _LoadSprite(Engine::Ref<UITotalWarDifficultItem> self, std::string address, bool background,
                                    uint64_t generation);
  PellowBase::TotalWarDifficult _totalWarDifficult = PellowBase::TotalWarDifficult::None;
  uint64_t _generation = 0;
};

// The difficulties of the season's boss, one item each.
class UITotalWarDifficultSelectorPopup : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, UITotalWarDifficultSelectorPopup)
  ENGINE_COMPONENT(UITotalWarDifficultSelectorPopup)
  static constexpr const char* ItemTemplate = "DifficultySelectItem";

  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  Engine::Ref<Engine::LoopGridView> listView;

  // Throws for a season id the table lacks.
  Engine::Task<> UpdateUIAsync(int32_t seasonId);
  void _OnChangedDay() { Close(); }
  const std::vector<const Data::TotalWarBattleData*>& battleDatas() const { return _battleDatas; }

 private:
  Engine::LoopGridViewItem* _OnGetItemByIndex(Engine::LoopGridView* grid, int index);
  std::vector<const Data::TotalWarBattleData*> _battleDatas;
};

}  // namespace VantrelPuzzle::Stage
