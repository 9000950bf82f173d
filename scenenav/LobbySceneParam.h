/*
 * Names the lobby's pages and views and carries the page to open, with the extra target some pages
 * need; a parameter left at its defaults names the ranch.
 */
#pragma once
#include "PellowEnums.h"
#include "data/SharedTableEnums.h"
#include "framework/scene/BaseSceneParam.h"

namespace Drovane {

enum class LobbyPage : int {
  Ranch = 0,
  Character = 1,
  Gacha = 2,
  WorldMap_Search = 3,
  WorldMap_Search_Area = 4,
  WorldMap_Stage = 5,
  WorldMap_Stage_Chapter = 6,
  Inventory = 7,
  Collection = 8,
  MainShop = 9,
};

enum class LobbySceneViewType : int { Ranch = 0, Character = 1, OffAll = 2 };

class LobbySceneParam : public BaseSceneParam {
 public:
  LobbyPage page = LobbyPage::Ranch;
  PellowBase::BuildingType ranchBuildingType = PellowBase::BuildingType::None;
  // Values below 1 stand for no area; EnterSearchMap picks the page by the same limit.
  int worldMapAreaId = 0;
  PellowBase::ItemType shopShotCutTarget = PellowBase::ItemType::None;
};

}  // namespace Drovane
