#include <string>

#include "CGPacketSerializer.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "engine/core/Log.h"
#include "server/Families.h"
#include "server/StandInServer.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn {

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ContentsErrorCode;
using PellowShare::Packet::CGPacketId;
using PacketList = std::vector<StandInServer::PacketPtr>;

namespace {

constexpr int32_t kLinkRewardItem = 3001;            // free diamonds
constexpr int64_t kLinkRewardAmount = 100;           // the AccountLinkRewardDia config value

PacketList AddLoginPlatform(GameContext& c, const PellowBase::PacketBase& request) {
  const auto& req = static_cast<const CG::CGAddNewLoginPlatformTypeReqPacket&>(request);
  auto ans = std::make_unique<CG::GCAddNewLoginPlatformTypeAnsPacket>();
  ans->NewKey = req.NewKey;
  ans->NewLoginPlatformType = req.NewLoginPlatformType;
  const int platform = static_cast<int>(req.NewLoginPlatformType);
  if (c.userId == 0 || req.NewKey.value_or("").empty() || platform <= static_cast<int>(PellowBase::LoginPlatformType::Guest) ||
      platform > static_cast<int>(PellowBase::LoginPlatformType::Etc)) {
    ans->ErrorCode = ContentsErrorCode::CANNOT_ADD_LOGIN_PLATFORM_TYPE;
  } else {
    c.store.Put(Stored::kLinkedKeys, c.userId, platform, {PlayerStore::Sha256Hex(req.NewKey.value_or(""))});
    // The next sign-in with the linked key reaches this account.
    c.store.LinkKey(c.userId, platform, req.NewKey.value_or(""));
  }
  PacketList out;
  out.push_back(std::move(ans));
  return out;
}

PacketList ReceivePlatformReward(GameContext& c, const PellowBase::PacketBase&) {
  auto ans = std::make_unique<CG::GCReceivePlatformRewardAnsPacket>();
  const bool linked = c.userId != 0 && !c.store.All(Stored::kLinkedKeys, c.userId).empty();
  if (!linked) {
    ans->ErrorCode = ContentsErrorCode::CANNOT_ADD_LOGIN_PLATFORM_TYPE;
  } else if (c.store.Has(Stored::kLinkRewardTaken, c.userId, 0)) {
    ans->ErrorCode = ContentsErrorCode::ALREADY_RECEIVED_MISSION_REWARD;
  } else {
    c.store.Put(Stored::kLinkRewardTaken, c.userId, 0, {});
    PellowBase::SimpleRewardItem item;
    item.ItemTableId = kLinkRewardItem;
    item.ItemAmount = kLinkRewardAmount;
    ans->RewardItem = item;
  }
  PacketList out;
  out.push_back(std::move(ans));
  return out;
}

// A new account starts on the first main quest: its row is made on the first
// data step (the stage family reads it from then on), and this first step
// carries the notify itself, so every Step 1 holds the main quest.
PacketList FirstMainQuest(GameContext& c) {
  PacketList out;
  if (c.userId == 0 || c.store.Has(Stored::kMainQuest, c.userId, 0)) return out;
  // Local play hands the first quest over done, so its claim can be tried at once.
  const int64_t value = c.options.seedLocalPlay ? 1 : 0;
  c.store.Put(Stored::kMainQuest, c.userId, 0, {1, 101, value, 0});
  auto notify = std::make_unique<CG::GCNotifyMainQuestAnsPacket>();
  PellowBase::MainQuestData q;
  q.MainQuestTableId = 1;
  q.QuestTableId = 101;
  q.Value = value;
  notify->MainQuestData = q;
  out.push_back(std::move(notify));
  return out;
}

}  // namespace

void InstallBootFamily(StandInServer& server) {
  server.AddStepNotifies(static_cast<int>(PellowBase::DataRequestStep::Step1), FirstMainQuest);
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_AddNewLoginPlatformTypeReqPacketId), AddLoginPlatform);
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_ReceivePlatformRewardReqPacketId), ReceivePlatformReward);
}

void AddLinkedLogins(PlayerStore& store, int64_t userId, std::set<PellowBase::LoginPlatformType>& platforms,
                     bool& rewardReceived) {
  for (const auto& [platform, keyHash] : store.All(Stored::kLinkedKeys, userId)) {
    (void)keyHash;
    platforms.insert(static_cast<PellowBase::LoginPlatformType>(platform));
  }
  if (store.Has(Stored::kLinkRewardTaken, userId, 0)) rewardReceived = true;
}

}  // namespace VantrelPuzzle::StandIn
