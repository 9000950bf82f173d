#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "PellowRecords.h"
#include "PellowTypes.h"

namespace VantrelPuzzle::StandIn {

class StandInServer;
class PlayerStore;
struct ServerOptions;
struct GameContext;

// Each game family installs its built-in answers and after-login notifies;
// one file per family, called once by the server's constructor.
void InstallItemFamily(StandInServer& server);  // items, assets, tickets
void InstallHeroFamily(StandInServer& server);
// Boxes used from the inventory; `seed` seeds the draws.
void InstallInventoryFamily(StandInServer& server, uint64_t seed);  // wearing, riding, costumes, hero level
void InstallCharacterFamily(StandInServer& server);                 // equipment, mounts, heroes, costumes, collections
// Whether the account has the hero (a new account is first given its heroes).
bool OwnsHero(PlayerStore& store, int64_t userId, int32_t heroId);
void InstallStageShopFamily(StandInServer& server);    // stages, shop, quests, pass, total war, mail, attendance
void InstallStageBattleFamily(StandInServer& server);  // stage start and end; installed by the stage shop family
// Unix milliseconds by the server's clock, as battle starts are stamped.
int64_t NowMilliseconds();
// Whether a battle the server saw start at `startedMs` ends before
// ServerOptions::minBattleSeconds have passed (logged, naming `battle`).
bool EndsTooSoon(const GameContext& context, int64_t startedMs, const char* battle);
void InstallRanchSearchFamily(StandInServer& server);  // buildings, ranch activities, search
// The account's buildings and their residents (the first data step's 634); a new account gets its first two.
std::unique_ptr<PellowBase::PacketBase> BuildingDataAll(GameContext& context);
void InstallBootFamily(StandInServer& server);  // account linking, the rest of the boot
// The main shop: catalogue, buy counts, purchases of goods and receipt-checked cash goods.
void InstallShopFamily(StandInServer& server);
// Mail batches, collecting and deleting, a new account's first mails.
void InstallMailFamily(StandInServer& server);
// Delivers a mail to the account (ids rise); no expiry when expireSeconds is 0. Returns its id.
int64_t DeliverMail(PlayerStore& store, int64_t userId, int32_t tableId,
                    const std::vector<PellowBase::SimpleRewardItem>& items, int64_t expireSeconds);
// The same, then tells the game logins a mail arrived (2446).
int64_t SendMail(StandInServer& server, int64_t userId, int32_t tableId,
                 const std::vector<PellowBase::SimpleRewardItem>& items, int64_t expireSeconds);
// Expires those of the account's mails that can expire, now, and tells the game
// logins which (2445); returns them (none: nothing is sent).
std::vector<int64_t> ExpireMail(StandInServer& server, int64_t userId, const std::vector<int64_t>& mailIds);
// The first data step's gacha line-up (5402) and shop state (5409).
std::unique_ptr<PellowBase::PacketBase> ShopMainInfo(GameContext& context);
std::unique_ptr<PellowBase::PacketBase> ShopMainUserState(GameContext& context);
// Creation, level-up, completion and time reduction of buildings, their
// production records and harvests.
void InstallRanchBuildingFamily(StandInServer& server);
// Production of a building accrues from `start` (Unix milliseconds) unless it already has a record.
void SeedRanchProduction(GameContext& context, int32_t buildingId, int64_t start);
// The bank's first product deposited a term ago and ended a minute before
// `now` (Unix milliseconds), unless a deposit is stored or the row is missing.
void SeedMaturedDeposit(GameContext& context, int64_t now);
// The account's stored buildings; a broken row is logged and left out.
std::vector<PellowBase::BuildingData> StoredBuildings(GameContext& context);
// The station's slots with the day's count, and the forge's crafts, as stored
// (the first data step's 5213 and 5308); broken rows are logged and left out.
std::unique_ptr<PellowBase::PacketBase> StoredMissionData(GameContext& context);
std::unique_ptr<PellowBase::PacketBase> StoredCraftData(GameContext& context);
// The stored level of a building; -1 when it is not built.
int32_t StoredBuildingLevel(GameContext& context, int32_t buildingId);
// Residents of the ranch's buildings: placing a held mount in a work slot and clearing one.
void InstallRanchAssignFamily(StandInServer& server);
// The account's residents, a record of five slots per building holding any (the first data step's 634).
std::vector<PellowBase::BuildingAssignData> StoredAssignments(GameContext& context);
// The occupied work slots of a building (0 without residents).
int32_t StoredResidentCount(PlayerStore& store, int64_t userId, int32_t buildingId);
// The work slots the building's stored level opens (`AvailableSlotCount`); 0 when it is not built.
int32_t OpenResidentSlots(GameContext& context, int32_t buildingId);
// Whether the mount works in a slot of any building.
bool PlacedAsResident(GameContext& context, int64_t mountId);
void InstallSearchRevivalFamily(StandInServer& server);  // revivals of a fallen hero in a search battle
// Mail, rankings, attendance and the main quest's reward; seeds the ranked
// players for local play.
void InstallLobbyEventsFamily(StandInServer& server, const ServerOptions& options);
void InstallAccountFamily(StandInServer& server);  // the name change and the account's deletion
// A search battle's start, capture, retries and end; `seed` seeds the capture rolls.
void InstallSearchCaptureFamily(StandInServer& server, uint64_t seed);
void InstallTotalWarFamily(StandInServer& server);  // total-war starts and ends: boss HP, points, ranking
// New searches, point rewards and search level changes; `seed` seeds the point draws.
void InstallSearchAreaFamily(StandInServer& server, uint64_t seed);
// Searches made on the area today (UTC), as the login reports them.
int32_t SearchRefreshCountToday(PlayerStore& store, int64_t userId, int32_t mapId);
// Search and stage ticket charges for diamonds or an advert, within the day's counts.
void InstallTicketChargeFamily(StandInServer& server);
// Adds `amount` tickets of the type (a charge item used) and returns the ticket notify (3203) that tells them.
std::unique_ptr<PellowBase::PacketBase> AddChargedTickets(GameContext& c, PellowBase::TicketType type, int64_t amount);
// The day's ticket charges used and their reset time (the next UTC midnight), as the login's PcData reports them.
void AddTicketCharges(PlayerStore& store, int64_t userId, PellowBase::PcData& pc);
// First rewards, registers, elevations and their all-at-once forms of the collection.
void InstallCollectionFamily(StandInServer& server);
// The experience a growth track (a slot's or an element's) needs from `level` to
// the next, by the growth level table; 0 when no band holds it.
int64_t GrowthLevelNeedExp(const ServerOptions& options, int32_t level);
void InstallStageAreaRewardFamily(StandInServer& server);  // the star rewards of stage areas
void InstallCaptureRewardFamily(StandInServer& server);    // the capture-mission reward boxes
// Administrator commands (130), honoured only with ServerOptions::adminCommands and for GM accounts.
void InstallAdminCommandFamily(StandInServer& server);

class PlayerStore;
// The role the account is stored with (no row: USER).
PellowBase::AdminLevel AdminLevelOf(PlayerStore& store, int64_t userId);
// A new account: with administrator commands on, it is stored as GM.
void OnAccountCreated(PlayerStore& store, int64_t userId, const ServerOptions& options);
// Another player's hero, with the gear and mounts it wears and its slots, as a ranking shows it.
void AddRankingDetail(PlayerStore& store, int64_t userId, int32_t heroId, PellowBase::RankingDetailInfoData& detail);
// What the login answer reports of the account's linking: the platforms
// linked since it was made, and whether the link reward was taken.
void AddLinkedLogins(PlayerStore& store, int64_t userId, std::set<PellowBase::LoginPlatformType>& platforms,
                     bool& rewardReceived);
// The day's advert revivals and their reset time (the next UTC midnight), as the login's PcData reports them.
void AddRetrySearchAd(PlayerStore& store, int64_t userId, PellowBase::PcData& pc);
// The login's search maps and the battle left in progress; a new account is
// first handed its search on map 1 and cages.
void AddSearchLogin(PlayerStore& store, int64_t userId, PellowBase::BasicInfo& basic,
                    std::optional<PellowBase::SearchProgress>& progress);
// A new battle at the point starts with no revivals used.
void ClearSearchRevivals(PlayerStore& store, int64_t userId, int32_t searchMapId, uint8_t index);

// The season pass: level rewards, the level bought, pass quests (SeasonPassFamily.cpp).
void InstallSeasonPassFamily(StandInServer& server);

}  // namespace VantrelPuzzle::StandIn
