#pragma once
#include "PellowFwd.h"
#include "data/DefsValue.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle::Hero {

// Least form: the hero window; remembers the hero and route it was given.
class UIHero : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, UIHero)
  ENGINE_COMPONENT(UIHero)
  void Init(const PellowBase::HeroData& heroData, Lobby::HeroUIRoute enterRoute);
  // Another player's hero from the ranking, read-only.
  void Init(const PellowBase::RankingDetailInfoData& detail, Lobby::HeroUIRoute enterRoute);
  // The mirror changed the shown hero's records.
  void ReInitAfterHeroDataUpdate(bool isRefreshPanel);
  // Whether the worn-costume map changed; this one answers costumeEquipMapChanged.
  bool UpdateHeroCostumeEquipMap();
  bool costumeEquipMapChanged = false;
  int32_t ShownHeroId = 0;
};

}  // namespace VantrelPuzzle::Hero
