#include "framework/scene/StandInLog.h"
#include "hero/InventoryUI.h"
#include "hero/UIHero.h"

namespace VantrelPuzzle::Hero {

using Drovane::StandInLog;

bool UIHero::UpdateHeroCostumeEquipMap() {
  StandInLog::Announce("UIHero");
  StandInLog::Record(std::string("UIHero.UpdateHeroCostumeEquipMap ") + (costumeEquipMapChanged ? "true" : "false"));
  return costumeEquipMapChanged;
}

void InventoryUI::RefreshAllShowItems() {
  StandInLog::Announce("InventoryUI");
  StandInLog::Record("InventoryUI.RefreshAllShowItems");
}

}  // namespace VantrelPuzzle::Hero
