#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "data/ItemTable.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Task.h"
#include "engine/core/Random.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"

namespace Engine {
class Animator;
class Transform;
}  // namespace Engine
namespace VantrelPuzzle::GameItem {
class ComplexItemComponent;
}

namespace VantrelPuzzle::Ranch::Building::UI {

class BuildingPubUI;

// One cup of the pub's cup-and-ball game: the reward under it and its
// animation, moved along arcs by the shuffle.
class CupAndBallGameCup : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, CupAndBallGameCup)
  ENGINE_COMPONENT(CupAndBallGameCup)

  Engine::Ref<GameItem::ComplexItemComponent> itemIcon;
  Engine::Ref<Engine::Animator> cupAnimator;
  int32_t id = 0;
  int32_t testItemId = 3001;

  void Start() override;
  void RemapReferences(const Engine::CloneMap& map) override;
  // The placeholder reward a cup shows until the game deals the real ones.
  void TestInit();

  void ResetItem() { _Trigger("reset"); }
  void ShowItem() { _Trigger("show"); }
  void ShowArrow() { _Trigger("select"); }
  void OpenCup() { _Trigger("open"); }
  void SetItem(int32_t itemId, int64_t amount);
  // The callback runs once the reward view is ready; a failed load skips it.
  Engine::Task<> SetItemAsync(int32_t itemId, int64_t amount, std::function<void()> completeCallback);
  // Left-moving cups rise on an arc drawn behind the others, right-moving
  // ones dip on an arc in front.
  Engine::Routine MoveCupOnCurve(Engine::Vector3 target, float targetTime, float yAmount);
  void StartMove(Engine::Vector3 target, float targetTime, float yAmount);

 private:
  void _Trigger(const char* name);
};

// The shuffle of three cups over the rewards the server granted: the pick is
// presentation, whichever cup is chosen reveals the won reward.
class CupAndBallGame : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, CupAndBallGame)
  ENGINE_COMPONENT(CupAndBallGame)
  enum class GameState : int32_t { NONE = 0, READY = 1, SHUFFLE = 2, SELECT = 3, REWARD = 4 };

  Engine::Ref<BuildingPubUI> ownerUI;
  std::vector<Engine::Ref<Engine::Transform>> cupPositions;
  std::vector<Engine::Ref<CupAndBallGameCup>> cups;
  int32_t maxMoves = 5;
  float moveTimeSecond = 5.0f;
  float speedIncrease = 0.1f;
  float initialMoveInterval = 1.0f;
  float minMoveInterval = 1.0f;
  float minSpeedSecond = 0.1f;
  float 구면보간량 = 1.0f;
  int32_t currentMove = 0;
  float currentMoveInterval = 0.0f;
  bool isMoving = false;
  std::vector<int32_t> suffleArray{0, 1, 2};

  void Start() override;
  void RemapReferences(const Engine::CloneMap& map) override;

  void InitPosition();
  void StartMove();
  void SetItems(std::vector<Data::RewardPackageInfoData> dataPakages);
  void OpenCup(CupAndBallGameCup* cup);
  GameState state() const { return _state; }
  const std::vector<Data::RewardPackageInfoData>& packages() const { return _serverDataPakages; }
  // The won package of the last deal.
  const Data::RewardPackageInfoData& selectedItem() const { return _selectedItem; }
  // The pub screen's reveal callback: the picked cup shows the granted reward.
  void Reveal(CupAndBallGameCup* picked, int32_t itemId, int64_t amount);

  template <typename T>
  static std::vector<T>& Shuffle(std::vector<T>& array) {
    const int32_t n = static_cast<int32_t>(array.size());
    for (int32_t i = 0; i < n; ++i) {
      const int32_t j = i + Engine::Random::Range(0, n - i);
      std::swap(array[i], array[j]);
    }
    return array;
  }

  Engine::Routine ShuffleCups();

 private:
  void _UpdateItems();
  static void _PlaySound(float timeSpeed);
  void _onComplteShuffle();
  Engine::Vector3 _Anchor(int index) const;

  std::vector<Data::RewardPackageInfoData> _serverDataPakages;
  Data::RewardPackageInfoData _selectedItem;
  GameState _state = GameState::NONE;
  // The shuffle routine's own state: the duration of its next move.
  float currentMoveSecond = 0.0f;
};

}  // namespace VantrelPuzzle::Ranch::Building::UI
