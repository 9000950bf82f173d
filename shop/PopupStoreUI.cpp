#include "shop/PopupStoreUI.h"

#include "framework/scene/StandInLog.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Shop {

void PopupStoreUI::ShowPopupStore(const Network::ClientPopupStoreData& showData) {
  Drovane::StandInLog::Announce("PopupStoreUI");
  Drovane::StandInLog::Record("PopupStoreUI.ShowPopupStore " + std::to_string(showData.PopUpStoreId));
  if (!Network::ServerDataContainer::IsAssigned()) return;
  if (auto* entry = Network::ServerDataContainer::Instance()->GetPopupStoreData(showData.PopUpStoreId))
    entry->isPopuped = true;
}

}  // namespace VantrelPuzzle::Shop
