#pragma once
#include <cstdint>

#include "data/ClientCollectionData.h"
#include "data/ClientMountData.h"
#include "data/IItem.h"
#include "data/ServerItem.h"

namespace VantrelPuzzle::Data {

// Display-order comparisons; a negative result puts the first argument first.
// The record overloads read only TableId and Grade of the mirror's entries.
class IShowOrderUtil {
 public:
  static int32_t Sort(const IShowOrder& item1, const IShowOrder& item2);
  static int32_t SortDescending(const IShowOrder& item1, const IShowOrder& item2);
  // Held items by their rows; an entry whose id the tables do not know goes last.
  static int32_t Sort(const Network::ServerItem& item1, const Network::ServerItem& item2);
  // Equipment pieces: equipped on their hero first, then SortForEquip.
  static int32_t SortForList(const Network::ClientCollectionData& item1, const Network::ClientCollectionData& item2);
  // Higher rarity, then higher grade, then the rows' Sort.
  static int32_t SortForEquip(const Network::ClientCollectionData& item1, const Network::ClientCollectionData& item2);
  // Mounts: ridden by the hero of "LastSelectHeroId" first, then rarity, grade and the rows' Sort.
  static int32_t Sort(const Network::ClientMountData& item1, const Network::ClientMountData& item2);
};

}  // namespace VantrelPuzzle::Data
