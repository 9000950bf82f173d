#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "PellowFwd.h"
#include "PellowRecords.h"
#include "data/DefsValue.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUI.h"
#include "gameui/common/HeroBattleInfo.h"
#include "network/state/MirrorCallbacks.h"

namespace VantrelPuzzle {
class CommonToggleButton;
}
namespace VantrelPuzzle::GameItem {
class EquipItemComponent;
class MountItemComponent;
class CostumeItemComponent;
}  // namespace VantrelPuzzle::GameItem

namespace PellowShare::Packet::CGPacket {
struct GCEquipEquipmentAllAnsPacket;
}

namespace VantrelPuzzle::Hero {

class CostumeListSlot;
class HeroLevelUp;
class UI_SkillSlot;
class UI_StatInfoBox;

// The screen's slot maps; the screen sets up their contents.
using EquipItemSlotDictionary = std::map<PellowBase::EquipmentSlotType, Engine::Ref<GameItem::EquipItemComponent>>;
using CostumeItemSlotDictionary = std::map<PellowBase::EquipmentSlotType, Engine::Ref<GameItem::CostumeItemComponent>>;
using MountItemSlotDictionary = std::map<PellowBase::MountSlotType, Engine::Ref<GameItem::MountItemComponent>>;

// The hero screen: the selected hero's level, power, skill, gear, costume,
// mounts, granted skills and stat panels; equip-all and the costume show
// state are its own requests, the slots open the change and info pop-ups.
// Opened with another player's ranked hero it is read-only.
class UIHero : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, UIHero)
  ENGINE_COMPONENT(UIHero)

  // The window with its widgets, buttons bound by handler name.
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  void Init(const PellowBase::HeroData& heroData, Lobby::HeroUIRoute enterRoute);
  void Init(const PellowBase::RankingDetailInfoData& rankingInfoData, Lobby::HeroUIRoute enterRoute);
  void ReInitAfterHeroDataUpdate(bool selectCharacterOn);
  // Copies the costume slots' show state into the hero's CostumeEquipMap; true when it changed.
  bool UpdateHeroCostumeEquipMap();

  void OnClickSelectCharacter(int idx);
  void OnClickEquipOrCostume(int idx);
  void OnClickBottomBtn(int idx);
  void OnClickAllEquipAtOnce();
  // Each entry route's follow-up, then the window's own close.
  void Close() override;

  // "hero: <id> Lv. L/M power P | <five stats> | gear <Hair..Gloves> | mounts <Slot1..5>".
  std::string StatsLine() const;
  int32_t SelectedHeroId() const { return _selectedHeroId; }
  int PrevBottomIdx() const { return _prevBottomIdx; }
  bool IsEquipInfoOn() const { return _isEquipInfoOn; }
  const PellowBase::HeroData* ShownHero() const { return _heroData ? &*_heroData : nullptr; }

  std::vector<Engine::Ref<Engine::Button>> selectCharacterBtns;
  std::vector<Engine::Ref<Engine::Button>> selectEquipCostumeBtns;
  std::vector<Engine::Ref<Engine::Button>> bottomBtns;
  // The same tabs' looks: selected, not selected.
  std::vector<Engine::Ref<CommonToggleButton>> bottomTabs;
  Engine::Ref<Engine::Image> heroTypeIcon;
  Engine::Ref<Engine::Text> levelTxt;
  Engine::Ref<Engine::Text> nameTxt;
  Engine::Ref<Engine::Image> expGauge;
  Engine::Ref<Engine::Text> expPercentTxt;
  Engine::Ref<Engine::Text> totalPowerTxt;
  Engine::Ref<Engine::Text> skillNameTxt;
  EquipItemSlotDictionary equipItemSlots;
  CostumeItemSlotDictionary costumeItemSlots;
  MountItemSlotDictionary mountItemSlots;
  MountItemSlotDictionary miniMountItemSlots;
  Engine::Ref<Engine::Button> allEquipBtn;
  Engine::Ref<UI_SkillSlot> leaderSkillSlot;
  std::vector<Engine::Ref<UI_SkillSlot>> equipSkillSlot;
  std::vector<Engine::Ref<UI_SkillSlot>> mountSkillSlot;
  Engine::Ref<UI_StatInfoBox> characterStatBox;
  Engine::Ref<UI_StatInfoBox> elementalAttackBox;
  Engine::Ref<UI_StatInfoBox> elementalDefenseBox;
  Engine::Ref<UI_StatInfoBox> equipStatBox;
  Engine::Ref<UI_StatInfoBox> costumeStatBox;
  std::vector<Engine::Ref<Engine::GameObject>> allInfos;
  std::vector<Engine::Ref<Engine::GameObject>> totalInfos;
  std::vector<Engine::Ref<Engine::GameObject>> characterInfos;
  std::vector<Engine::Ref<Engine::GameObject>> equipInfos;
  std::vector<Engine::Ref<Engine::GameObject>> costumeInfos;
  std::vector<Engine::Ref<Engine::GameObject>> mountInfos;
  Engine::Ref<HeroLevelUp> heroLevelUp;
  // The hidden entry every costume list entry is cloned from, and the grid they sit in.
  Engine::Ref<CostumeListSlot> costumeListSlotTemplate;
  Engine::Ref<Engine::GameObject> costumeListGrid;
  const std::vector<Engine::Ref<CostumeListSlot>>& CostumeListSlots() const { return _currentCostumeListSlots; }
  std::vector<Engine::Ref<Engine::GameObject>> characterAllEquipAlarms;
  std::vector<Engine::Ref<Engine::GameObject>> characterAllEquipBtnAlarms;

  void RemapReferences(const Engine::CloneMap& map) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The hero's experience or level changed in the mirror: the header, the
  // level-up box and, with a new level, the stats are drawn again at once.
  void _OnHeroLevelOrExpChanged();
  bool _Ranking() const;
  int32_t _Level() const;
  void _SetHeroCommonInfo();
  void _SetHeroData(int32_t heroId);
  void _SetMountData();
  void _SetSkillData(int32_t heroId);
  void _ShowEquipPanel(bool isEquip);
  void _SetCharacterStatInfoBox();
  void _SetElementalStatInfoBox(bool isTotal);
  void _SetCostumeInfoBox();
  void _SetCostumeList();
  void _UpdateServerCostumeShowOnOffInfo();
  // The equip-all answer; applied to the mirror even when the screen has gone.
  static void _ReceiveAllEquipItemPacket(Engine::Ref<UIHero> self,
                                         PellowShare::Packet::CGPacket::GCEquipEquipmentAllAnsPacket& answer);
  void _HideAllInfos();
  static std::vector<std::string> _MakeStatStrs(const HeroBattleInfo* stats);

  int32_t _selectedHeroId = 0;
  int _prevEquipOrCostumeIdx = 0;
  int _prevBottomIdx = 0;
  bool _isEquipInfoOn = true;
  bool _firstInitEnd = false;
  std::optional<PellowBase::HeroData> _heroData;
  std::optional<PellowBase::HeroData> _rankingHeroData;
  int32_t _rankingHeroLevel = 0;
  std::shared_ptr<HeroBattleInfo> _heroTotalStatData;
  std::shared_ptr<HeroBattleInfo> _heroEquipStatData;
  std::vector<Engine::Ref<CostumeListSlot>> _currentCostumeListSlots;
  bool _loggedLevelRow = false;
  bool _loggedSkillOverflow = false;
  // The level the shown stats were worked out for.
  int32_t _statsLevel = 0;
  Network::CallbackId _heroLevelId = Network::CallbackId::Make();
};

}  // namespace VantrelPuzzle::Hero
