#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <vector>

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
namespace VantrelPuzzle::Data {
class MonsterData;
class MonsterSkillData;
}  // namespace VantrelPuzzle::Data

namespace VantrelPuzzle::Stage {

// One skill of the list: icon, name and the description with its parameters.
class UIMonsterSkillInfoListItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, UIMonsterSkillInfoListItem)
  ENGINE_COMPONENT(UIMonsterSkillInfoListItem)
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::Text> skillNameText, skillDescText;

  void UpdateUI(const Data::MonsterSkillData& monsterSkillData);
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  static Engine::Task<> _LoadIcon(Engine::Ref<UIMonsterSkillInfoListItem> self, std::string path, uint64_t generation);
  uint64_t _iconGeneration = 0;
};

// The skills of one monster, opened from the entry popups.
class UIMonsterSkillInfoPopup : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, UIMonsterSkillInfoPopup)
  ENGINE_COMPONENT(UIMonsterSkillInfoPopup)
  static constexpr const char* ItemTemplate = "MonsterSkillInfoListItem";

  // The layout: the list with its row template and the close button.
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  Engine::Ref<Engine::LoopGridView> listView;

  // Throws for an id the monster table lacks.
  void SetMonsterTableId(int32_t tableId);
  // A monster without skills leaves the list as it was.
  void SetMonsterData(const Data::MonsterData* monsterData);

  int32_t monsterTableId() const { return _monsterTableId; }
  int32_t listItemLength() const { return _listItemLength; }
  const std::vector<const Data::MonsterSkillData*>& skillDataArray() const { return _skillDataArray; }

 private:
  Engine::LoopGridViewItem* _OnGetItemByIndex(Engine::LoopGridView* grid, int index);

  int32_t _monsterTableId = 0;
  std::vector<const Data::MonsterSkillData*> _skillDataArray;
  int32_t _listItemLength = 0;
};

}  // namespace VantrelPuzzle::Stage
