/*
 * Drives a parsed script frame by frame inside a live run while checking what the client sends.
 * RunScript parses the text, hooks the static packet and gacha callbacks and the window events so
 * that they feed the script, steps the run until the script stops or the frame budget ends, then
 * takes the hooks off. Outgoing packets also pass through NeverBuilt and FixedMembersBroken, and a
 * breach makes the result Failed even when the script finishes. The packet and gacha hooks are
 * single slots: a caller's own handler is replaced and the slot is null afterwards, so listen
 * through `onPacket` instead.
 */
#pragma once
// Runs a console script in a booted run's process, as `./run --scripts` does
// with the two executables: the script hears every packet, every window that
// opens and the gacha's steps; lines it fails on collect in `failures`.
#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string>
#include <vector>

#include "PellowTypes.h"
#include "battle/testing/BattleRun.h"
#include "devtools/LobbyScript.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "network/BaseSession.h"
#include "network/PacketDump.h"
#include "shop/gacha/GachaCutsceneManager.h"

namespace testing_scripts {

using PacketHook = std::function<void(const PellowBase::PacketBase&)>;

// Requests the model has codecs for but no screen or session ever builds: a
// road that writes one fails. (The administrator command is left out: a
// developer build's cheat console sends it.)
inline bool NeverBuilt(int32_t packetId) {
  using Id = PellowShare::Packet::CGPacketId;
  // Filled once, by the lambda on the first call; later calls only look the id up.
  static const std::set<int32_t> ids = [] {
    // Listed as enum values, so a renamed or removed id stops the build; the loop below turns them
    // into the integers that `PacketId` is compared with.
    const Id list[] = {
        Id::CG_DevLoginReqPacketId, Id::CG_LoginDataReqPacketId, Id::CG_LoginQuestDataReqPacketId,
        // building
        Id::CG_UpdateSkinBuildingReqPacketId, Id::CG_BuildingDataReqPacketId, Id::CG_BuildingDataAllReqPacketId,
        Id::CG_BuildingAssignReqPacketId, Id::CG_BuildingUnAssignReqPacketId,
        Id::CG_BuildingAssignReduceCoolTimeReqPacketId, Id::CG_BuildingEffectValueListReqPacketId,
        Id::CG_BuildingProduceInfoDataAllReqPacketId, Id::CG_BuildingMountReadySlotReqPacketId,
        Id::CG_BuildingMountTrainingReqPacketId, Id::CG_BuildingMountTrainStartReqPacketId,
        Id::CG_BuildingMountTrainReduceEndTimeReqPacketId, Id::CG_BuildingMountTrainCompleteReqPacketId,
        // character and deck
        Id::CG_UpdateCharacterGradeReqPacketId, Id::CG_UpdateCharacterLevelReqPacketId,
        Id::CG_UpdateCharacterSkillLevelReqPacketId, Id::CG_UpdateCharacterSlotExpandReqPacketId,
        Id::CG_SellCharacterReqPacketId, Id::CG_AllCharacterListReqPacketId,
        Id::CG_SendCharacterDeckListReqPacketId, Id::CG_UpdateDeckReqPacketId,
        // shop: the gacha sales come unasked; the store stand-in is never the simulated one
        Id::CG_ShopMainInfoReqPacketId, Id::CG_ShopMainTestPurchaseCashReqPacketId};
    std::set<int32_t> out;
    for (Id id : list) out.insert(static_cast<int32_t>(id));
    return out;
  }();
  return ids.count(packetId) != 0;
}

// The members the client always fixes in the requests it builds, whichever
// screen sends them; empty when the request keeps to them (or is another).
inline std::string FixedMembersBroken(const PellowBase::PacketBase& p) {
  namespace CG = PellowShare::Packet::CGPacket;
  // One check on one request class. `what` completes the failure line "sent X, not ...", so it
  // must describe the correct request, not the breach.
  struct Rule {
    const char* what;
    // Three answers: none for a packet of another class, true when the request keeps the rule,
    // false when it breaks it.
    std::function<std::optional<bool>(const PellowBase::PacketBase&)> holds;  // none: another class
  };
  // The lambdas hold no state, so one table serves every call. A new rule must return nullopt when
  // its cast fails, or it would judge unrelated packets.
  static const std::vector<Rule> rules = {
      {"a login of version 209 without push, language, patch or market",
       [](const PellowBase::PacketBase& q) -> std::optional<bool> {
         // A pointer cast gives null for another packet class instead of throwing, and that null
         // becomes "not my packet".
         auto* r = dynamic_cast<const CG::CGLoginReqPacket*>(&q);
         if (!r) return std::nullopt;
         return r->DevelopmentVersion == 209 && !r->IsPushOn && static_cast<int>(r->Language) == 0 &&
                r->PatchVersion == 0 && r->ServiceMarketType == 0;
       }},
      {"a reconnection of version 0", [](const PellowBase::PacketBase& q) -> std::optional<bool> {
         auto* r = dynamic_cast<const CG::CGReconnectPacket*>(&q);
         if (!r) return std::nullopt;
         return r->DevelopmentVersion == 0;
       }},
      {"a stage end without a combat power", [](const PellowBase::PacketBase& q) -> std::optional<bool> {
         auto* r = dynamic_cast<const CG::CGEndStageReqPacket*>(&q);
         if (!r) return std::nullopt;
         return r->TotalCombatPower == 0;
       }},
      {"a total-war start of combat power 1000", [](const PellowBase::PacketBase& q) -> std::optional<bool> {
         auto* r = dynamic_cast<const CG::CGStartTotalWarReqPacket*>(&q);
         if (!r) return std::nullopt;
         return r->TotalCombatPower == 1000;
       }},
      {"a score reward claim of reward 0", [](const PellowBase::PacketBase& q) -> std::optional<bool> {
         auto* r = dynamic_cast<const CG::CGReceiveTotalWarScoreRewardReqPacket*>(&q);
         if (!r) return std::nullopt;
         return r->RewardId == 0;
       }},
      {"a ranking page of this season", [](const PellowBase::PacketBase& q) -> std::optional<bool> {
         auto* r = dynamic_cast<const CG::CGRankListReqPacket*>(&q);
         if (!r) return std::nullopt;
         return !r->BeforeSeason;
       }},
      {"a pass quest receive-all naming quests", [](const PellowBase::PacketBase& q) -> std::optional<bool> {
         auto* r = dynamic_cast<const CG::CGManyCompletePassEventQuestReqPacket*>(&q);
         if (!r) return std::nullopt;
         return !r->QuestTableIds.empty();
       }},
      {"a pass level reward on exactly one track", [](const PellowBase::PacketBase& q) -> std::optional<bool> {
         auto* r = dynamic_cast<const CG::CGReceivePassEventRewardReqPacket*>(&q);
         if (!r) return std::nullopt;
         // True only when the two flags differ: claiming both tracks at once breaks the rule, and
         // so does claiming neither.
         return r->FreeReceiveReward != r->CashReceiveReward;
       }},
      {"a mount registered one at a time", [](const PellowBase::PacketBase& q) -> std::optional<bool> {
         auto* r = dynamic_cast<const CG::CGRegisterMountReqPacket*>(&q);
         if (!r) return std::nullopt;
         return r->RegisterCount == 1;
       }},
      {"a piece registered one at a time", [](const PellowBase::PacketBase& q) -> std::optional<bool> {
         auto* r = dynamic_cast<const CG::CGRegisterEquipmentReqPacket*>(&q);
         if (!r) return std::nullopt;
         return r->RegisterCount == 1;
       }},
  };
  // The first broken rule is reported. Both tests on `holds` are needed: an empty optional means
  // the rule does not apply and must not count as broken.
  for (const Rule& r : rules)
    if (std::optional<bool> holds = r.holds(p); holds && !*holds) return r.what;
  return {};
}

// Needs a booted run, since the window manager is used at once. `failures` is appended to, not
// cleared, so lines from an earlier script in the same test stay in it.
inline VantrelPuzzle::DevTools::LobbyScript::Status RunScript(VantrelPuzzle::Battle::Testing::BattleRun& run,
                                                              const char* source, std::vector<std::string>& failures,
                                                              const PacketHook& onPacket = nullptr) {
  using VantrelPuzzle::Battle::Testing::BattleRun;
  using VantrelPuzzle::DevTools::LobbyScript;
  LobbyScript script;
  std::vector<LobbyScript::Command> commands;
  std::string error;
  // A bad script returns before any hook is set, so nothing has to be undone here.
  if (!LobbyScript::Parse(source, commands, error)) {
    failures.push_back("parse: " + error);
    return LobbyScript::Status::Failed;
  }
  script.Add(std::move(commands));
  script.err = [&failures](const std::string& line) { failures.push_back(line); };
  // Kept apart from the script's own status, because a script can reach its last line although a
  // forbidden request was sent on the way.
  bool wrongRequest = false;
  // The lambda captures locals by reference, so the slot must be emptied before this function
  // returns.
  VantrelPuzzle::Network::BaseSession::OnPacket = [&script, &onPacket, &failures, &wrongRequest](
                                                      const char*, bool outgoing, const PellowBase::PacketBase& p) {
    if (outgoing && NeverBuilt(p.PacketId)) {
      failures.push_back("sent " + VantrelPuzzle::Network::PacketName(p) + ", a request the client never builds");
      wrongRequest = true;
    }
    if (outgoing) {
      if (std::string broken = FixedMembersBroken(p); !broken.empty()) {
        failures.push_back("sent " + VantrelPuzzle::Network::PacketName(p) + ", not " + broken);
        wrongRequest = true;
      }
    }
    // Packets of both directions reach the script, after the checks, under the prefix "packet ";
    // windows and gacha steps have prefixes of their own.
    script.Heard("packet " + VantrelPuzzle::Network::PacketName(p));
    if (onPacket) onPacket(p);
  };
  VantrelPuzzle::Shop::GachaCutsceneManager::OnPresent() = [&script](const std::string& line) {
    script.Heard("gacha: " + line);
  };
  Engine::Ref<Drovane::UIManager> windows(Drovane::UIManager::Instance());
  // The tokens are kept because listeners add up on the shared manager: one left behind would call
  // into a dead `script` at the next window.
  const int token = windows->OnUIOpen.AddListener(
      [&script](Drovane::BaseUI* ui) { script.Heard("window open " + ui->ClassName()); });
  const int closeToken = windows->OnUIClose.AddListener(
      [&script](Drovane::BaseUI* ui) { script.Heard("window close " + ui->ClassName()); });
  // Empty until the first step, which therefore measures 0 seconds and falls back to one frame.
  std::optional<std::chrono::steady_clock::time_point> last;
  // The budget of 64 * 600 is 38,400 frames, ten minutes at 64 frames a second. The result of the
  // wait is not used; the script's status tells how far it came.
  run.StepUntil(
      [&] {
        const auto now = std::chrono::steady_clock::now();
        const double seconds = last ? std::chrono::duration<double>(now - *last).count() : 0.0;
        last = now;
        // The script's time advances by the larger of real time and one frame: a slow step counts
        // in full, and a step faster than real time still counts as a frame.
        return script.Step(std::max<double>(seconds, BattleRun::kFrame)) != LobbyScript::Status::Running;
      },
      64 * 600);
  // The manager is looked up again, and the removal is skipped if it is gone after the run.
  if (Drovane::UIManager* manager = windows.Get()) {
    manager->OnUIOpen.RemoveListener(token);
    manager->OnUIClose.RemoveListener(closeToken);
  }
  VantrelPuzzle::Network::BaseSession::OnPacket = nullptr;
  VantrelPuzzle::Shop::GachaCutsceneManager::OnPresent() = nullptr;
  // A wrong request outranks the script's own result.
  return wrongRequest ? LobbyScript::Status::Failed : script.status();
}

}  // namespace testing_scripts
