#pragma once
// The rows of the families that keep a table of their own: each row's struct
// and its family (table name; key in the comment). Times are Unix
// milliseconds throughout.
#include <cstdint>
#include <string>
#include <vector>

#include "server/RowFamily.h"

namespace VantrelPuzzle::StandIn::Stored {

// ---- the wallet, bag and tickets (read and written through RewardRows.h only) ----

// Key item table id: the amount held.
struct Amount {
  int64_t amount = 0;
};
extern const RowFamily<Amount> kItems;   // the bag
extern const RowFamily<Amount> kAssets;  // the wallet kinds (RewardRows::IsWallet)
// Key 0: capture attempts with a cage still to miss before the rolls decide (a seed of local play).
extern const RowFamily<Amount> kCaptureMisses;
// Key ticket type: the charge base time and the count above the cap.
struct Tickets {
  int64_t base = 0, extra = 0;
};
extern const RowFamily<Tickets> kTickets;

// ---- ranch (RanchBuildingFamily.cpp, RanchAssignFamily.cpp, RanchMiniGameFamily.cpp, RanchSearchFamily.cpp) ----

// Key building id. At rest when end <= lastUpdated; a level-up runs to end.
struct Building {
  int64_t level = 0, created = 0, lastUpdated = 0, end = 0, originEnd = 0;
};
extern const RowFamily<Building> kBuildings;
extern const RowFamily<Flag> kBuildingsSeeded;  // key 0

// Key building id: production accrues from start.
struct Produce {
  int64_t start = 0;
};
extern const RowFamily<Produce> kProduce;

// What was done on a UTC day (days since the epoch), and how often.
struct DayCount {
  int64_t day = 0, count = 0;
};
extern const RowFamily<DayCount> kAdHarvests;  // key 0: advert harvests

// Key bank row id: the one running deposit.
struct Deposit {
  int64_t amount = 0, returnAmount = 0, rate = 0, created = 0, end = 0;
};
extern const RowFamily<Deposit> kDeposits;

// Key craft id.
struct Craft {
  int64_t recipe = 0, start = 0, end = 0, complete = 0, originEnd = 0;
};
extern const RowFamily<Craft> kCrafts;

// Key baby id: a mount baby in gym training.
struct Baby {
  int64_t tableId = 0, gauge = 0, freeTries = 0, end = 0;
};
extern const RowFamily<Baby> kBabies;
extern const RowFamily<Flag> kBabySeeded;  // key 0

// Key slot index: a station mission slot and the characters sent.
struct Mission {
  int64_t mission = 0, complete = 0, received = 0, start = 0, end = 0;
  std::vector<int64_t> characters;
};
extern const RowFamily<Mission> kMissions;

// Key 0: the station's day.
struct StationDay {
  int64_t completeCount = 0, resetTime = 0;
};
extern const RowFamily<StationDay> kStationDay;

// Key building id: the five work slots, a mount id (0 empty) and its start each.
struct Residents {
  std::vector<int64_t> mounts, starts;
};
extern const RowFamily<Residents> kResidents;

// Key 0: the pub's next game.
struct Pub {
  int64_t nextRewardTime = 0;
};
extern const RowFamily<Pub> kPub;

// Key building id: the fountain's spins of its period.
struct Fountain {
  int64_t count = 0, max = 0, created = 0, end = 0;
};
extern const RowFamily<Fountain> kFountains;

// Key building id: the characters on show.
struct Showing {
  std::vector<int64_t> characters;
};
extern const RowFamily<Showing> kShowing;

// ---- every family (RequestPrologue.cpp) ----

// Key request id: the next answer to that request carries the code, once.
struct ScriptedError {
  int64_t code = 0;
};
extern const RowFamily<ScriptedError> kScriptedErrors;

// ---- accounts (AdminCommandFamily.cpp, BootFamily.cpp) ----

extern const RowFamily<Flag> kAdministrators;  // key 0: the account is GM (no row: USER)

// Key platform: a key linked to the account later, as its SHA-256.
struct LinkedKey {
  std::string keySha256;
};
extern const RowFamily<LinkedKey> kLinkedKeys;
extern const RowFamily<Flag> kLinkRewardTaken;  // key 0

// ---- charges and searches (TicketChargeFamily.cpp, SearchAreaFamily.cpp) ----

// Key 1 search diamond, 2 search advert, 3 stage diamond, 4 stage advert: the day's charges.
extern const RowFamily<DayCount> kTicketCharges;
extern const RowFamily<DayCount> kSearchRefreshes;  // key map id: the day's new searches

// Key map id * 256 + point: revivals used in the point's battle (SearchRevivalFamily.cpp).
struct Revivals {
  int64_t count = 0;
};
extern const RowFamily<Revivals> kRevivals;
// Key 0: the day's advert revivals, until their reset.
struct DayAdverts {
  int64_t count = 0, resetTime = 0;
};
extern const RowFamily<DayAdverts> kRevivalAdverts;

// ---- search battles (SearchCaptureFamily.cpp, SearchAreaFamily.cpp, CaptureRewardFamily.cpp) ----

// Key map id: the account's search points in order, each with its group and clear flag.
struct Search {
  std::vector<int64_t> spots, groups, clear;
  int64_t level = 1, expire = 0;
};
extern const RowFamily<Search> kSearches;
// Key 0: the new account's search was handed out; key 1: its local-play reward box.
extern const RowFamily<Flag> kSearchSeeded;

// Key 0: the battle in progress (state a SearchBattleState value); continued:
// resumed after an interruption, so an attempt cut off may be made again.
struct SearchProgress {
  int64_t map = 0, index = 0, hero = 0, state = 0, retry = 0, capture = 0;
  int64_t enter = 0;      // as the answers report it
  int64_t enteredMs = 0;  // by the server's clock
  int64_t continued = 0;
};
extern const RowFamily<SearchProgress> kSearchProgress;

// Key taming slot: a mount waiting in it.
struct ReadyMount {
  int64_t mount = 0, created = 0;
};
extern const RowFamily<ReadyMount> kReadyMounts;

// Key map id x 100 + search level: the mission's mounts captured there.
struct CaptureMission {
  std::vector<int64_t> mounts, counts;
};
extern const RowFamily<CaptureMission> kCaptureMissions;

// Key map id: the highest level whose capture mission is complete, and its box's next time.
struct CaptureReward {
  int64_t level = 0, next = 0;
};
extern const RowFamily<CaptureReward> kCaptureRewards;

// ---- mail (MailFamily.cpp) ----

// Key mail id (ids rise). Items pair up to the shorter list.
struct Mail {
  int64_t tableId = 0, read = 0, sent = 0, expire = 0;
  int64_t noExpire = 0;  // the mail never expires
  std::vector<int64_t> itemIds, itemAmounts;
};
extern const RowFamily<Mail> kMail;
// Key 0: the highest mail id sent to the current login.
struct MailCursor {
  int64_t lastSent = 0;
};
extern const RowFamily<MailCursor> kMailCursor;
extern const RowFamily<Flag> kMailSeeded;  // key 0: the first mails were delivered

// ---- the season pass (SeasonPassFamily.cpp) ----

// Key 0: the account's pass.
struct Pass {
  int64_t tableId = 0, level = 0, exp = 0, cash = 0;
};
extern const RowFamily<Pass> kPass;
// Key level: the level's rewards taken.
struct PassLevel {
  int64_t free = 0, cash = 0;
};
extern const RowFamily<PassLevel> kPassLevels;
// Key quest id; period: the start of the day, week or month the record counts in (0 not yet stamped).
struct PassQuest {
  int64_t period = 0, taken = 0, value = 0;
};
extern const RowFamily<PassQuest> kPassQuests;
extern const RowFamily<Flag> kPassSeeded;  // key 0

// ---- the main shop (ShopFamily.cpp) ----

// Key merchandise id: the buys of each period, counted for the period starting at its `...At`.
struct ShopBuys {
  int64_t day = 0, dayAt = 0, week = 0, weekAt = 0, month = 0, monthAt = 0, total = 0;
};
extern const RowFamily<ShopBuys> kShopBuys;
// Key from the token's digest, under user 0: a granted receipt token and the account that presented it.
struct Receipt {
  std::string digest, productId;
  int64_t presenter = 0;
};
extern const RowFamily<Receipt> kReceipts;
// Key 0: the cards drawn over all gachas.
struct GachaPoints {
  int64_t total = 0;
};
extern const RowFamily<GachaPoints> kGachaPoints;
// Key gacha id: its limited-wish points.
struct WishPoints {
  int64_t points = 0;
};
extern const RowFamily<WishPoints> kWishPoints;
// Key pop-up store id: an offer opened for the account.
struct PopUpOffer {
  int64_t merchandiseId = 0, start = 0, end = 0, complete = 0;
};
extern const RowFamily<PopUpOffer> kPopUpOffers;

// Key merchandise id: an account's own catalogue, which replaces the shop table's (tests).
// Sale times in milliseconds; a start of 0 is always on sale.
struct ShopProduct {
  int64_t type = 1, cost = 0, costValue = 0, reset = 0, limit = 0, user = 1;
  int64_t questCondition = 0, questValue = 0, reward = 0, rewardCount = 0;
  int64_t start = 0, end = 0;
  std::string productId{};
};
extern const RowFamily<ShopProduct> kShopProducts;

// ---- characters (CharacterFamily.cpp, HeroFamily.cpp, CollectionFamily.cpp) ----

// Key equipment or mount table id: a collection entry.
struct CollectionEntry {
  int64_t amount = 0, grade = 0, registered = 0, reward = 0;
};
extern const RowFamily<CollectionEntry> kEquipment;
extern const RowFamily<CollectionEntry> kMounts;

// Key equipment slot type (kEquipSlots) or element (kMountSlots): a growth track.
struct GrowthTrack {
  int64_t level = 1, exp = 0;
};
extern const RowFamily<GrowthTrack> kEquipSlots;
extern const RowFamily<GrowthTrack> kMountSlots;

// Key hero id: the costume worn (0 none) and three maps, each a list of keys
// and one of values paired up to the shorter: the equipment worn by slot, the
// mounts ridden by slot and the costume display by slot.
struct Hero {
  int64_t costume = 0;
  std::vector<int64_t> equipSlots{}, equipIds{}, mountSlots{}, mountIds{}, displaySlots{}, displayValues{};
};
extern const RowFamily<Hero> kHeroes;
extern const RowFamily<Flag> kCostumes;  // key costume id: the account has it

// ---- the total war (TotalWarFamily.cpp) ----

// Key season id: the boss's HP left (-1 not yet fought), the season's points
// (ranked: an attempt has ended, so the account is in the season's ranking),
// the open attempt (startedMs by the server's clock), the day's counts (day:
// days since the epoch), the kills by difficulty (1 to 3) and the rewards taken.
struct TotalWar {
  int64_t hp = -1, points = 0, ranked = 0, open = 0, startHp = 0, battle = 0, difficult = 0, select = 1;
  int64_t day = -1, tickets = 0, plays = 0, paid = 0;
  std::vector<int64_t> wins{};
  int64_t lastScore = 0, rankReward = 0, startedMs = 0;
};
extern const RowFamily<TotalWar> kTotalWar;
// Key points: each season's points where the ranking lists read them (LobbyEventsFamily.cpp).
extern const RowFamily<Flag> kTotalWarScores;

// ---- new accounts' seeds (ItemFamily.cpp, CharacterFamily.cpp, HeroFamily.cpp, QuestClaims.cpp) ----

extern const RowFamily<Flag> kItemsSeeded;         // key 0: the wallet and bag were handed out
extern const RowFamily<Flag> kCharactersSeeded;    // key 0: the heroes, pieces and mounts
extern const RowFamily<Flag> kHeroesSeeded;        // key 0: the growth tracks and a level-up material
extern const RowFamily<Flag> kHeroStartExp;        // key 0: the first answer's experience was granted
extern const RowFamily<Flag> kQuestsSeeded;        // key 0: local play's day and week quests
extern const RowFamily<Flag> kAchievementsSeeded;  // key 0: local play's achievements

// Key baby id: a mount baby won in a search, as its table id.
struct MountBaby {
  int64_t tableId = 0;
};
extern const RowFamily<MountBaby> kMountBabies;

// ---- quests (QuestClaims.cpp, QuestHave.cpp, StageShopFamily.cpp, LobbyEventsFamily.cpp) ----

// Key quest id: a day (type 2) or week (3) quest's count and its reward taken;
// period: the start of the day or week it counts in (0 not yet stamped).
struct Quest {
  int64_t type = 2, period = 0, value = 0, taken = 0;
};
extern const RowFamily<Quest> kQuests;
// Key clear-count box id: the quest kind whose received quests it counts.
struct QuestBox {
  int64_t type = 2, period = 0, taken = 0;
};
extern const RowFamily<QuestBox> kQuestBoxes;
// Key achievement id: the quest of its current step, the count, and the last step taken.
struct Achievement {
  int64_t quest = 0, value = 0, last = 0;
};
extern const RowFamily<Achievement> kAchievements;
// Key 0: the main quest and its current step (the stage, shop and ranch families read it).
struct MainQuest {
  int64_t main = 0, quest = 0, value = 0, last = 0;
};
extern const RowFamily<MainQuest> kMainQuest;

// ---- quest claims (QuestClaims.cpp, LobbyEventsFamily.cpp) ----

// Key 0: the account's receive-all count.
struct QuestSequence {
  int64_t last = 0;
};
extern const RowFamily<QuestSequence> kQuestSequence;
// Rewards in place of the table's (tests): key main quest id, or clear-count box id.
struct RewardOverride {
  std::vector<int64_t> itemIds, itemAmounts;
};
extern const RowFamily<RewardOverride> kMainQuestRewards;
extern const RowFamily<RewardOverride> kBoxRewards;

// ---- attendance (LobbyEventsFamily.cpp) ----

// Key group id: the reached day (from 1), today's claim and the server day of the last advance.
struct Attendance {
  int64_t day = 1, taken = 0, takenAt = 0, repeat = 0, serverDay = 0;
};
extern const RowFamily<Attendance> kAttendance;
extern const RowFamily<Flag> kAttendanceSeeded;  // key 0

// ---- stages (StageAreaRewardFamily.cpp) ----

extern const RowFamily<Flag> kStageAreaRewardsTaken;  // key area reward id

// Key stage id: its clears and the clear conditions met (1 each, stars never lowered); the
// ranking ranks accounts by their highest key.
struct StageClear {
  int64_t count = 0;
  std::vector<int64_t> values;
};
extern const RowFamily<StageClear> kStages;

// Key 0: the stage battle in progress (one at a time), `at` by the server's clock.
struct StageStart {
  int64_t stage = 0, hero = 0, at = 0;
};
extern const RowFamily<StageStart> kStageStart;

// ---- quest counting (QuestCounting.cpp) ----

// What a started station mission (key slot) or craft (key craft id) was, for counting its end.
struct StartedWork {
  int64_t what = 0;  // the mission id or the recipe id
};
extern const RowFamily<StartedWork> kStartedMissions;
extern const RowFamily<StartedWork> kStartedCrafts;

}  // namespace VantrelPuzzle::StandIn::Stored
