#include "stage/UIStageEnterPop.h"

#include <memory>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "battle/modes/BattleInfo.h"
#include "data/DataTable.h"
#include "engine/core/Log.h"
#include "framework/scene/StandInLog.h"
#include "network/NetworkController.h"
#include "stage/StageListDataMgr.h"

namespace VantrelPuzzle::Stage {

namespace CG = PellowShare::Packet::CGPacket;

void UIStageEnterPop::InitData(std::shared_ptr<StageChapterSubData> stageData) {
  _stageItemData = std::move(stageData);
  const int32_t id = _stageItemData && _stageItemData->stageTableData ? _stageItemData->stageTableData->Id : 0;
  Drovane::StandInLog::Record("UIStageEnterPop.InitData " + std::to_string(id));
}

bool UIStageEnterPop::_StartStageBattle(int32_t stageId, int32_t heroId,
                                        std::function<void(PellowBase::ContentsErrorCode)> onRefused) {
  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  if (!session) {
    Engine::Log::Error("stage: no game session; stage " + std::to_string(stageId) + " not started");
    return false;
  }
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::StageData* stage = tables && tables->stage ? tables->stage->FindStageData(stageId) : nullptr;
  if (!stage) {
    Engine::Log::Error("stage: stage " + std::to_string(stageId) + " is not in the stage table");
    return false;
  }
  const bool boss = stage->StageType == PellowBase::StageType::Boss;
  auto request = std::make_unique<CG::CGStartStageReqPacket>();
  request->StageId = stageId;
  request->HeroId = heroId;
  session->SendPacketAutoLockT<CG::GCStartStageAnsPacket>(
      std::move(request), PellowShare::Packet::CGPacketId::GC_StartStageAnsPacketId,
      std::function<void(CG::GCStartStageAnsPacket&)>([heroId, boss](CG::GCStartStageAnsPacket& ans) {
        Battle::BattleInfo::Instance().StartStageBattle(ans.StageId, heroId, boss);
      }),
      std::move(onRefused));
  return true;
}

}  // namespace VantrelPuzzle::Stage
