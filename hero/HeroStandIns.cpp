/*
 * Records calls to the hero screen and its collection buttons in StandInLog. Both Init overloads
 * also keep the shown hero id and the enter route, which HeroLevelUp::SetInitData reads later.
 */
#include "PellowRecords.h"
#include "framework/scene/StandInLog.h"
#include "hero/UICollection.h"
#include "hero/UIHero.h"

namespace VantrelPuzzle::Hero {

using Drovane::StandInLog;

void UIHero::Init(const PellowBase::HeroData& heroData, Lobby::HeroUIRoute enterRoute) {
  StandInLog::Announce("UIHero");
  ShownHeroId = heroData.HeroTableId;
  // Shared by the hero screens, so the value stays until the next Init overwrites it.
  Lobby::DefsValue::heroUIEnterRoute = enterRoute;
  StandInLog::Record("UIHero.Init " + std::to_string(heroData.HeroTableId));
}

void UIHero::Init(const PellowBase::RankingDetailInfoData& detail, Lobby::HeroUIRoute enterRoute) {
  StandInLog::Announce("UIHero");
  // Ranking details may come without hero data; the id is then 0, and level and route are still
  // recorded.
  ShownHeroId = detail.HeroData ? detail.HeroData->HeroTableId : 0;
  Lobby::DefsValue::heroUIEnterRoute = enterRoute;
  StandInLog::Record("UIHero.Init ranking hero " + std::to_string(ShownHeroId) + " level " +
                     std::to_string(detail.HeroLevel) + " route " + std::to_string(static_cast<int>(enterRoute)));
}

void UIHero::ReInitAfterHeroDataUpdate(bool isRefreshPanel) {
  StandInLog::Announce("UIHero");
  StandInLog::Record(std::string("UIHero.ReInitAfterHeroDataUpdate ") + (isRefreshPanel ? "true" : "false"));
}

void UICollection::ClickEquipmentCollection() { StandInLog::Record("UICollection.ClickEquipmentCollection"); }
void UICollection::ClickCharacterCollection() { StandInLog::Record("UICollection.ClickCharacterCollection"); }

}  // namespace VantrelPuzzle::Hero
