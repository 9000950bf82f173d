#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn {

// Filled while the families below are made, before main.
static std::vector<const TableSpec*>& Registry() {
  static std::vector<const TableSpec*> tables;
  return tables;
}
const std::vector<const TableSpec*>& StoredTables() { return Registry(); }
void RegisterStoredTable(const TableSpec* spec) { Registry().push_back(spec); }

namespace Stored {

const RowFamily<Building> kBuildings{"ranch_building",
                                     {{"level", &Building::level},
                                      {"created", &Building::created},
                                      {"last_updated", &Building::lastUpdated},
                                      {"end_time", &Building::end},
                                      {"origin_end", &Building::originEnd}}};
const RowFamily<Flag> kBuildingsSeeded{"ranch_building_seeded", {}};
const RowFamily<Produce> kProduce{"ranch_produce", {{"start", &Produce::start}}};
const RowFamily<AdHarvests> kAdHarvests{"ranch_ad_harvest", {{"day", &AdHarvests::day}, {"count", &AdHarvests::count}}};
const RowFamily<Deposit> kDeposits{"ranch_bank",
                                   {{"amount", &Deposit::amount},
                                    {"return_amount", &Deposit::returnAmount},
                                    {"rate", &Deposit::rate},
                                    {"created", &Deposit::created},
                                    {"end_time", &Deposit::end}}};
const RowFamily<Craft> kCrafts{"ranch_craft",
                               {{"recipe", &Craft::recipe},
                                {"start", &Craft::start},
                                {"end_time", &Craft::end},
                                {"complete", &Craft::complete},
                                {"origin_end", &Craft::originEnd}}};
const RowFamily<Baby> kBabies{"ranch_baby",
                              {{"table_id", &Baby::tableId},
                               {"gauge", &Baby::gauge},
                               {"free_tries", &Baby::freeTries},
                               {"end_time", &Baby::end}}};
const RowFamily<Flag> kBabySeeded{"ranch_baby_seeded", {}};
const RowFamily<Mission> kMissions{"ranch_mission",
                                   {{"mission", &Mission::mission},
                                    {"complete", &Mission::complete},
                                    {"received", &Mission::received},
                                    {"start", &Mission::start},
                                    {"end_time", &Mission::end},
                                    {"characters", &Mission::characters}}};
const RowFamily<StationDay> kStationDay{
    "ranch_station", {{"complete_count", &StationDay::completeCount}, {"reset_time", &StationDay::resetTime}}};
const RowFamily<Residents> kResidents{"ranch_assign", {{"mounts", &Residents::mounts}, {"starts", &Residents::starts}}};
const RowFamily<Pub> kPub{"ranch_pub", {{"next_reward", &Pub::nextRewardTime}}};
const RowFamily<Fountain> kFountains{"ranch_fountain",
                                     {{"count", &Fountain::count},
                                      {"max", &Fountain::max},
                                      {"created", &Fountain::created},
                                      {"end_time", &Fountain::end}}};
const RowFamily<Showing> kShowing{"ranch_expose", {{"characters", &Showing::characters}}};

}  // namespace Stored
}  // namespace VantrelPuzzle::StandIn
