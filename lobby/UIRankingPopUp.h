#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "PellowEnums.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace Engine {
class Button;
class GameObject;
class LoopGridView;
class LoopGridViewItem;
}  // namespace Engine

namespace VantrelPuzzle {
class CommonToggleButton;
}

namespace VantrelPuzzle::Lobby {

class RankingSlot;

// The stage and total-war rankings: a list paged from the server while the
// player scrolls, and the player's own row pinned below it. The rows live in
// the mirror while the window exists.
class UIRankingPopUp : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, UIRankingPopUp)
  ENGINE_COMPONENT(UIRankingPopUp)

  static constexpr const char* RowTemplate = "RankingSlot";
  // Rows the list shows at once.
  static constexpr int ShownRows = 8;

  // The layout: tabs bound "OnClickRankingCategory", the list, the own row, the empty look.
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  std::vector<Engine::Ref<CommonToggleButton>> rankingCategoryBtns;
  Engine::Ref<Engine::LoopGridView> listViewRanking;
  Engine::Ref<RankingSlot> myRankingSlot;
  Engine::Ref<Engine::GameObject> emptyInfoObj;

  // Resets paging, then shows tab idx (0 stage, 1 total war).
  void Init(int idx);
  void OnClickRankingCategory(int idx);
  void OnDestroy() override;

  PellowBase::RankingType rankingType() const { return _rankingType; }
  int32_t nextPage(PellowBase::RankingType type) const {
    return type == PellowBase::RankingType::Stage ? _isStagePage : _isTotalWarPage;
  }
  bool loadEnded(PellowBase::RankingType type) const {
    return type == PellowBase::RankingType::Stage ? _isLoadStageEnd : _isLoadTotalWarEnd;
  }

 private:
  static Engine::Task<> _LoadingRankingData(Engine::Ref<UIRankingPopUp> self, PellowBase::RankingType type,
                                            int32_t page);
  static Engine::Task<> _LoadingMyRankingData(Engine::Ref<UIRankingPopUp> self, PellowBase::RankingType type);
  Engine::LoopGridViewItem* _GetRow(Engine::LoopGridView* grid, int index);
  void _AddRankingList(PellowBase::RankingType type);
  void _ShowList();

  PellowBase::RankingType _rankingType = PellowBase::RankingType::None;
  bool _isListInit = false;
  int32_t _isTotalWarPage = 0;
  int32_t _isStagePage = 0;
  bool _isLoadTotalWarEnd = false;
  bool _isLoadStageEnd = false;
};

// The rope hung beside the pop-up: enough copies of one segment to cover the screen.
class RankingPopRope : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, RankingPopRope)
  ENGINE_COMPONENT(RankingPopRope)
  Engine::Ref<Engine::GameObject> ropeObj;
  float ropeHeight = 393.0f;
  void Awake() override;
  void Start() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::Lobby
