#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>

#include "PellowRecords.h"
#include "engine/Ref.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine
namespace VantrelPuzzle::GameItem {
class ComplexItemComponent;
}

namespace VantrelPuzzle::Ranch::Building::UI {

// The town hall's harvest choice: collect now, or watch an advert for a
// bonus. The HUD passes both actions; this window only presents them.
class UIAdProduce : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, UIAdProduce)
  ENGINE_COMPONENT(UIAdProduce)
  static constexpr const char* _LockKey = "UIAdProduce";

  Engine::Ref<GameItem::ComplexItemComponent> complexItemComponent;
  Engine::Ref<Engine::Text> adBtnDesc;
  Engine::Ref<Engine::Text> buildingName;
  Engine::Ref<Engine::Text> infoDesc;
  std::function<void()> adRewardAction;
  std::function<void()> normalRewardAction;

  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  // False when the building has no production records (the window hides).
  bool SetData(int buildingTableId, std::function<void()> adAction, std::function<void()> normalAction);
  void OnClickAdReward();
  void OnClickNormalReward();

  // The amount ready now. A rate whose amount or time is not positive
  // reports the storage clamped to [0, max].
  int _GetAmount() const;
  static float _GetTimeSpanRatio(Engine::DateTime startTime, Engine::DateTime endTime, Engine::DateTime nowTime);
  static int ReadyAmount(const PellowBase::BuildingProduceData& produce,
                         const PellowBase::BuildingProduceUnitData& unit, Engine::DateTime now);

  void OnDestroy() override;

 private:
  int _buildingTableId = 0;
  PellowBase::BuildingProduceData _serverProduceData;
  PellowBase::BuildingProduceUnitData _serverProduceUnitData;
};

}  // namespace VantrelPuzzle::Ranch::Building::UI
