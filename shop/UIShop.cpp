#include "shop/UIShop.h"

#include "PellowEnums.h"
#include "framework/scene/StandInLog.h"
#include "framework/ui/UIInputLockManager.h"

namespace VantrelPuzzle::Shop {

void UIShop::Init(PellowBase::ItemType shotcutTarget, Data::MainShopTabType shopTapType) {
  Drovane::StandInLog::Announce("UIShop");
  Drovane::StandInLog::Record("UIShop.Init " + std::to_string(static_cast<int>(shotcutTarget)) + " " +
                              std::to_string(static_cast<int>(shopTapType)));
  Drovane::UIInputLockManager::CancelLock("UIShop");
}

}  // namespace VantrelPuzzle::Shop
