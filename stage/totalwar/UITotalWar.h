#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "PellowEnums.h"
#include "data/UITotalWarDefine.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine
namespace Drovane {
class DisableStateButton;
class GameObjectSelector;
}  // namespace Drovane
namespace VantrelPuzzle::Data {
class MonsterData;
class TotalWarSeasonData;
}  // namespace VantrelPuzzle::Data
namespace VantrelPuzzle::Lobby {
class RankingSlot;
}

namespace VantrelPuzzle::Stage {

using UISeasonState = UITotalWarDefine::UISeasonState;

// The effect objects shown behind the boss, one set per element.
class UITotalWarElementEffect : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, UITotalWarElementEffect)
  ENGINE_COMPONENT(UITotalWarElementEffect)
  struct ElementEffectData {
    PellowBase::CharacterElementType elementType = PellowBase::CharacterElementType::Fire;
    std::vector<Engine::Ref<Engine::GameObject>> gos;
  };
  std::vector<ElementEffectData> effectData;

  // An element without an entry leaves the shown effect on.
  void ShowEffect(PellowBase::CharacterElementType element);
  void RemapReferences(const Engine::CloneMap& map) override;
};

// The hub's body: one of four season views.
class UITotalWarView : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, UITotalWarView)
  ENGINE_COMPONENT(UITotalWarView)
  static constexpr const char* InputLockKey = "UITotalWarView";

  Engine::Ref<Engine::GameObject> uiTotalWarMvpEmptyRanking;
  Engine::Ref<Lobby::RankingSlot> uiTotalWarMvpRanking;
  Engine::Ref<Drovane::GameObjectSelector> stateSelector;
  Engine::Ref<Engine::Image> monsterBg, monsterRenderTexture, monsterElementalIcon;
  Engine::Ref<Engine::GameObject> panelNextSeasonStartTime, panelRewardTakeTime, panelMonsterName, panelChallengeTime;
  Engine::Ref<Engine::Text> tmpNextSeasonStartTime, tmpRewardTakeTime, tmpMonsterName, tmpChallengeTime, remainTryCount;
  Engine::Ref<Drovane::DisableStateButton> btnRanking, btnReadyToWar, btnReward;
  Engine::Ref<UITotalWarElementEffect> effectUI;

  Engine::Task<> UpdateUIAsync(UISeasonState state);
  UISeasonState uiSeasonState() const { return _uiSeasonState; }
  // The boss the challenge view shows, 0 in the other views.
  int32_t bossId() const { return _bossId; }

  void Awake() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _ShowRewardTakeTime(const Data::TotalWarSeasonData* season);
  void _ShowNextSeason();
  // The challenge view up to the boss's element icon; null (logged) without a normal boss.
  const Data::MonsterData* _ShowChallengeBoss(const Data::TotalWarSeasonData& season);
  // The challenge view after the icon: the season's period, the MVP and the tries.
  void _ShowChallengeTimes(const Data::TotalWarSeasonData& season);
  static Engine::Task<> _LoadBg(Engine::Ref<UITotalWarView> self, std::string address, uint64_t generation);
  static Engine::Task<> _LoadElementIcon(Engine::Ref<UITotalWarView> self, std::string address, uint64_t generation);

  UISeasonState _uiSeasonState = UISeasonState::None;
  int32_t _bossId = 0;
  uint64_t _generation = 0;
};

// The total war hub: loads the player's state, shows the season's view and
// leads to the ranking, the rewards and the battle preparation.
class UITotalWar : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, UITotalWar)
  ENGINE_COMPONENT(UITotalWar)
  static constexpr const char* LockKey = "TotalWarUILockId";
  static constexpr int EnableSound = 16;

  // The layout: the view with its four state children, the ticket text, the buttons.
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  Engine::Ref<UITotalWarView> uiTotalWarView;
  Engine::Ref<Engine::Text> totalwarEnergy;

  // Asks the game server for the state while a season runs, then shows its view.
  Engine::Task<> LoadingTotalWarInfo(std::function<void()> onLoadComplete, bool hide);
  // The last load's view again, without a request.
  void ReloadTotalWarView();

  void OnClickRanking();
  void OnClickRankingDisabled();
  void OnClickReward();
  void OnClickRewardDisabled() {}
  void OnClickBattleReady();
  void OnClickBattleReadyDisabled();
  void Close() override;
  void OnEnable() override;

  UISeasonState prevSeasonState() const { return _prevSeasonState; }
  // The current season's state now; NoSeason without one (or with unreadable dates, logged).
  static UISeasonState _GetNewUIState();
  void _OnChangedDay();

 private:
  UISeasonState _prevSeasonState = UISeasonState::None;
};

}  // namespace VantrelPuzzle::Stage
