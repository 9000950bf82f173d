/*
 * Sets up the lobby scene with small in-memory stage tables and lets a test play the server by
 * adding clear records. SetUp creates the DataTable and fills it, and the Load helpers swap in
 * other rows. Clear and ClearUpTo write to the ServerDataContainer, from which the stage code
 * works out stars and open stages together with the tables. Changes therefore belong after SetUp
 * and before the page or popup under test is built.
 */
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PellowRecords.h"
#include "battle/modes/BattleInfo.h"
#include "data/DataTable.h"
#include "lobby/LobbyFixture.h"
#include "network/state/ServerDataContainer.h"

// The lobby's canvas and recording sound over small stage, stage-map and
// star-reward tables: stage s (1-13) needs stage s - 1 cleared; every third
// is a boss stage. Map 1 holds slots for stages 1-10, map 2 for 11-16 but
// only stages up to 13 exist unless a test adds them.
class StageTest : public LobbyTest {
 public:
  void SetUp() override {
    LobbyTest::SetUp();
    // BattleInfo is a singleton that outlives a test. A result left in it would make the next
    // stage list show a win that the test never recorded.
    VantrelPuzzle::Battle::BattleInfo::Instance().stageClearID = 0;
    VantrelPuzzle::Battle::BattleInfo::Instance().stageClearConditionResult = 0;
    tables = Engine::GameObject::Create("DataTable")->AddComponent<VantrelPuzzle::Data::DataTable>();
    LoadStages(13);
    LoadMaps(R"([{"Id": 1, "MapBg": "StageMap/Bg_1", "UnlockStageId": 0, "StageSlotCount": 10,
                  "Slot1_Pos": "0;0", "Slot2_Pos": "0;200", "Slot3_Pos": "100;300", "Slot4_Pos": "100;300",
                  "Slot5_Pos": "0;500", "Slot6_Pos": "0;600", "MiniSlotCountStr": "3;0;2;1;1"},
                 {"Id": 2, "MapBg": "StageMap/Bg_2", "UnlockStageId": 10, "StageSlotCount": 6,
                  "MiniSlotCountStr": "1;1;1;1;1"}])");
    tables->stageStarRewardTable = std::make_shared<VantrelPuzzle::Data::AreaRewardTable>();
    tables->stageStarRewardTable->Load(nlohmann::json{{"datas", nlohmann::json::array()}}, "AreaRewardTable");
    mirror = VantrelPuzzle::Network::ServerDataContainer::Instance();
    VantrelPuzzle::Localization::ImportSheet(
        "Key,ko,en\nStage/Stage_Chapter,Chapter {0},Chapter {0}\nStage/Stage_Perfect_Clear_Msg,Perfect,Perfect\n"
        "Stage/Slot_1,One,One\n",
        "StageTest.csv");
  }
  // Replaces the whole table, so row changes made earlier are lost. Chapters take six stages each:
  // (id - 1) / 6 + 1 puts stages 1-6 in chapter 1, 7-12 in chapter 2 and 13 in chapter 3.
  void LoadStages(int count) {
    nlohmann::json rows = nlohmann::json::array();
    for (int id = 1; id <= count; ++id) {
      nlohmann::json row = {{"Id", id},
                            {"AreaId", (id - 1) / 6 + 1},
                            {"ChapterId", (id - 1) / 6 + 1},
                            {"StageType", id % 3 == 0 ? 2 : 1},
                            {"StageSlotName", "Stage/Slot_" + std::to_string(id)},
                            {"StageMonsterId", 1}};
      if (id > 1) {
        // Condition type 2 asks for a cleared stage and the value names it. The braces make
        // one-element JSON arrays, not plain numbers.
        row["StageUnlockConditionType_Array"] = {2};
        row["StageUnlockConditionValue_Array"] = {id - 1};
      }
      rows.push_back(row);
    }
    tables->stage = std::make_shared<VantrelPuzzle::Data::StageTable>();
    tables->stage->Load(nlohmann::json{{"datas", rows}}, "StageTable");
  }
  // Takes the JSON array of rows alone and adds the "datas" wrapper itself.
  void LoadMaps(const std::string& rows) {
    tables->stageMap = std::make_shared<VantrelPuzzle::Data::StageMapTable>();
    tables->stageMap->Load(nlohmann::json{{"datas", nlohmann::json::parse(rows)}}, "StageMapTable");
  }
  void LoadStarRewards(const std::string& rows) {
    tables->stageStarRewardTable->Load(nlohmann::json{{"datas", nlohmann::json::parse(rows)}}, "AreaRewardTable");
  }
  // Cleared with the given stars (a record with a clear count of 1).
  void Clear(int stageId, std::vector<uint8_t> stars = {1, 0, 0}, int32_t count = 1) {
    // Appends without looking for an earlier record, so clearing a stage twice leaves two records
    // for it.
    PellowBase::StageData record;
    record.StageId = stageId;
    record.StageClearCount = count;
    record.StageClearValueList = std::move(stars);
    mirror->StageDataList.push_back(record);
  }
  void ClearUpTo(int last) {
    for (int id = 1; id <= last; ++id) Clear(id);
  }
  // Counts over all sounds recorded so far; to check a single action, compare the counts before
  // and after it.
  size_t SoundCount(int id) const {
    size_t n = 0;
    for (int s : SoundIds()) n += s == id;
    return n;
  }

  VantrelPuzzle::Data::DataTable* tables = nullptr;
  VantrelPuzzle::Network::ServerDataContainer* mirror = nullptr;
};
