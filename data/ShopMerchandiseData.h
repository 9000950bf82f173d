/*
 * Holds the sale terms of a single product as plain values, with no checks of its own; the shop
 * product class derives from it and applies the rules.
 */
#pragma once
#include <cstdint>

#include "PellowEnums.h"
#include "PellowRecords.h"
#include "data/SharedTableEnums.h"
#include "engine/core/DateTime.h"

namespace VantrelPuzzle::Network {

// The server's sale terms of one product, as the shop catalogue pages carry them.
class ShopMerchandiseData {
 public:
  // Also the key that joins these terms to the design row in the shop table.
  int32_t MerchandiseId = 0;
  PellowBase::ShopMerchandiseType MerchandiseType = PellowBase::ShopMerchandiseType::None;
  // A start equal to ShopTable::EmptyDateTime means the sale has no time window, and the end date
  // is then not looked at.
  Engine::DateTime SaleStartDate;
  Engine::DateTime SaleEndDate;
  PellowBase::ShopLimitUserType LimitUserType = PellowBase::ShopLimitUserType::None;
  PellowBase::ShopLimitQuestType LimitQuestCondition = PellowBase::ShopLimitQuestType::None;
  // The quest id to test, read only when LimitQuestCondition is not None.
  int32_t LimitQuestConditionValue = 0;
  PellowBase::ShopResetType BuyLimitResetType = PellowBase::ShopResetType::None;
  // For a free offer, 0 means no limit on the number of purchases.
  int32_t BuyLimitCount = 0;
  PellowBase::ShopCostType CostType = PellowBase::ShopCostType::None;
  // Compared with the held amount for gold and diamond costs.
  int64_t CostValue = 0;
  // Passed with RewardCount to the stack check that precedes a purchase.
  int32_t RewardId = 0;
  int64_t RewardCount = 0;
};

}  // namespace VantrelPuzzle::Network
