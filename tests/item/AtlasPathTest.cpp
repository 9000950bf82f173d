// Ranking trophies and the farm atlas of the game UI sprite addresses.
#include <gtest/gtest.h>

#include "gameui/common/GetGameUIAtlasPath.h"

using VantrelPuzzle::Hero::GetGameUIAtlasPath;

// Checks the sprite address given for a ranking place and the atlas names for two atlas types. The
// trophy number runs against the rank: rank 1 gives total_war_trophy_5 and rank 4 gives
// total_war_trophy_2, while 5, 0 and -1 fall back to total_war_trophy_1.
TEST(GetGameUIAtlasPath, RanksOneToFourHaveTheirTrophyEveryOtherRankThePlainOne) {
  const std::pair<int, const char*> cases[] = {{1, "FarmUI[total_war_trophy_5]"}, {2, "FarmUI[total_war_trophy_4]"},
                                               {3, "FarmUI[total_war_trophy_3]"}, {4, "FarmUI[total_war_trophy_2]"},
                                               {5, "FarmUI[total_war_trophy_1]"}, {0, "FarmUI[total_war_trophy_1]"},
                                               {-1, "FarmUI[total_war_trophy_1]"}};
  for (auto [rank, sprite] : cases) EXPECT_EQ(GetGameUIAtlasPath::GetRankingTrophySprite(rank), sprite) << rank;
  EXPECT_EQ(GetGameUIAtlasPath::GetAtlasTypeName(GetGameUIAtlasPath::AtlasTypes::Farm), "FarmUI");
  EXPECT_EQ(GetGameUIAtlasPath::GetAtlasTypeName(GetGameUIAtlasPath::AtlasTypes::Common), "CommonUI");
}
