#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle::InGameUI {

// The total-war result's rank, its change and the season's points.
class TotalWarResultUIRank : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::InGameUI, TotalWarResultUIRank)
  ENGINE_COMPONENT(TotalWarResultUIRank)

  static constexpr int RankUpSound = 4558;

  Engine::Ref<Engine::Text> rankText;
  Engine::Ref<Engine::Text> rankDiffText;
  Engine::Ref<Engine::Text> rankAccumPointText;
  Engine::Ref<Engine::GameObject> rankDiffRoot;

  void SetRankInfo(int32_t rank, int32_t rankDiff, int64_t rankAccumPoint);
  // Without the server's answer: "-" for the rank and the points, no change.
  void SetNoRankInfo();

  static TotalWarResultUIRank* Build(Engine::GameObject* parent);
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::InGameUI
