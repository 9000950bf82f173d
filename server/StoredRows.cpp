#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn {

// Filled while the families below are made, before main.
static std::vector<const TableSpec*>& Registry() {
  // A static inside a function is built on the first call, so the list exists however early a
  // family registers. A plain global could be constructed after a family in another source file,
  // because C++ sets no order between source files, and entries would then go into an object not
  // yet alive.
  static std::vector<const TableSpec*> tables;
  return tables;
}
// Returns the live list, not a copy. Entries stand in registration order, which within this file
// follows the order of the definitions below, item first. Registering another table while a caller
// iterates can reallocate the vector and invalidate its iterators.
const std::vector<const TableSpec*>& StoredTables() { return Registry(); }
// Keeps the bare pointer without copying or owning the spec, so the spec must outlive every reader
// of the list; objects with static storage do. A spec registered twice is listed twice.
void RegisterStoredTable(const TableSpec* spec) { Registry().push_back(spec); }

namespace Stored {

// The compiler checks the field in each pair but not the string: renaming a field leaves the
// column as it is, while changing the string changes the stored name. A const at namespace scope
// has internal linkage unless an earlier declaration says extern, so a new family also needs that
// declaration in the header before other source files can use it.
const RowFamily<Amount> kItems{"item", {{"amount", &Amount::amount}}};
const RowFamily<Amount> kAssets{"asset", {{"amount", &Amount::amount}}};
// Shares Amount with the items and assets but has a table of its own. A field added to Amount has
// to be named in the column list of each of these families that should store it.
const RowFamily<Amount> kCaptureMisses{"capture_misses", {{"amount", &Amount::amount}}};
// The two numbers are stored apart, not as a sum, so code that changes a ticket count has to
// choose which one it changes; a sum could not be split again.
const RowFamily<Tickets> kTickets{"ticket", {{"base", &Tickets::base}, {"extra", &Tickets::extra}}};

// Both end and originEnd are stored, so moving one leaves the other readable. END is an SQL
// keyword; the column is end_time while the field is end, and the bank, craft and baby tables
// below pair them the same way.
const RowFamily<Building> kBuildings{"ranch_building",
                                     {{"level", &Building::level},
                                      {"created", &Building::created},
                                      {"last_updated", &Building::lastUpdated},
                                      {"end_time", &Building::end},
                                      {"origin_end", &Building::originEnd}}};
// With no columns, a row says something only by being there. Keeping this mark apart from the
// building rows lets a reader tell an account that has lost its rows from one that was never
// seeded, which an empty building table alone could not show.
const RowFamily<Flag> kBuildingsSeeded{"ranch_building_seeded", {}};
const RowFamily<Produce> kProduce{"ranch_produce", {{"start", &Produce::start}}};
// Day and count mean something only together: day 5 with count 2 says nothing about day 6, so a
// reader has to compare the day before relying on the count. The ticket_charge and search_refresh
// families reuse this struct.
const RowFamily<DayCount> kAdHarvests{"ranch_ad_harvest", {{"day", &DayCount::day}, {"count", &DayCount::count}}};
// The return amount is stored beside the rate instead of being left to derive, so a writer that
// changes one has to consider the other.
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
// Completion and receipt are separate columns, so a finished mission whose reward is still waiting
// differs from one already paid out.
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

// Unlike the refusal set through ServerOptions, which applies once per server, a code kept here is
// a stored row and stays until something changes or removes it.
const RowFamily<ScriptedError> kScriptedErrors{"scripted_error", {{"code", &ScriptedError::code}}};
// With a database file as dbPath, this mark outlives the run that made it. Starting later without
// adminCommands does not by itself remove the row, but the option still decides whether commands
// are accepted.
const RowFamily<Flag> kAdministrators{"admin_gm", {}};
// The column is named for a SHA-256 digest, which cannot be turned back into its key; matching a
// presented key means hashing it and comparing the digests.
const RowFamily<LinkedKey> kLinkedKeys{"boot_link", {{"key_sha256", &LinkedKey::keySha256}}};
const RowFamily<Flag> kLinkRewardTaken{"boot_link_reward", {}};
const RowFamily<DayCount> kTicketCharges{"ticket_charge", {{"day", &DayCount::day}, {"count", &DayCount::count}}};
const RowFamily<DayCount> kSearchRefreshes{"search_refresh", {{"day", &DayCount::day}, {"count", &DayCount::count}}};
const RowFamily<Revivals> kRevivals{"search_revival", {{"count", &Revivals::count}}};
// Holds a reset time where DayCount holds a day number, so the two structs are not
// interchangeable: here the count is judged against a moment, there against a day.
const RowFamily<DayAdverts> kRevivalAdverts{"search_revival_advert",
                                            {{"count", &DayAdverts::count}, {"reset_time", &DayAdverts::resetTime}}};
const RowFamily<Flag> kStageAreaRewardsTaken{"stage_area_reward", {}};
const RowFamily<Search> kSearches{"search",
                                  {{"spots", &Search::spots},
                                   {"groups", &Search::groups},
                                   {"clear", &Search::clear},
                                   {"level", &Search::level},
                                   {"expire", &Search::expire}}};
const RowFamily<Flag> kSearchSeeded{"search_seeded", {}};
// The field index is stored as spot, since INDEX is an SQL keyword. The enter and enteredMs fields
// are separate columns, and the second carries milliseconds in its name, so check the unit before
// comparing either with a limit in seconds.
const RowFamily<SearchProgress> kSearchProgress{"search_progress",
                                                {{"map", &SearchProgress::map},
                                                 {"spot", &SearchProgress::index},
                                                 {"hero", &SearchProgress::hero},
                                                 {"state", &SearchProgress::state},
                                                 {"retry", &SearchProgress::retry},
                                                 {"capture", &SearchProgress::capture},
                                                 {"enter_time", &SearchProgress::enter},
                                                 {"entered_ms", &SearchProgress::enteredMs},
                                                 {"continued", &SearchProgress::continued}}};
const RowFamily<ReadyMount> kReadyMounts{"mount_ready",
                                         {{"mount", &ReadyMount::mount}, {"created", &ReadyMount::created}}};
const RowFamily<CaptureMission> kCaptureMissions{
    "capture_mission", {{"mounts", &CaptureMission::mounts}, {"counts", &CaptureMission::counts}}};
// With the default captureRewardPeriodSeconds of 86400, a box taken at epoch second 100000 opens
// again at 172800, the next whole multiple, and not a full day after it was taken.
const RowFamily<CaptureReward> kCaptureRewards{"capture_reward",
                                               {{"level", &CaptureReward::level}, {"next_time", &CaptureReward::next}}};
// A mail without expiry is marked by its own column, not by a special expire value, so a reader
// has to look at noExpire before comparing expire with the clock. Item ids and amounts are two
// columns that must be written together to stay matched.
const RowFamily<Mail> kMail{"mail",
                            {{"table_id", &Mail::tableId},
                             {"read", &Mail::read},
                             {"sent", &Mail::sent},
                             {"expire", &Mail::expire},
                             {"no_expire", &Mail::noExpire},
                             {"item_ids", &Mail::itemIds},
                             {"item_amounts", &Mail::itemAmounts}}};
// Kept outside the mail rows, so removing mails does not lose the last sent value.
const RowFamily<MailCursor> kMailCursor{"mail_cursor", {{"last_sent", &MailCursor::lastSent}}};
const RowFamily<Flag> kMailSeeded{"mail_seeded", {}};
const RowFamily<Pass> kPass{
    "pass", {{"table_id", &Pass::tableId}, {"level", &Pass::level}, {"exp", &Pass::exp}, {"cash", &Pass::cash}}};
// The free and cash sides are recorded separately for a level, so taking one leaves the other
// open.
const RowFamily<PassLevel> kPassLevels{"pass_level", {{"free", &PassLevel::free}, {"cash", &PassLevel::cash}}};
const RowFamily<PassQuest> kPassQuests{
    "pass_quest", {{"period", &PassQuest::period}, {"taken", &PassQuest::taken}, {"value", &PassQuest::value}}};
const RowFamily<Flag> kPassSeeded{"pass_seeded", {}};
// The day and serverDay fields are distinct columns; writing one does not move the other.
const RowFamily<Attendance> kAttendance{"attendance",
                                        {{"day", &Attendance::day},
                                         {"taken", &Attendance::taken},
                                         {"taken_at", &Attendance::takenAt},
                                         {"repeat", &Attendance::repeat},
                                         {"server_day", &Attendance::serverDay}}};
const RowFamily<Flag> kAttendanceSeeded{"attendance_seeded", {}};
const RowFamily<StageClear> kStages{"stage",
                                    {{"clear_count", &StageClear::count}, {"clear_values", &StageClear::values}}};
const RowFamily<StageStart> kStageStart{
    "stage_start", {{"stage", &StageStart::stage}, {"hero", &StageStart::hero}, {"at", &StageStart::at}}};
// Missions and crafts share StartedWork, whose single field is stored as mission here and as
// recipe in the next table. The table, not the struct, tells which kind of id it holds.
const RowFamily<StartedWork> kStartedMissions{"quest_started_mission", {{"mission", &StartedWork::what}}};
const RowFamily<StartedWork> kStartedCrafts{"quest_started_craft", {{"recipe", &StartedWork::what}}};
// Day, week and month each have a time column of their own, so one counter can start over without
// touching the others. The total has none, so nothing in the row says when it would restart.
const RowFamily<ShopBuys> kShopBuys{"shop_buy",
                                    {{"day", &ShopBuys::day},
                                     {"day_at", &ShopBuys::dayAt},
                                     {"week", &ShopBuys::week},
                                     {"week_at", &ShopBuys::weekAt},
                                     {"month", &ShopBuys::month},
                                     {"month_at", &ShopBuys::monthAt},
                                     {"total", &ShopBuys::total}}};
// The row has a column for a digest and none for the purchase token itself.
const RowFamily<Receipt> kReceipts{
    "shop_receipt",
    {{"digest", &Receipt::digest}, {"product_id", &Receipt::productId}, {"presenter", &Receipt::presenter}}};
const RowFamily<GachaPoints> kGachaPoints{"gacha_point", {{"total", &GachaPoints::total}}};
const RowFamily<WishPoints> kWishPoints{"gacha_wish", {{"points", &WishPoints::points}}};
const RowFamily<PopUpOffer> kPopUpOffers{"popup_store",
                                         {{"merchandise_id", &PopUpOffer::merchandiseId},
                                          {"start", &PopUpOffer::start},
                                          {"end_time", &PopUpOffer::end},
                                          {"complete", &PopUpOffer::complete}}};
// LIMIT is an SQL keyword, so the field limit is stored as buy_limit. The sale window also departs
// from the usual naming: its end goes to sale_end, not end_time.
const RowFamily<ShopProduct> kShopProducts{"shop_product",
                                           {{"type", &ShopProduct::type},
                                            {"cost", &ShopProduct::cost},
                                            {"cost_value", &ShopProduct::costValue},
                                            {"reset", &ShopProduct::reset},
                                            {"buy_limit", &ShopProduct::limit},
                                            {"limit_user", &ShopProduct::user},
                                            {"quest_condition", &ShopProduct::questCondition},
                                            {"quest_value", &ShopProduct::questValue},
                                            {"reward", &ShopProduct::reward},
                                            {"reward_count", &ShopProduct::rewardCount},
                                            {"sale_start", &ShopProduct::start},
                                            {"sale_end", &ShopProduct::end},
                                            {"product_id", &ShopProduct::productId}}};
// Equipment and mounts use the same struct and the same four columns in separate tables, so an
// equal id in both does not collide, and a new CollectionEntry field has to be added to both
// lists.
const RowFamily<CollectionEntry> kEquipment{"equipment",
                                            {{"amount", &CollectionEntry::amount},
                                             {"grade", &CollectionEntry::grade},
                                             {"registered", &CollectionEntry::registered},
                                             {"reward", &CollectionEntry::reward}}};
const RowFamily<CollectionEntry> kMounts{"mount",
                                         {{"amount", &CollectionEntry::amount},
                                          {"grade", &CollectionEntry::grade},
                                          {"registered", &CollectionEntry::registered},
                                          {"reward", &CollectionEntry::reward}}};
const RowFamily<GrowthTrack> kEquipSlots{"equip_slot", {{"level", &GrowthTrack::level}, {"exp", &GrowthTrack::exp}}};
const RowFamily<GrowthTrack> kMountSlots{"mount_slot", {{"level", &GrowthTrack::level}, {"exp", &GrowthTrack::exp}}};
// Slots and the ids or values that go with them are in paired columns, so a change to one of a
// pair has to be written along with the other.
const RowFamily<Hero> kHeroes{"hero",
                              {{"costume", &Hero::costume},
                               {"equip_slots", &Hero::equipSlots},
                               {"equip_ids", &Hero::equipIds},
                               {"mount_slots", &Hero::mountSlots},
                               {"mount_ids", &Hero::mountIds},
                               {"display_slots", &Hero::displaySlots},
                               {"display_values", &Hero::displayValues}}};
const RowFamily<Flag> kCostumes{"costume", {}};
// SELECT is an SQL keyword, so the field select is stored as select_difficult. The start time is
// named in milliseconds while ServerOptions::minBattleSeconds is in seconds: a minimum of 3
// corresponds to a difference of 3000.
const RowFamily<TotalWar> kTotalWar{"totalwar",
                                    {{"hp", &TotalWar::hp},
                                     {"points", &TotalWar::points},
                                     {"ranked", &TotalWar::ranked},
                                     {"open", &TotalWar::open},
                                     {"start_hp", &TotalWar::startHp},
                                     {"battle", &TotalWar::battle},
                                     {"difficult", &TotalWar::difficult},
                                     {"select_difficult", &TotalWar::select},
                                     {"day", &TotalWar::day},
                                     {"tickets", &TotalWar::tickets},
                                     {"plays", &TotalWar::plays},
                                     {"paid", &TotalWar::paid},
                                     {"wins", &TotalWar::wins},
                                     {"last_score", &TotalWar::lastScore},
                                     {"rank_reward", &TotalWar::rankReward},
                                     {"started_ms", &TotalWar::startedMs}}};
// There is no score column, so whatever a row records has to be in its key.
const RowFamily<Flag> kTotalWarScores{"totalwar_score", {}};
// Each group of starting rows has its own mark, so one group can be seeded without repeating
// another.
const RowFamily<Flag> kItemsSeeded{"item_seeded", {}};
const RowFamily<Flag> kCharactersSeeded{"character_seeded", {}};
const RowFamily<Flag> kHeroesSeeded{"hero_seeded", {}};
const RowFamily<Flag> kHeroStartExp{"hero_start_exp", {}};
const RowFamily<Flag> kQuestsSeeded{"quest_seeded", {}};
const RowFamily<Flag> kAchievementsSeeded{"achievement_seeded", {}};
const RowFamily<MountBaby> kMountBabies{"mount_baby", {{"table_id", &MountBaby::tableId}}};
// The period is stored beside value and taken, so progress can be matched to the period it was
// made in before it is counted.
const RowFamily<Quest> kQuests{
    "quest", {{"type", &Quest::type}, {"period", &Quest::period}, {"value", &Quest::value}, {"taken", &Quest::taken}}};
const RowFamily<QuestBox> kQuestBoxes{
    "quest_complete", {{"type", &QuestBox::type}, {"period", &QuestBox::period}, {"taken", &QuestBox::taken}}};
const RowFamily<Achievement> kAchievements{
    "achievement", {{"quest", &Achievement::quest}, {"value", &Achievement::value}, {"last", &Achievement::last}}};
const RowFamily<MainQuest> kMainQuest{"main_quest",
                                      {{"main", &MainQuest::main},
                                       {"quest", &MainQuest::quest},
                                       {"value", &MainQuest::value},
                                       {"last", &MainQuest::last}}};
const RowFamily<QuestSequence> kQuestSequence{"quest_sequence", {{"last", &QuestSequence::last}}};
// Both reward override tables share one struct, with ids and amounts in separate columns that have
// to be written together.
const RowFamily<RewardOverride> kMainQuestRewards{
    "main_quest_reward", {{"item_ids", &RewardOverride::itemIds}, {"item_amounts", &RewardOverride::itemAmounts}}};
const RowFamily<RewardOverride> kBoxRewards{
    "clear_box_reward", {{"item_ids", &RewardOverride::itemIds}, {"item_amounts", &RewardOverride::itemAmounts}}};

}  // namespace Stored
}  // namespace VantrelPuzzle::StandIn
