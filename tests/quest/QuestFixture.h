/*
 * Turns short C++ rows into the JSON tables the data layer reads, so a quest test spells out just
 * the fields it cares about. Load builds the quest table through QuestJson, adds default mount,
 * stage and map tables, passes the set to MakeRoot, imports the texts and finally takes the mirror
 * pointer. AddMount writes through that pointer, so Load has to run first.
 */
#pragma once
// Quest rows, a few named design rows and the texts they read, with a fresh
// state mirror per test.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "data/DataFixture.h"
#include "network/state/ServerDataContainer.h"

class QuestTest : public DataTest {
 public:
  using OT = PellowBase::QuestObjectType;
  using OC = PellowBase::QuestObjectCondition;
  using Mirror = VantrelPuzzle::Network::ServerDataContainer;

  // Tests fill this by position, so the field order is part of its contract. In {7, QuestClear,
  // QuestID, 1, 0, 0, 1, "Q/Args", 3} the values after the condition are v1 to v3, count, explain
  // and questType.
  struct Row {
    int id;
    OT type;
    OC cond;
    int v1 = 0, v2 = 0, v3 = 0;
    int64_t count = 1;
    std::string explain = "Q/Args1";  // one placeholder: fits every builder's arguments
    int questType = 2;
    int next = 0;
    int rewardId = 0;
    int64_t rewardCount = 0;
    int tab = 0;
    int order = 0;
  };

  // Name keys are built from the id: row 50 gets "Q/Name_50", which Load gives the text "Quest
  // Fifty".
  static nlohmann::json QuestJson(const Row& r) {
    return {{"Id", r.id},
            {"QuestType", r.questType},
            {"QuestObjectType", static_cast<int>(r.type)},
            {"QuestObjectCondition", static_cast<int>(r.cond)},
            {"Value1", r.v1},
            {"Value2", r.v2},
            {"Value3", r.v3},
            {"CompleteCount", r.count},
            {"QuestMissionName", "Q/Name_" + std::to_string(r.id)},
            {"QuestMissionExplain", r.explain},
            {"NextId", r.next},
            {"RewardId", r.rewardId},
            {"RewardCount", r.rewardCount},
            {"ChapterSubExplain", "Q/Sub_" + std::to_string(r.id)},
            {"AchievementTab", r.tab},
            {"ShowOrder", r.order},
            {"IsUse", 1}};
  }

  // Quest rows plus extra tables; mounts 1 (Fire Horse), 2 (Ice Horse), 3 (Fire Bull); stage 7; map 1.
  void Load(const std::vector<Row>& rows, Files extra = {}) {
    nlohmann::json q = nlohmann::json::array();
    for (auto& r : rows) q.push_back(QuestJson(r));
    Files files = std::move(extra);
    // Assignment replaces a QuestTable passed in extra, while the emplace calls below keep a
    // test's own mount, stage or map table and add the default just where none was given.
    files["QuestTable"] = Rows("datas", q);
    auto mount = [](int id, int element, int type) {
      return nlohmann::json{
          {"Id", id}, {"Name", "Mount/Name_" + std::to_string(id)}, {"ElementType", element}, {"MountType", type}};
    };
    files.emplace("MountTable", Rows("datas", nlohmann::json::array({mount(1, 1, 2), mount(2, 2, 2), mount(3, 1, 1)})));
    files.emplace("StageTable",
                  Rows("datas", nlohmann::json::array(
                                    {{{"Id", 7}, {"AreaId", 1}, {"ChapterId", 1}, {"StageName", "Stage/Name_7"}}})));
    files.emplace("SearchMapTable", Rows("datas", nlohmann::json::array({{{"Id", 1}, {"Name", "World/Map_1"}}})));
    MakeRoot(files);
    const std::pair<const char*, const char*> texts[] = {
        {"Q/Args", "{0}|{1}|{2}|{3}"},
        {"Q/Args3", "{0}|{1}|{2}"},
        {"Q/Args2", "{0}|{1}"},
        {"Q/Args1", "{0}"},
        {"Character/ElementType_Fire", "Fire"},
        {"Character/ElementType_Ice", "Ice"},
        {"Character/UI_Character_002", "Mount"},
        {"Character/MountType_Horse", "Horse"},
        {"SkillDesc/Element_Fire", "Flame"},
        {"Common/Rarity_Epic", "Epic"},
        {"Common/EquipmentSlotType_Body", "Body"},
        {"TotalWar/Difficult_Hard", "Hard"},
        {"World/UI_World_002", "Stage"},
        {"Quest/Week_Quest_Title", "Weekly"},
        {"Ranch/StationMissionType_Dispatch", "Dispatch"},
        {"Stage/Name_7", "Seven"},
        {"Mount/Name_2", "Frost"},
        {"World/Map_1", "Meadow"},
        {"Q/Name_50", "Quest Fifty"},
    };
    std::string csv = "Key,ko,en\n";
    // Both language columns get the same text, so expectations hold whichever of the two is
    // current. The quotes keep a comma inside a text from splitting the column.
    for (auto& [k, v] : texts) csv += std::string(k) + ",\"" + v + "\",\"" + v + "\"\n";
    VantrelPuzzle::Localization::ImportSheet(csv, "QuestTest.csv");
    mirror = Mirror::Instance();
  }

  void AddMount(int id, int grade = 1) {
    // Created on first use only; emplacing again would throw away mounts added earlier. Adding the
    // same id twice overwrites the first entry.
    if (!mirror->MountDataDictionary) mirror->MountDataDictionary.emplace();
    VantrelPuzzle::Network::ClientMountData m;
    m.TableId = id;
    m.Grade = grade;
    (*mirror->MountDataDictionary)[id] = m;
  }

  // Null until Load sets it.
  Mirror* mirror = nullptr;
};
