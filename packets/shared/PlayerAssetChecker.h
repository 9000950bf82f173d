/*
 * Sorts item types into groups by direct comparison, without state. No enumerator is named in two
 * tests, and a type that none of them names gets false throughout.
 */
#pragma once
#include "PellowEnums.h"

namespace PellowBase {

// Which item kinds are player assets, warehouse goods and collectibles.
class PlayerAssetChecker {
 public:
  static bool IsPlayerAsset(ItemType type) {
    return type == ItemType::Gold || type == ItemType::CashDiamond || type == ItemType::FreeDiamond;
  }
  // Iron and Crop count here only, so IsPlayerAsset is false for them.
  static bool IsPlayerWarehouse(ItemType type) { return type == ItemType::Iron || type == ItemType::Crop; }
  static bool IsEquipment(ItemType type) { return type == ItemType::Equipment; }
  static bool IsMount(ItemType type) { return type == ItemType::Mount; }
  static bool IsCostume(ItemType type) { return type == ItemType::Costume; }
};

}  // namespace PellowBase
