/*
 * Lets a test build the mini-games' reward data row by row in memory and listen to the sounds they
 * play. Rows gather in JSON arrays that last as long as the fixture; the Add methods append to
 * them and then load fresh tables from the whole arrays. SetUp has to run before them, since
 * tables is null until then.
 */
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "RanchFixture.h"
#include "data/BuildingTables.h"
#include "data/DataTable.h"
#include "data/ItemTable.h"
#include "ranch/building/ui/MiniGameSound.h"

// Ranch tests with the mini-games' tables: reward boxes made of packages, the
// roulette and trickery rows, and every sound event heard.
template <class Base>
class MiniGameBase : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    tables = Engine::GameObject::Create("DataTable")->AddComponent<VantrelPuzzle::Data::DataTable>();
    VantrelPuzzle::Ranch::Building::UI::MiniGameSound::observer = [this](int id) { sounds.push_back(id); };
  }
  void TearDown() override {
    // The observer does not belong to this fixture, yet its lambda captures this, so it must be
    // cleared before the fixture is gone; a later sound would otherwise call into a dead object.
    VantrelPuzzle::Ranch::Building::UI::MiniGameSound::observer = nullptr;
    Base::TearDown();
  }

  struct Package {
    int id;
    int itemId;
    int count;
  };
  // Box item `boxId` opening into the packages, in order.
  void AddBox(int boxId, const std::vector<Package>& packages) {
    // One number links the whole chain: for box 14001 the item's Value, the reward group and the
    // package id are all 14001. Adding the same box twice would append its rows twice. An empty
    // package list is fine and leaves a box that opens into nothing.
    const int group = boxId;
    items.push_back({{"Id", boxId}, {"Type", 14}, {"Value", group}});
    rewardInfos.push_back({{"Id", group}, {"RewardGroupID", group}, {"GetRewardType", 0}, {"RewardPackageID", group}});
    for (const Package& p : packages) AddPlainItem(p.itemId);
    for (const Package& p : packages)
      rewardPackages.push_back({{"Id", p.id},
                                {"RewardPackageID", group},
                                {"RewardItemID", p.itemId},
                                {"RewardItemCount", p.count},
                                {"RelativeGetRate", 1}});
    LoadItems();
  }
  void AddRoulette(int id, int groupIndex, int boxId, int boardType) {
    roulettes.push_back({{"Id", id},
                         {"DailyRouletteRewardGroupIndex", groupIndex},
                         {"RewardItemID", boxId},
                         {"RouletteBoardType", boardType}});
    // A new table replaces the old one instead of changing it, so anyone still holding the earlier
    // pointer keeps the earlier rows.
    tables->buildingDailyRouletteTable = std::make_shared<VantrelPuzzle::Data::BuildingDailyRouletteTable>();
    tables->buildingDailyRouletteTable->Load(nlohmann::json{{"datas", roulettes}}, "BuildingDailyRouletteTable");
  }
  void AddTrickery(int id, int groupIndex, int boxId) {
    trickeries.push_back({{"Id", id}, {"TrickeryRewardGroupIndex", groupIndex}, {"RewardItemID", boxId}});
    tables->buildingTrickeryTable = std::make_shared<VantrelPuzzle::Data::BuildingTrickeryTable>();
    tables->buildingTrickeryTable->Load(nlohmann::json{{"datas", trickeries}}, "BuildingTrickeryTable");
  }

  // An id already in the list is left as it is, so packages may share an item.
  void AddPlainItem(int itemId) {
    for (const auto& row : items)
      if (row["Id"] == itemId) return;
    items.push_back({{"Id", itemId}, {"Type", 1}, {"Value", 0}});
    LoadItems();
  }

  VantrelPuzzle::Data::DataTable* tables = nullptr;
  std::vector<int> sounds;

 private:
  // The three tables are rebuilt together, as a box is followed through all of them.
  void LoadItems() {
    tables->itemTable = std::make_shared<VantrelPuzzle::Data::ItemTable>();
    tables->itemTable->Load(nlohmann::json{{"datas", items}}, "ItemTable");
    tables->rewardInfoTable = std::make_shared<VantrelPuzzle::Data::RewardInfoTable>();
    tables->rewardInfoTable->Load(nlohmann::json{{"data", rewardInfos}}, "RewardInfoTable");
    tables->rewardPackageInfoTable = std::make_shared<VantrelPuzzle::Data::RewardPackageInfoTable>();
    tables->rewardPackageInfoTable->Load(nlohmann::json{{"datas", rewardPackages}}, "RewardPackageInfoTable");
  }
  nlohmann::json items = nlohmann::json::array();
  nlohmann::json rewardInfos = nlohmann::json::array();
  nlohmann::json rewardPackages = nlohmann::json::array();
  nlohmann::json roulettes = nlohmann::json::array();
  nlohmann::json trickeries = nlohmann::json::array();
};

using MiniGameTest = MiniGameBase<RanchTest>;
