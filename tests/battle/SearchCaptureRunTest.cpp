// Whole search battles in one process against the stand-in servers: the fight
// on auto play, then the capture road to its window and back to the map's
// search page, asserting what was asked of the server and what it stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "PellowCore.h"
#include "PellowGameRequestsB.h"
#include "battle/BattleManager.h"
#include "battle/UserTeam.h"
#include "battle/modes/BattleInfo.h"
#include "battle/modes/BattleMode_MountCapture.h"
#include "battle/modes/BattleStartRequests.h"
#include "battle/testing/BattleRun.h"
#include "battle/ui/CageSelect.h"
#include "devtools/LobbyScript.h"
#include "data/ItemTable.h"
#include "data/MonsterTable.h"
#include "engine/core/Log.h"
#include "framework/ui/UIInputLockManager.h"
#include "network/BaseSession.h"
#include "network/NetworkController.h"
#include "network/PacketDump.h"
#include "network/state/ServerDataContainer.h"
#include "server/StandInServer.h"
#include "server/StoredRows.h"

using PellowShare::Packet::CGPacketId;
using VantrelPuzzle::Battle::BattleManager;
using VantrelPuzzle::Battle::BattleState;
using VantrelPuzzle::Battle::Testing::BattleRun;
using VantrelPuzzle::DevTools::SearchAutoRun;
namespace Stored = VantrelPuzzle::StandIn::Stored;

namespace {

class SearchCaptureRunTest : public ::testing::Test {
 protected:
  // Only the presence of the variable counts, not its value.
  void SetUp() override { Engine::Log::SetQuiet(std::getenv("VANTREL_LOG") == nullptr); }
  void TearDown() override { Engine::Log::SetQuiet(false); }

