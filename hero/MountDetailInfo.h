#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/TableEnums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/Color.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle::Data {
class MountTableData;
}

namespace VantrelPuzzle::Hero {

class UI_SkillSlot;

// One elemental stat of a mount: icon by stat type, name, "+" and the whole
// percentage, coloured by element.
class MountStat : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, MountStat)
  ENGINE_COMPONENT(MountStat)

  Engine::Ref<Engine::Image> mountStatIcon;
  Engine::Ref<Engine::Text> mountStatName;
  Engine::Ref<Engine::Text> mountStatValue;
  // Indexed by ElementalStatType.
  std::vector<Engine::SpritePtr> statIcons;
  // Fire, ice, wind, light, dark.
  std::vector<Engine::Color> statColors;

  void SetStat(Data::ElementalStatType mountStatType, int32_t statValue);
  // Ten-thousandths as a whole percentage: 1500 -> "15%".
  static std::string GetMountStatString(float statValue);

  void RemapReferences(const Engine::CloneMap& map) override;
  static MountStat* Create(Engine::GameObject* parent, const std::string& name);
};

// The stat line of the mount info pop-ups; reads as MountStat does.
class MountInfoStat : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, MountInfoStat)
  ENGINE_COMPONENT(MountInfoStat)

  Engine::Ref<Engine::Image> mountStatIcon;
  Engine::Ref<Engine::Text> mountStatNameTxt;
  Engine::Ref<Engine::Text> mountStatValueTxt;
  std::vector<Engine::SpritePtr> statIcons;
  std::vector<Engine::Color> statColors;

  void SetStat(Data::ElementalStatType mountStatType, int32_t statValue);

  void RemapReferences(const Engine::CloneMap& map) override;
  static MountInfoStat* Create(Engine::GameObject* parent, const std::string& name);
};

// One mount in detail: rarity, class, main and sub stat at a level, and its
// three skills with the one the owned grade has made active.
class MountDetailInfo : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, MountDetailInfo)
  ENGINE_COMPONENT(MountDetailInfo)

  Engine::Ref<Engine::Text> rarityText;
  // Normal, Rare, Epic, Legend.
  std::vector<Engine::Color> rarityColors;
  Engine::Ref<Engine::Text> classText;
  Engine::Ref<MountStat> mainStat;
  Engine::Ref<MountStat> subStat;
  Engine::Ref<UI_SkillSlot> mainSkill;
  Engine::Ref<UI_SkillSlot> gradeSkill1;
  Engine::Ref<UI_SkillSlot> gradeSkill2;

  // level: the mount's level.
  void SetMount(const Data::MountTableData& mountTableData, int32_t grade, int32_t level);

  void RemapReferences(const Engine::CloneMap& map) override;
  static MountDetailInfo* Create(Engine::GameObject* parent, const std::string& name);
};

// The colours of the shipped screens.
std::vector<Engine::Color> DefaultRarityColors();
std::vector<Engine::Color> DefaultElementColors();

// A mount's main or sub stat at a level: the row's value plus the level
// group's accumulation.
int32_t MountStatAtLevel(const Data::MountTableData& row, int32_t level, bool main);

}  // namespace VantrelPuzzle::Hero
