/*
 * Ties registration with the building manager to a window's open and close, or a component's
 * enable and disable, and skips it when no manager exists. Overrides must call these base versions
 * or the registration is lost.
 */
#include "ranch/building/ui/RanchUI.h"

#include "ranch/world/BuildingManager.h"

namespace VantrelPuzzle::Ranch::Building::UI {

void RanchUI::OnOpen() {
  Drovane::BaseUI::OnOpen();
  if (BuildingManager* manager = BuildingManager::TryInstance()) manager->AddUI(this);
}

void RanchUI::OnClose() {
  Drovane::BaseUI::OnClose();
  if (BuildingManager* manager = BuildingManager::TryInstance()) manager->RemoveUI(this);
}

void RanchUIComponent::OnEnable() {
  if (BuildingManager* manager = BuildingManager::TryInstance()) manager->AddUI(this);
}

void RanchUIComponent::OnDisable() {
  if (BuildingManager* manager = BuildingManager::TryInstance()) manager->RemoveUI(this);
}

}  // namespace VantrelPuzzle::Ranch::Building::UI
