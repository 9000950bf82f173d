#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "PellowRecords.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine
namespace VantrelPuzzle::Data {
class SearchGroupData;
}
namespace VantrelPuzzle::GameItem {
class ComplexItemComponent;
}
namespace VantrelPuzzle::Hero {
class CharacterSetInfo;
}
namespace Drovane {
class DisableStateButton;
}

namespace VantrelPuzzle::Search {

class SearchPointMonster;

// The battle preparation window of a mount point: the wild mount, the reward
// mount and the start of the capture battle.
class SearchPointPopup : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Search, SearchPointPopup)
  ENGINE_COMPONENT(SearchPointPopup)

  static constexpr int32_t DefaultHeroId = 2;
  static constexpr const char* LastSelectHeroKey = "LastSelectHeroId";

  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  Engine::Ref<Engine::Text> enemyText, rewardText;
  // The wild mount's card and the reward mount's picture.
  Engine::Ref<SearchPointMonster> monster;
  Engine::Ref<GameItem::ComplexItemComponent> rewardItem;
  Engine::Ref<Drovane::DisableStateButton> startButton;
  // The rider lineup; its selected hero rides into the capture battle.
  Engine::Ref<Hero::CharacterSetInfo> characterSetInfo;

  void OnOpen() override;
  // Fills the window; ends once the card and the picture have loaded.
  Engine::Task<> SetSelectedSpotInfo(int32_t searchMapId, uint8_t spotIndex);
  void StartBattle();
  void StartBattleDisabled();
  // The lineup button: the hero screen on the last hero; nothing while a start is out.
  void OnClickEnterTeamManager();
  void Close() override;
  // The stored last hero when the player owns it, else hero 2.
  static int32_t LastHeroId();
  // The hero the lineup panel has selected (hero 2 before it is set up).
  int32_t HeroId() const;

  const std::optional<PellowBase::SearchSpotData>& spotData() const { return _spotData; }
  const Data::SearchGroupData* groupData() const { return _searchGroupData; }

 private:
  void _StartBattle();

  std::optional<PellowBase::SearchSpotData> _spotData;
  const Data::SearchGroupData* _searchGroupData = nullptr;
  int32_t _searchMapId = 0;
  uint8_t _spotIndex = 0;
};

}  // namespace VantrelPuzzle::Search
