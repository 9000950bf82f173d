#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "PellowRecords.h"
#include "data/DataTable.h"
#include "data/GameTime.h"
#include "engine/core/Log.h"
#include "engine/settings/PlayerPrefs.h"
#include "network/state/DotAlarmController.h"
#include "network/state/LastLoginInfo.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Network {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using Lobby::DotALARM_TYPE;
using Lobby::DotAlarmController;

constexpr const char* kPlayPrologueBattle = "PlayPrologueBattle";

// A neighbour that throws must not leave the login applied halfway.
template <class F>
void Step(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Engine::Log::Errorf("mirror: login step '{}' threw: {}; the login goes on", what, e.what());
  } catch (...) {
    Engine::Log::Errorf("mirror: login step '{}' threw; the login goes on", what);
  }
}

void CheckAccountLinkAlarm(bool rewardTaken, const std::set<PellowBase::LoginPlatformType>& platforms) {
  DotAlarmController* alarms = DotAlarmController::Instance();
  if (!alarms) return;
  bool linked = false;
  for (auto p : platforms) linked |= p != PellowBase::LoginPlatformType::Guest;
  if (rewardTaken || !linked)
    alarms->RemoveAlarm(DotALARM_TYPE::옵션_계정_연동_보상_획득_가능);
  else
    alarms->UpdateAlarm(DotALARM_TYPE::옵션_계정_연동_보상_획득_가능, 1, Lobby::DotALARM_COLOR::Red);
}

void StartPlatformServices() {
  Step("advert manager", [] { ServerDataContainer::OnLoginAdvertStart.Fire(); });
  Step("platform manager", [] { ServerDataContainer::OnLoginPlatformData.Fire(); });
  Step("cohort manager", [] { ServerDataContainer::OnLoginCohortData.Fire(); });
}

// The stage-map opening flags belong to the account that last logged in on
// this device. A missing or unreadable record counts as another account.
void ClearStageMapFlagsOfOtherAccount(const std::optional<std::string>& answerKey) {
  const std::optional<Boot::LastLoginInfo> last = Boot::LastLoginInfo::GetLastLoginInfo();
  if (last && answerKey && last->key == *answerKey) return;
  const Data::DataTable* root = Data::DataTable::Instance();
  if (!root || !root->stageMap) {
    Engine::Log::Error("mirror: no stage-map table; the stage-map flags of another account stay");
    return;
  }
  root->stageMap->ClearStageMapPlayData();
}

}  // namespace

bool ServerDataContainer::ApplyLoginPacket(const CG::GCLoginAnsPacket& packet) {
  if (!packet.UserData || !packet.UserData->PcData || !packet.UserData->BasicInfo) {
    Engine::Log::Errorf("mirror: login answer without {}; nothing applied", !packet.UserData           ? "UserData"
                                                                            : !packet.UserData->PcData ? "PcData"
                                                                                                       : "BasicInfo");
    return false;
  }
  const PellowBase::PcData& pc = *packet.UserData->PcData;
  const PellowBase::BasicInfo& basic = *packet.UserData->BasicInfo;

  // 1-4: flags, server clock, ids, name.
  IsCreate = packet.IsCreate;
  StandardTime = packet.StandardTime;
  UtcGapHour = packet.UtcGapHour;
  GameTime::SetServerUtcTime(StandardTime);
  UserId = packet.UserId;
  ServerIp = packet.ServerIp.value_or("");
  ReconnectOtp = packet.ReconnectOtp;
  Name = pc.Name.value_or("");
  CreationTime = basic.CreationTime;
  LastLoginUtcTime = pc.LastLoginUtcTime;
  LastLogoutUtcTime = pc.LastLogoutUtcTime;
  PublicUserId = packet.PublicId.value_or("");

  // 5: only the total-gacha mileage is kept here.
  if (basic.ShopMileageData && basic.ShopMileageData->Type == PellowBase::ShopMileageType::TotalGachaLimitedWish)
    _totalGachaPoint = basic.ShopMileageData->Point;

  // 6: level, experience and the level-up badge.
  Step("hero level", [&] { SetHeroLevelInfo(pc.HeroLevel, pc.HeroExp); });

  // 7: the five per-period allowances, in type order; an allowance the search
  // sheet lacks raises, so each is its own step.
  auto allowance = [this](ServerResetValueType type, int32_t count, Engine::DateTime resetTime) {
    Step("allowance", [&] { SetServerResetValue(type, count, resetTime); });
  };
  allowance(ServerResetValueType::SearchTicketChargeCount_Diamond, pc.SearchTicketDiamondChargeCount,
            pc.SearchTicketDiamondChargeResetTime);
  allowance(ServerResetValueType::SearchTicketChargeCount_Ad, pc.SearchTicketAdChargeCount,
            pc.SearchTicketAdChargeResetTime);
  allowance(ServerResetValueType::SearchBattleRetryCount_Ad, pc.RetrySearchAdCount, pc.RetrySearchAdResetTime);
  allowance(ServerResetValueType::StageTicketChargeCount_Diamond, pc.StageTicketDiamondChargeCount,
            pc.StageTicketDiamondChargeResetTime);
  allowance(ServerResetValueType::StageTicketChargeCount_Ad, pc.StageTicketAdChargeCount,
            pc.StageTicketAdChargeResetTime);

  // 8: the platform services hear of the login, each in its own step.
  StartPlatformServices();

  // 9-10: exploration state; a login without a battle in progress keeps the earlier one.
  InitSearchData(&basic.SearchData);
  if (packet.SearchProgress) SearchProgress = *packet.SearchProgress;

  // 11-12: linked platforms and the account-link reward badge.
  LoginPlatformTypeSet = packet.LoginPlatformTypeSet;
  ReceivePlatformReward = packet.ReceivePlatformReward == 1;
  CheckAccountLinkAlarm(ReceivePlatformReward, *LoginPlatformTypeSet);

  // 13: a new account starts its story from the beginning.
  if (IsCreate) {
    Step("dialogue reset", [] { OnNewAccountStory.Fire(); });
    Engine::PlayerPrefs::SetInt(kPlayPrologueBattle, 1);
    if (!Engine::PlayerPrefs::Save()) Engine::Log::Error("mirror: stored settings could not be saved after login");
  }

  // 14: flags of the account that logged in here before.
  Step("stage-map flags", [&] { ClearStageMapFlagsOfOtherAccount(packet.Key); });
  return true;
}

void ServerDataContainer::InitSearchData(const std::vector<PellowBase::SearchData>* searchDatas) {
  SearchData.emplace();
  if (searchDatas) {
    // The server sends each map once; should it repeat one, the last record wins.
    for (const PellowBase::SearchData& record : *searchDatas) (*SearchData)[record.SearchMapId] = record;
  }
  CheckSearchMapDotAlarm();
}

}  // namespace VantrelPuzzle::Network