  static size_t Sent(BattleRun& run, CGPacketId id) { return run.server().ReceivedCount(static_cast<int>(id)); }
  // Gives 0 when there is no mirror, so store lookups made with it need a booted run to find the
  // player's rows.
  static int64_t User() {
    auto* mirror = VantrelPuzzle::Network::ServerDataContainer::TryInstance();
    return mirror ? mirror->UserId : 0;
  }
  // The clear flag the server keeps for map 1's point 1 (-1: no such point).
  static int64_t StoredClear(BattleRun& run) {
    // Rows are keyed by user and map, so this is the row of map 1.
    auto row = run.server().Store().Get(Stored::kSearches, User(), 1);
    if (!row) return -1;
    // `spots` and `clear` are parallel lists, matched by position, and `clear` may be shorter.
    // With spots {3, 1} and clear {1}, point 1 sits at position 1, past the end of `clear`, and
    // reads as 0.
    for (size_t i = 0; i < row->spots.size(); ++i)
      if (row->spots[i] == 1) return i < row->clear.size() ? row->clear[i] : 0;
    return -1;
  }
  // 255 stands for a missing mirror or point, apart from the values 1 and 2 that the tests expect.
  static uint8_t MirrorClear() {
    auto* mirror = VantrelPuzzle::Network::ServerDataContainer::TryInstance();
    const auto* spot = mirror ? mirror->GetSearchPointData(1, 1) : nullptr;
    return spot ? spot->Clear : 255;
  }
};

// The success road. The capture alone settles the search on both sides, which is why the count of
// end requests must stay 0 while the clear flag still becomes 1.
TEST_F(SearchCaptureRunTest, AForcedSuccessCapturesWithoutAnEndRequest) {
  BattleRun::Options options;
  // Takes chance out of the attempt; the next test sets false to make every attempt fail.
  options.forceCapture = true;
  BattleRun run(options);
  ASSERT_TRUE(run.BootToLobby()) << run.failure;
  std::string result, report;
  ASSERT_TRUE(run.PlaySearch({}, &result, &report)) << run.failure << "\n" << run.log.Text();
  EXPECT_EQ(result, "captured");
  // The reward 2000002 is mount 2 plus 2,000,000, the mapping that MountRewardItemId is tested for
  // below, and it agrees with the `MountTableId` of 2 in the taming slot.
  EXPECT_EQ(report, "window CaptureSuccess, rewards 2000002, destination the search page");
  EXPECT_EQ(Sent(run, CGPacketId::CG_StartCaptureReqPacketId), 1u);
  EXPECT_EQ(Sent(run, CGPacketId::CG_TryCaptureReqPacketId), 1u);
  EXPECT_EQ(Sent(run, CGPacketId::CG_EndSearchReqPacketId), 0u);
  EXPECT_TRUE(run.log.Has("CageItemTableId: 17002"));
  EXPECT_LT(run.log.FrameOf("sound 700"), run.log.FrameOf("window CaptureSuccess"));
  // The horse's success timeline, then its celebration in the capture scene, then the window.
  const int64_t timeline = run.log.FrameOf("capture timeline Capture_Horse_Success");
  const int64_t celebration = run.log.FrameOf("capture celebration Timeline_Horse plays");
  // Both lines must have been logged before their distance means anything.
  ASSERT_GE(timeline, 0) << run.log.Text();
  ASSERT_GE(celebration, 0) << run.log.Text();
  // Four seconds at 64 frames a second are 256 frames; two frames of slack leave a minimum of 254.
  EXPECT_GE(celebration - timeline, 4 * 64 - 2) << "the 4 s success timeline plays first";
  EXPECT_LT(celebration, run.log.FrameOf("window CaptureSuccess"));
  EXPECT_TRUE(run.log.Has("dialogue 열림_탐색_결과_승리_팝업"));
  // Flag 1 marks a captured mount; the roads that end in an escape or a defeat expect 2. The
  // server's row and the client's mirror are checked separately because either could be stale.
  EXPECT_EQ(StoredClear(run), 1);
  EXPECT_EQ(MirrorClear(), 1);
  auto* mirror = VantrelPuzzle::Network::ServerDataContainer::TryInstance();
  ASSERT_NE(mirror, nullptr);
  // An assert rather than an expect, since the next line indexes the list.
  ASSERT_EQ(mirror->MountReadySlotDatas.size(), 1u);  // told by 5011
  EXPECT_EQ(mirror->MountReadySlotDatas[0].MountTableId, 2);
  // One cage was spent: the release test, which uses none, finds 3 of the same item.
  EXPECT_EQ(mirror->GetItemCount(17002), 2);
  // The capture counts on the mission of the map's search level 1 (told by 4823).
  const auto mission = run.server().Store().Get(Stored::kCaptureMissions, User(), 101);
  ASSERT_TRUE(mission.has_value());
  // `mounts` and `counts` belong together by position: mount 2 was captured once.
  EXPECT_EQ(mission->mounts, std::vector<int64_t>{2});
  EXPECT_EQ(mission->counts, std::vector<int64_t>{1});
}

// The opposite road to the forced success: here the client has to close the search itself, with
// exactly one end request, and both sides keep the flag 2.
TEST_F(SearchCaptureRunTest, ForcedFailuresRetryUpToTheCountThenTheMountEscapes) {
  BattleRun::Options options;
  options.forceCapture = false;
  BattleRun run(options);
  ASSERT_TRUE(run.BootToLobby()) << run.failure;
  std::string result, report;
  ASSERT_TRUE(run.PlaySearch({}, &result, &report)) << run.failure;
  EXPECT_EQ(result, "escaped");
  EXPECT_EQ(report, "window CaptureRelease CaptureResult_Fail, rewards none, destination the search page");
  EXPECT_TRUE(run.log.Has("capture timeline Capture_Horse_Failure")) << "each failed attempt plays its timeline";
  // The celebration belongs to a success only, so even a partial match in the log would be wrong
  // here.
  EXPECT_FALSE(run.log.Has("capture celebration"));
  // RetryCaptureCount 3: four attempts, three retries.
  EXPECT_EQ(Sent(run, CGPacketId::CG_TryCaptureReqPacketId), 4u);
  EXPECT_EQ(Sent(run, CGPacketId::CG_RetryCaptureReqPacketId), 3u);
  EXPECT_EQ(Sent(run, CGPacketId::CG_EndSearchReqPacketId), 1u);
  // The run-away lasts 6 s before the end of the search.
  const int64_t lastTry = run.log.FrameOf("CageItemTableId: 17003");
  // The log line must exist before its frame is used as the start of the wait below.
  ASSERT_GE(lastTry, 0);
  // Six seconds at 64 frames a second are 384 frames, less two of slack: at least 382 must pass
  // between the attempt and the end request.
  EXPECT_GE(run.log.FrameOf("send CGEndSearchReqPacket") - lastTry, 6 * 64 - 2);
  EXPECT_EQ(StoredClear(run), 2);
  EXPECT_EQ(MirrorClear(), 2);
  // A stored progress row is what a resumed battle starts from, under this same key, so a finished
  // search must leave none behind.
  EXPECT_FALSE(run.server().Store().Has(Stored::kSearchProgress, User(), 0));
}

// A release travels as a capture attempt with cage 0, not as a request of its own, and it is
// followed by the end of the search.
TEST_F(SearchCaptureRunTest, TheReleaseSendsCageZeroAndEndsTheSearch) {
  BattleRun run;
  ASSERT_TRUE(run.BootToLobby()) << run.failure;
  SearchAutoRun::Options road;
  road.release = true;
  std::string result, report;
  ASSERT_TRUE(run.PlaySearch(road, &result, &report)) << run.failure;
  EXPECT_EQ(result, "released");
  // The comma is part of the text searched for, so that 0 has to be the whole id.
  EXPECT_TRUE(run.log.Has("CageItemTableId: 0,"));
  EXPECT_EQ(Sent(run, CGPacketId::CG_EndSearchReqPacketId), 1u);
  // Compared by log line, not by frame: both entries may fall in the same frame, where frame
  // numbers could not show their order.
  EXPECT_LT(run.log.LineOf("send CGEndSearchReqPacket"), run.log.LineOf("window CaptureRelease"));
  auto* mirror = VantrelPuzzle::Network::ServerDataContainer::TryInstance();
  ASSERT_NE(mirror, nullptr);
  EXPECT_EQ(mirror->GetItemCount(17002), 3);  // no cage used
}

// The road is started with default options and never asks for a release, so the result "released"
// shows that the choice came back after the refusal and could be used again.
TEST_F(SearchCaptureRunTest, FullTamingSlotsToastAndGiveTheChoiceBackSoTheReleasePasses) {
  BattleRun run;
  ASSERT_TRUE(run.BootToLobby()) << run.failure;
  auto* mirror = VantrelPuzzle::Network::ServerDataContainer::TryInstance();
  ASSERT_NE(mirror, nullptr);
  // The sample gym has three waiting slots; all are taken.
  for (int i = 1; i <= 3; ++i) {
    // Server and mirror get the same three mounts. The rows are written straight into the store
    // after the boot, so the client's copy is filled by hand to match.
    run.server().Store().Put(Stored::kReadyMounts, User(), i, {.mount = 5, .created = 0});
    PellowBase::BuildingMountReadySlotData slot;
    slot.MountId = i;
    slot.MountTableId = 5;
    mirror->MountReadySlotDatas.push_back(slot);
  }
  std::string result, report;
  ASSERT_TRUE(run.PlaySearch({}, &result, &report)) << run.failure;
  EXPECT_EQ(result, "released");
  EXPECT_TRUE(run.log.Has("window UIToastMessage"));
  EXPECT_FALSE(run.log.Has("CageItemTableId: 17002"));  // refused before any request
  // The only attempt sent is the release itself, as the refused cage 17002 never reached the
  // server.
  EXPECT_EQ(Sent(run, CGPacketId::CG_TryCaptureReqPacketId), 1u);
  EXPECT_EQ(Sent(run, CGPacketId::CG_EndSearchReqPacketId), 1u);
}

// Three fights come from two revivals: the first one and one after each. The third fall is the one
// given up, so it sends an end request and no third retry.
TEST_F(SearchCaptureRunTest, TwoRevivalsThenGivingUpEndsWithTheEnemysPoseAndTheDefeatWindow) {
  BattleRun run;
  ASSERT_TRUE(run.BootToLobby()) << run.failure;
  SearchAutoRun::Options road;
  road.revives = 2;
  std::string result, report;
  // The rider falls whenever it fights; each fight's starting HP is kept.
  std::vector<std::pair<float, float>> fights;  // (HP, MaxHP)
  // Passed to PlaySearch to be run while the battle plays. It relies on the death taking the
  // battle out of its playing step at once; a second pass within one fight would add an entry and
  // break the count of 3.
  auto fall = [&fights] {
    BattleManager* battle = BattleManager::Instance();
    if (!battle || battle->State != BattleState::Playing || !battle->userTeam) return;
    // The cast also yields null when no mode is set, so one test covers both cases.
    auto* mode = dynamic_cast<VantrelPuzzle::Battle::BattleMode_MountCapture*>(battle->CurrentMode.Get());
    if (!mode || mode->Step != VantrelPuzzle::Battle::BattleStep::Play) return;
    // Recorded before the HP is set to 0, so each entry holds what the fight started with.
    fights.emplace_back(battle->userTeam->HP(), battle->userTeam->MaxHP());
    battle->userTeam->SetHP(0.0f);
    // The fall is reported by hand after the HP is set; the order lets the handler see a rider at
    // 0.
    battle->OnCharacterDeath(battle->userTeam.get());
  };
  ASSERT_TRUE(run.PlaySearch(road, &result, &report, fall)) << run.failure << "\n" << run.log.Text();
  EXPECT_EQ(result, "lost");
  // Stops the test on a wrong count; the loop below starts at 1 because the first fight does not
  // follow a revival.
  ASSERT_EQ(fights.size(), 3u);
  // RevivalHPRate 50: a revival restores half the maximum.
  for (size_t i = 1; i < fights.size(); ++i) EXPECT_FLOAT_EQ(fights[i].first, fights[i].second * 0.5f) << i;
  EXPECT_EQ(Sent(run, CGPacketId::CG_RetrySearchReqPacketId), 2u);
  EXPECT_EQ(Sent(run, CGPacketId::CG_EndSearchReqPacketId), 1u);
  // The capture begins only after a won fight.
  EXPECT_EQ(Sent(run, CGPacketId::CG_StartCaptureReqPacketId), 0u);
  EXPECT_TRUE(run.log.Has("PlayWinnerPose enemy"));
  EXPECT_LT(run.log.FrameOf("BattleLoseCutsceneEnd"), run.log.FrameOf("window CaptureFail"));
  EXPECT_EQ(StoredClear(run), 2);
}

// Here the script's own verbs drive the battle rather than PlaySearch, so the test starts the
// search itself, steps the script in its own loop and feeds it the packets.
TEST_F(SearchCaptureRunTest, TheScriptsReviveVerbsShowTheOfferReviveAtHalfHPAndGiveUp) {
  using VantrelPuzzle::DevTools::LobbyScript;
  BattleRun run;
  ASSERT_TRUE(run.BootToLobby()) << run.failure;
  auto* controller = VantrelPuzzle::Network::NetworkController::Instance();
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(controller->GetGameSession(), nullptr);
  bool started = false;
  // The answer comes through the callback, which writes to a local, so `started` is checked only
  // after the steps below.
  VantrelPuzzle::Battle::BattleStartRequests::StartBattleSearchMode(*controller->GetGameSession(), 1, 1, 1, false,
                                                                    [&started](bool ok) { started = ok; });
  LobbyScript script;
  std::vector<std::string> out, failures;
  script.out = [&out](const std::string& line) { out.push_back(line); };
  script.err = [&failures](const std::string& line) { failures.push_back(line); };
  std::vector<LobbyScript::Command> commands;
  std::string error;
  // The texts trace the price of reviving: the first offer shows 3/3 with 3 potions at cost 1;
  // after paying, 3 - 1 leaves 2 potions, 2/3 revivals and a cost of 2.
  ASSERT_TRUE(LobbyScript::Parse("revive-offer\nexpect 남은 부활 3/3, potions 3, cost 1\nrevive\n"
                                 "expect CGRetrySearchReqPacket\nwait \"GCRetrySearchAnsPacket\"\nwait-fight\n"
                                 "revive-offer\nexpect 남은 부활 2/3, potions 2, cost 2\n"
                                 "give-up\nsearch-battle\n",
                                 commands, error))
      << error;
  script.Add(std::move(commands));
  std::vector<bool> adverts;
  // Without this feed the script's packet lines would wait for something it never hears. The hook
  // also notes, for each revival request, whether it was paid by an advert.
  VantrelPuzzle::Network::BaseSession::OnPacket = [&script, &adverts](const char*, bool,
                                                                     const PellowBase::PacketBase& p) {
    script.Heard("packet " + VantrelPuzzle::Network::PacketName(p));
    if (auto* revive = dynamic_cast<const PellowShare::Packet::CGPacket::CGRetrySearchReqPacket*>(&p))
      adverts.push_back(revive->IsAd);
  };
  // The sample enemy needs minutes to bring the rider down: each fight here starts near its end.
  ASSERT_TRUE(run.StepUntil(
      [&] {
        const bool done = script.Step(BattleRun::kFrame) != LobbyScript::Status::Running;
        BattleManager* battle = BattleManager::Instance();
        auto* mode = battle ? dynamic_cast<VantrelPuzzle::Battle::BattleMode_MountCapture*>(battle->CurrentMode.Get())
                            : nullptr;
        // Caps the HP at 30 in every playing frame, so it acts again after the revival. The script
        // steps before the cap in each pass, which lets its fight line still show the revived 633.
        if (mode && battle->State == BattleState::Playing && mode->Step == VantrelPuzzle::Battle::BattleStep::Play &&
            battle->userTeam->HP() > 30.0f)
          battle->userTeam->SetHP(30.0f);
        return done;
      },
      64 * 300));
  // The hook refers to `script` and `adverts`, so it is removed before they go out of scope.
  VantrelPuzzle::Network::BaseSession::OnPacket = nullptr;
  EXPECT_TRUE(started);
  std::string printed;
  for (const std::string& line : out) printed += line + "\n";
  EXPECT_EQ(script.status(), LobbyScript::Status::Done) << (failures.empty() ? "" : failures[0]) << "\n" << printed;
  // Matches whole printed lines, not parts, so any change of wording or numbers in the console
  // output fails here.
  const auto has = [&out](const std::string& line) { return std::find(out.begin(), out.end(), line) != out.end(); };
  EXPECT_TRUE(has("battle: revive offer: 남은 부활 3/3, potions 3, cost 1, 부활 물약을 사용해 부활합니다., advert offered"));
  // RevivalHPRate 50: back at half the rider's maximum, the enemy untouched.
  EXPECT_TRUE(has("battle: fight: rider HP 633/1265, enemy HP 6000/6000")) << printed;
  EXPECT_TRUE(has("battle: revive offer: 남은 부활 2/3, potions 2, cost 2, 부활 물약을 사용해 부활합니다., advert offered"));
  EXPECT_TRUE(has("battle: search lost after 0 picks; back on the search page"));
  EXPECT_EQ(adverts, std::vector<bool>{false}) << "one revival, paid with a potion";
  EXPECT_EQ(Sent(run, CGPacketId::CG_EndSearchReqPacketId), 1u);
  auto* mirror = VantrelPuzzle::Network::ServerDataContainer::TryInstance();
  ASSERT_NE(mirror, nullptr);
  // Only the first revival was paid: 3 - 1 = 2. Giving up at the second offer costs nothing.
  EXPECT_EQ(mirror->GetItemCount(9001), 2);
}

// A server error must not end the battle or leave the input locked: the player gets the choice
// again, and the road then goes out by the release.
TEST_F(SearchCaptureRunTest, ARefusedAttemptReleasesItsLockAndGivesTheChoiceBack) {
  BattleRun run;
  ASSERT_TRUE(run.BootToLobby()) << run.failure;
  // The stand-in's one-shot error for the next attempt.
  run.server().Store().Put(Stored::kScriptedErrors, User(), static_cast<int>(CGPacketId::CG_TryCaptureReqPacketId),
                           {.code = 317});
  run.PressBoxes(true);
  std::string result, report;
  ASSERT_TRUE(run.PlaySearch({}, &result, &report)) << run.failure;
  EXPECT_EQ(result, "released");
  EXPECT_EQ(Sent(run, CGPacketId::CG_TryCaptureReqPacketId), 2u);  // the refused cage, then the release
  // A lock still held under this key would keep the input blocked after the refused attempt.
  EXPECT_FALSE(Drovane::UIInputLockManager::IsLock(VantrelPuzzle::Battle::BattleMode_MountCapture::TryCaptureLock));
}

// A resumed battle still plays its fight, but skips the intro and the request that starts a
// capture, and goes on to the next attempt.
TEST_F(SearchCaptureRunTest, AResumedBattleCutOffAfterAnAttemptGoesStraightToTheCapture) {
  BattleRun::Options options;
  options.forceCapture = true;
  BattleRun run(options);
  ASSERT_TRUE(run.BootToLobby()) << run.failure;
  // The battle was cut off after its first failed attempt.
  run.server().Store().Put(
      Stored::kSearchProgress, User(), 0,
      {.map = 1, .index = 1, .hero = 1, .state = 6, .retry = 0, .capture = 1, .enter = 0, .continued = 0});
  // The client's half of the same cut-off battle. The server row was written after the boot, so
  // the mirror is given its progress by hand, before the road starts.
  PellowBase::SearchProgress progress;
  progress.SearchMapId = 1;
  progress.Index = 1;
  progress.HeroId = 1;
  progress.State = PellowBase::SearchBattleState::TryCapture;
  progress.CaptureRetryCount = 1;
  progress.RetryCount = 1;  // revived once before: the fight resumes at half HP
  VantrelPuzzle::Network::ServerDataContainer::Instance()->SearchProgress = progress;
  SearchAutoRun::Options road;
  // Makes the road resume the stored progress instead of starting a new search.
  road.continueBattle = true;
  std::string result, report;
  // A negative start HP means "not seen yet"; the lambda below uses it to record the first playing
  // frame only.
  float startHP = -1.0f, maxHP = 0.0f;
  auto firstFight = [&] {
    BattleManager* battle = BattleManager::Instance();
    if (startHP >= 0.0f || !battle || battle->State != BattleState::Playing || !battle->userTeam) return;
    startHP = battle->userTeam->HP();
    maxHP = battle->userTeam->MaxHP();
  };
  ASSERT_TRUE(run.PlaySearch(road, &result, &report, firstFight)) << run.failure << "\n" << run.log.Text();
  EXPECT_FLOAT_EQ(startHP, maxHP * 0.5f);
  EXPECT_EQ(result, "captured");
  EXPECT_TRUE(run.log.Has("Continue: true"));
  EXPECT_FALSE(run.log.Has("CharacterAppearance"));  // no intro
  // No start request, because the capture had already begun before the cut; only the new attempt
  // is sent.
  EXPECT_EQ(Sent(run, CGPacketId::CG_StartCaptureReqPacketId), 0u);
  EXPECT_EQ(Sent(run, CGPacketId::CG_TryCaptureReqPacketId), 1u);
  // The finished capture clears the mirror's progress, so the lobby has nothing left to resume.
  EXPECT_FALSE(VantrelPuzzle::Network::ServerDataContainer::Instance()->SearchProgress.has_value());
}

// The item id is the mount id plus 2,000,000, for ids from 1 to 999999; others give an empty
// optional instead of a wrong item.
TEST(MountCaptureMode, OnlyMountIdsOneToNineHundredNinetyNineThousandBecomeTheRewardItem) {
  using VantrelPuzzle::Battle::BattleMode_MountCapture;
  EXPECT_EQ(BattleMode_MountCapture::MountRewardItemId(17), 2000017);
  EXPECT_EQ(BattleMode_MountCapture::MountRewardItemId(999999), 2999999);
  // Just outside both ends, and far outside: 1000000 would give 3000000, past the range, and
  // 2147483647 plus the offset would no longer fit in 32 bits.
  for (int64_t bad : {int64_t{0}, int64_t{-3}, int64_t{1000000}, int64_t{2147483647}})
    EXPECT_FALSE(BattleMode_MountCapture::MountRewardItemId(bad).has_value()) << bad;
}

// Both values count in ten-thousandths, so 10000 means a factor of 1. The product is capped before
// it is shown as a percentage.
TEST(CageSelect, TheCaptureChanceIsTheProductOfBothRatesCappedAtOne) {
  using VantrelPuzzle::InGameUI::CageSelect;
  struct Case {
    int32_t capturePoint, value;
    const char* shown;
  };
  // In turn: 0.3 * 2.0 = 0.6; 0.8 * 1.5 = 1.2, capped at 1; 1.0 * 0 = 0; and 0.01 * 1.2345 =
  // 0.012345, shown with two decimals as 1.23%.
  const Case cases[] = {{3000, 20000, "60.00%"}, {8000, 15000, "100.00%"}, {10000, 0, "0.00%"}, {100, 12345, "1.23%"}};
  for (const Case& c : cases) {
    VantrelPuzzle::Data::MonsterData monster;
    monster.CapturePoint = c.capturePoint;
    VantrelPuzzle::Data::ItemTableData cage;
    cage.Value = c.value;
    EXPECT_EQ(CageSelect::FormatRate(CageSelect::CaptureRate(&monster, &cage)), c.shown) << c.capturePoint;
  }
  // Null for both monster and cage is a valid call and gives a chance of 0.
  EXPECT_EQ(CageSelect::CaptureRate(nullptr, nullptr), 0.0f);  // the release
}

}  // namespace
