#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "PellowEnums.h"
#include "PellowRecords.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace VantrelPuzzle::Lobby {

// One row of the ranking list, also the pinned own row.
class RankingSlot : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, RankingSlot)
  ENGINE_COMPONENT(RankingSlot)
  RankingSlot() = default;
  RankingSlot(const RankingSlot& other);

  // The row's parts under `go`; its button is bound as "OnClickShowRankingUserInfo".
  static RankingSlot* Build(Engine::GameObject* go);

  std::array<Engine::Ref<Engine::GameObject>, 2> charterIcon;
  Engine::Ref<Engine::Text> userNameTxt;
  Engine::Ref<Engine::GameObject> towalWarInfoObj;
  Engine::Ref<Engine::GameObject> stageInfoObj;
  Engine::Ref<Engine::Image> trophyIconImg;
  Engine::Ref<Engine::Text> commonRankTxt;
  Engine::Ref<Engine::Text> totalWarPointTxt;
  Engine::Ref<Engine::Text> stageClearInfoTxt;

  // No record, or `setEmpty`: the stored hero, "-" texts and the plain trophy.
  void SetRankingSlot(PellowBase::RankingType rankingType, const PellowBase::RankingData* rankingData, bool setEmpty);
  // Binds the row's button to this row (each copy binds its own).
  void BindButton();
  // Opens the ranked player's heroes, read-only; a row without a record does nothing.
  void OnClickShowRankingUserInfo();

  const std::optional<PellowBase::RankingData>& rankingData() const { return _rankingData; }
  PellowBase::RankingType rankingType() const { return _rankingType; }
  // The trophy sprite the row asked for last.
  const std::string& trophySprite() const { return _trophySprite; }

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  static Engine::Task<> _LoadTrophy(Engine::Ref<RankingSlot> self, std::string path, uint64_t generation);
  void _ReceiveRankUserDetailInfo(const PellowBase::RankingDetailInfoData* detail);

  std::optional<PellowBase::RankingData> _rankingData;
  PellowBase::RankingType _rankingType = PellowBase::RankingType::None;
  std::string _trophySprite;
  // A reused row may start a newer load before an older one ends.
  uint64_t _trophyGeneration = 0;
};

}  // namespace VantrelPuzzle::Lobby
