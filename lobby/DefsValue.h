#pragma once
#include <cstdint>

namespace VantrelPuzzle::Lobby {

enum class HeroUIRoute : int { FromLobby = 0, FromStage = 1, FromCapture = 2, FromRanking = 3, FromTotalWar = 4 };

// Least form: the values the lobby reads.
class DefsValue {
 public:
  static inline HeroUIRoute heroUIEnterRoute = HeroUIRoute::FromLobby;
  static constexpr const char* LastSelectHeroId = "LastSelectHeroId";
  static constexpr int32_t StartSelectHeroId = 2;
};

}  // namespace VantrelPuzzle::Lobby
