#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "PellowFwd.h"

namespace VantrelPuzzle {

class HeroBattleInfo;

// Hero helpers the screens and the battle share.
class VantrelUtils {
 public:
  // The hero's basic stats at that level (hero stat table, by the hero row's
  // stat group). Null, with an error line, for a hero or level without a row.
  static std::shared_ptr<HeroBattleInfo> GetHeroTotalStat(const PellowBase::HeroData& heroData, int32_t heroLevel);
  // The six part names of the hero's model, Hair to Gloves: the hero row's
  // default part of each slot. Empty, with an error line, for an unknown hero.
  static std::vector<std::string> GetHeroModelInfo(const PellowBase::HeroData& heroData);
};

}  // namespace VantrelPuzzle
