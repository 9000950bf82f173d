#include "framework/scene/StandInLog.h"
#include "hero/UICollection.h"
#include "hero/UIHero.h"

namespace VantrelPuzzle::Hero {

using Drovane::StandInLog;

void UIHero::Init(const Network::HeroData& heroData, Lobby::HeroUIRoute enterRoute) {
  StandInLog::Announce("UIHero");
  ShownHeroId = heroData.HeroId;
  Lobby::DefsValue::heroUIEnterRoute = enterRoute;
  StandInLog::Record("UIHero.Init " + std::to_string(heroData.HeroId));
}

void UICollection::ClickEquipmentCollection() { StandInLog::Record("UICollection.ClickEquipmentCollection"); }
void UICollection::ClickCharacterCollection() { StandInLog::Record("UICollection.ClickCharacterCollection"); }

}  // namespace VantrelPuzzle::Hero
