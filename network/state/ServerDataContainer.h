#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "PellowEnums.h"
#include "PellowRecords.h"
#include "data/ClientCollectionData.h"
#include "data/ClientMountData.h"
#include "data/ServerItem.h"
#include "data/SharedTableEnums.h"
#include "data/ShopTable.h"
#include "data/ShopUserStateData.h"
#include "data/TableEnums.h"
#include "engine/Task.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeName.h"
#include "framework/core/BaseTimer.h"
#include "framework/core/Singleton.h"
#include "network/state/BuildingDataContainer.h"
#include "network/state/CharacterUtils.h"
#include "network/state/ClientEquipData.h"
#include "network/state/ClientEquipmentSlotData.h"
#include "network/state/ClientMountSlotData.h"
#include "network/state/ClientPopupStoreData.h"
#include "network/state/MirrorCallbacks.h"
#include "network/state/ServerItemForType.h"
#include "network/state/ServerResetValue.h"

namespace VantrelPuzzle::Network {

// The mirror of the player's state as the servers last reported it. It tells
// the screens and the game's services of its changes through the static
// events below, fired where the change is applied; an event nobody heard
// does nothing.
class ServerDataContainer : public Drovane::Singleton<ServerDataContainer> {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Network, ServerDataContainer)

  // ==== Core: conventions, login application, clock, focus; tickets and reset values ====
  // -- Account and connection (ServerDataContainerLogin.cpp) --
  Engine::DateTime StandardTime;
  int32_t UtcGapHour = 0;
  int64_t UserId = 0;
  std::string ServerIp;
  // A credential: never printed.
  int64_t ReconnectOtp = 0;
  std::string PublicUserId;
  std::string Name;
  Engine::DateTime CreationTime;
  Engine::DateTime LastLoginUtcTime;
  Engine::DateTime LastLogoutUtcTime;
  std::string GameServerIP;
  int32_t GameServerPort = 0;
  // A credential: never printed.
  std::string UUID;
  // Absent until the first login answer.
  std::optional<std::set<PellowBase::LoginPlatformType>> LoginPlatformTypeSet;
  bool ReceivePlatformReward = false;
  bool IsCreate = false;
  // Exploration state per search map id; absent until the first login answer.
  std::optional<std::map<int32_t, PellowBase::SearchData>> SearchData;
  // An exploration battle in progress; kept when a login answer carries none.
  std::optional<PellowBase::SearchProgress> SearchProgress;
  // Accumulated gacha wish points (mileage); the shop family reads and answers it.
  int64_t _totalGachaPoint = 0;

  // Applies the game server's login answer in its fixed order. False, with
  // nothing changed, for an answer without UserData, PcData or BasicInfo.
  bool ApplyLoginPacket(const PellowShare::Packet::CGPacket::GCLoginAnsPacket& packet);
  // Replaces the search map with copies keyed by SearchMapId (a repeated id: the last wins).
  void InitSearchData(const std::vector<PellowBase::SearchData>* searchDatas);
  // Asks the game server for its time; the answer resets the game clock (not StandardTime).
  void ServerTimeSynchronize();
  // The application gained or lost focus (Engine::World::SetApplicationFocused): gaining
  // it in play mode resynchronises the clock; losing it does nothing.
  void OnApplicationFocus(bool hasFocus) override;

  // Step 8 of the login: the advert, platform and cohort managers hear of it,
  // each in its own step (one that throws is logged and the login goes on).
  static inline CallbackSet<> OnLoginAdvertStart;
  static inline CallbackSet<> OnLoginPlatformData;
  static inline CallbackSet<> OnLoginCohortData;
  // Step 13: a new account starts its story from the beginning.
  static inline CallbackSet<> OnNewAccountStory;
  // A toast for the player: quest progress, a search level opened by a stage.
  static inline CallbackSet<const std::string&> OnToastMessage;
  // A stage clear or a main quest step may unlock contents.
  static inline CallbackSet<Data::UnlockConditionType> OnUnlockConditionChanged;

  // -- Tickets and server reset values (ServerDataContainerTickets.cpp) --
  using TicketInfo = std::pair<Engine::DateTime, int32_t>;  // charge base time, count above the cap

  void UpdateTicket(const PellowShare::Packet::CGPacket::GCUpdateTicketPacket& packet);
  void RegistTicketUpdateCallback(PellowBase::TicketType type, CallbackId who, std::function<void()> callback);
  void UnRegistTicketUpdateCallback(PellowBase::TicketType type, CallbackId who);
  void RegistTicketUpdateCallback(PellowBase::NonRechargeTicketType type, CallbackId who,
                                  std::function<void()> callback);
  void UnRegistTicketUpdateCallback(PellowBase::NonRechargeTicketType type, CallbackId who);
  std::optional<TicketInfo> GetTicketInfo(PellowBase::TicketType type) const;
  // Read from the design tables alone, so they answer without a mirror too: a
  // common value the sheet lacks reads -1; a search value it lacks raises
  // KeyNotFoundError.
  static int32_t GetTicketMaxCount(PellowBase::TicketType type);
  static int32_t GetTicketChargeMinute(PellowBase::TicketType type);
  // Computed on the device's clock: a charge base ahead of it counts below 0.
  int32_t GetTicketCount(PellowBase::TicketType type) const;
  Engine::DateTime GetTicketNextChargeTime(PellowBase::TicketType type) const;
  Engine::DateTime GetTicketMaxTime(PellowBase::TicketType type) const;
  void SetNonRechargeTicketDic(PellowBase::NonRechargeTicketType type, int32_t count);
  int32_t GetNonRechargeTicketCount(PellowBase::NonRechargeTicketType type) const;

  void SetServerResetValue(ServerResetValueType type, int32_t chargeCount, Engine::DateTime resetTime);
  // Null for a type without an entry.
  const ServerResetValue* GetServerResetValue(ServerResetValueType type) const;
  int32_t GetServerResetValueCount(ServerResetValueType type) const;
  static int32_t _GetResetValueMax(ServerResetValueType type);

  // Binds the item, asset and ticket rows of the common packet table to this mirror.
  void BindCoreCommonPackets();

 protected:
  // The registered mirror binds every family's rows of the common packet table.
  void Awake() override;

 private:
  void _TicketUpdateCallback(PellowBase::TicketType type) const;
  void _TicketUpdateCallback(PellowBase::NonRechargeTicketType type) const;

  std::map<PellowBase::TicketType, TicketInfo> _ticketDic;
  std::map<PellowBase::TicketType, MulticastCallback<>> _onTicketUpdate;
  std::map<PellowBase::NonRechargeTicketType, int32_t> _nonRechargeTicketDic;
  std::map<PellowBase::NonRechargeTicketType, MulticastCallback<>> _onNonRechargeTicketUpdate;
  std::map<ServerResetValueType, ServerResetValue> _serverResetCount;

 public:
  // ==== end core ====

  // ==== Items and assets ====
  // Asset amounts as last sent in full; absent until the first asset map.
  const std::optional<std::map<int32_t, int64_t>>& AssetMap() const { return _assetMap; }
  // Every held item and asset by item id, and the same grouped by type with totals.
  const std::map<int32_t, ServerItem>& ItemsForTableID() const { return _ItemsForTableID; }
  const std::map<PellowBase::ItemType, ServerItemForType>& ItemsForType() const { return _ItemsForType; }

  // Updates. Ids the item tables do not know are skipped (logged) wherever an id is resolved to a type.
  void SetAssets(const std::map<int32_t, int64_t>* assetMap);
  void UpdateAssets(const std::vector<PellowBase::PlayerAssetInfo>* assets);
  void UpdateItem(const PellowBase::Item& item);
  void DeleteItem(int32_t itemTableId);
  void _UpdateWarehouseItem(const PellowBase::BuildingWarehouseData* data);
  // The boot's paged inventory load; false after an error or a bad page.
  Engine::Task<bool> ReqItemList();
  void _InitItems(const std::vector<PellowBase::Item>* items, int32_t page);
  // Rebuilds the type groups from the by-id map, firing type and id callbacks per item.
  void UpdateItemForTypeAll() { _UpdateItemForTypeAll(); }
  void _UpdateItemForTypeAll();

  // Queries.
  int64_t GetItemCount(int32_t itemId) const;
  int64_t GetItemCount(PellowBase::ItemType type) const;
  // Either diamond kind counts both.
  int64_t GetItemCountForDiamond(PellowBase::ItemType type) const;
  int64_t GetTotalDiamondCount() const;
  bool IsEnoughAsset(PellowBase::ItemType type, int64_t cost) const { return GetItemCount(type) >= cost; }
  bool IsEnoughAsset(int32_t itemId, int64_t cost) const { return GetItemCount(itemId) >= cost; }
  bool IsEnoughAssetForDiamond(PellowBase::ItemType type, int64_t cost) const {
    return GetItemCountForDiamond(type) >= cost;
  }
  // Null when the type has no group.
  const ServerItemForType* GetItemsByType(PellowBase::ItemType type) const;
  // Held items of every kind but gold, diamonds, iron and crops.
  int64_t GetAllItemCount() const;

  // Subscriptions: one callback per identity and key.
  void RegistItemUpdateCallback(PellowBase::ItemType type, CallbackId who, std::function<void()> callback);
  void UnRegistItemUpdateCallback(PellowBase::ItemType type, CallbackId who);
  void RegistItemUpdateCallback(int32_t itemId, CallbackId who, std::function<void()> callback);
  void UnRegistItemUpdateCallback(int32_t itemId, CallbackId who);

 private:
  // The id's type from the lenient look-up; none (logged) when no table knows it.
  static std::optional<PellowBase::ItemType> _ResolveItemType(int32_t itemId, const char* what);
  void _SetItemAmount(int32_t id, PellowBase::ItemType type, int64_t amount);
  void _UpdateItemForType(int32_t id, PellowBase::ItemType type, int64_t amount);
  void _ApplyAssetsToItems();
  void _ApplyWarehouseToItems();
  void _FireItemType(PellowBase::ItemType type) const;
  void _FireItemId(int32_t id) const;

  std::optional<std::map<int32_t, int64_t>> _assetMap;
  std::map<int32_t, ServerItem> _ItemsForTableID;
  std::map<PellowBase::ItemType, ServerItemForType> _ItemsForType;
  std::map<PellowBase::ItemType, CallbackSet<>> _OnItemUpdate;
  std::map<int32_t, CallbackSet<>> _OnItemByIdUpdate;

 public:
  // ==== end items ====

  // ==== Mounts, equipment, item skills, hero, costumes, decks, collections, rankings ====
  // -- Mounts and mount slots --
  // Collected mounts by mount id; absent until the first mount page.
  std::optional<std::map<int32_t, ClientMountData>> MountDataDictionary;
  // Collection level per element; created by the first slot update.
  std::optional<std::map<PellowBase::CharacterElementType, ClientMountSlotData>> MountSlotDictionary;
  // Fired after any mount record changed.
  MulticastCallback<> CharacterDataChageAction;

  // The paged mount load of the boot sequence.
  Engine::Task<bool> ReqMountList();
  void _InitMountDataList(const std::vector<PellowBase::MountData2>& list, int32_t page);
  void UpdateMountData(const PellowBase::MountData2& data, bool isNew);
  void UpdateMountSlotData(
      const std::map<PellowBase::CharacterElementType, std::optional<PellowBase::MountSlotData>>& slots);
  void UpdateMountSlotLevel(PellowBase::CharacterElementType slotType, int32_t level, int64_t exp);
  // First-earn check, then growth check.
  void CheckAllMountCollectionAlarm();

  // While the hero window shows a ranked player these answer from that player's lists.
  const ClientMountData* GetMountData(int32_t mountTableId) const;
  ClientMountData* GetMountData(int32_t mountTableId);
  const ClientMountSlotData* GetMountSlotData(PellowBase::CharacterElementType slotType) const;
  PellowBase::MountSlotType IsEquipedMount(int32_t heroId, int32_t mountTableId) const;
  bool IsFullSetMount() const;
  bool IsFullSetMount(PellowBase::EquipmentRarityType rarityType) const;
  void UpdateEquipMountInfo(int32_t heroId, PellowBase::MountSlotType slot, int32_t mountTableId,
                            int32_t unequipmountTableId);
  void UpdateUnEquipMountInfo(int32_t heroId, PellowBase::MountSlotType slot);

  void RegistCharacterDataUpdateAction(int32_t id, CallbackId who, std::function<void()> callback);
  void UnRegistCharacterDataUpdateAction(int32_t id, CallbackId who);
  void RegistCharacterDataUpdateAction(CallbackId who, std::function<void()> callback);
  void UnRegistCharacterDataUpdateAction(CallbackId who);

  // -- Equipment, equipment slots and item skills --
  // Collected pieces by equipment id; absent until the first equipment page.
  std::optional<std::map<int32_t, ClientEquipData>> EquipmentDictionary;
  // Collection level per slot; created by the first slot update.
  std::optional<std::map<PellowBase::EquipmentSlotType, ClientEquipmentSlotData>> EquipSlotDictionary;
  // hero id -> set group id -> unlocked set skill ids; created by the first set-skill computation.
  std::optional<std::map<int32_t, std::map<int32_t, std::set<int32_t>>>> EquipItemSkillDictionary;

  // The paged equipment load of the boot sequence.
  Engine::Task<bool> ReqEquipmentList();
  void _InitEquipmentDataList(const std::vector<PellowBase::EquipmentData>& list, int32_t page);
  void UpdateEquipmentData(const PellowBase::EquipmentData& data, bool isNew);
  void UpdateEquipmentSlotData(
      const std::map<PellowBase::EquipmentSlotType, std::optional<PellowBase::EquipmentSlotData>>& slots);
  void UpdateEquipmentSlotData(PellowBase::EquipmentSlotType slotType, int32_t level, int64_t exp);

  static ClientEquipData CloneEquipmentData(const PellowBase::EquipmentData& data);
  // Everything but TableId.
  static void ReplaceEquipmentData(ClientEquipData& target, const PellowBase::EquipmentData& data);
  static ClientEquipmentSlotData CloenEquipmentSlotData(const PellowBase::EquipmentSlotData& data);
  // Level and Exp only.
  static void ReplaceEquipmentSlotData(ClientEquipmentSlotData& target, const PellowBase::EquipmentSlotData& data);
  static void ReplaceEquipmentSlotData(ClientEquipmentSlotData& target, int32_t level, int64_t exp);

  // While the hero window shows a ranked player these answer from that player's lists.
  const ClientEquipData* GetEquipmentData(int32_t equipmentTableId) const;
  ClientEquipData* GetEquipmentData(int32_t equipmentTableId);
  const ClientEquipmentSlotData* GetEquipmentSlotData(PellowBase::EquipmentSlotType slotType) const;
  // The best collected piece of the hero per slot; slots without one are absent.
  std::map<PellowBase::EquipmentSlotType, int32_t> GetAutoEquipItemDic(int32_t heroId) const;
  static bool CheckAllEquipItemCanEquip(const std::map<PellowBase::EquipmentSlotType, int32_t>& equipItems,
                                        const PellowBase::HeroData& hero);
  bool IsEquipedItem(int32_t heroId, PellowBase::EquipmentSlotType slot, int32_t equipmentTableId) const;
  bool IsFullSetEquipItem() const;
  bool IsFullSetEquipItem(PellowBase::EquipmentRarityType rarityType) const;
  const std::map<int32_t, std::set<int32_t>>& GetEquipItemSkillData(int32_t heroId);
  bool IsOpenedEquipItemSkillData(int32_t groupId, int32_t skillId) const;

  void UpdateEquipmentInfo(int32_t heroId, PellowBase::EquipmentSlotType slot, int32_t equipmentTableId,
                           int32_t unequipEquipmentTableId);
  void UpdateAllEquipmentInfo(int32_t heroId, const std::map<PellowBase::EquipmentSlotType, int32_t>& equipItems);
  void UpdateUnEquipmentInfo(int32_t heroId, PellowBase::EquipmentSlotType slot);

  void RegistEquipmentDataUpdateCallback(int32_t id, CallbackId who,
                                         std::function<void(const ClientEquipData&)> callback);
  void UnRegistEquipmentDataUpdateCallback(int32_t id, CallbackId who);

  // Bulk-equip badges of heroes 1 and 2.
  void CheckCanAllEquipAlarm();
  // First-earn check, then growth check.
  void CheckAllEquipCollectionAlarm();

  // -- Hero, costumes and decks --
  int32_t HeroLevel = 0;
  int64_t HeroExp = 0;
  MulticastCallback<> OnHeroLevelOrExpChanged;
  // Hero records by hero id; created by the first hero list and then refilled in place.
  std::optional<std::map<int32_t, PellowBase::HeroData>> HeroDictionary;
  // Owned costume ids in order of arrival; created by the first costume update.
  std::optional<std::vector<int32_t>> CostumeList;

  void SetHeroLevelInfo(int32_t level, int64_t exp);
  void SetHeroExp(int64_t exp);
  void CheckHeroExpDotAlarm();
  void SetHeroList(const std::vector<PellowBase::HeroData>& heroes);
  static PellowBase::HeroData CloneHeroData(const PellowBase::HeroData& hero);
  // Everything but HeroTableId; the maps are refilled, not replaced.
  static void SetHeroData(PellowBase::HeroData& target, const PellowBase::HeroData& source);
  const PellowBase::HeroData* GetHeroData(int32_t heroTableId) const;
  PellowBase::HeroData* GetHeroData(int32_t heroTableId);
  // Fires OnHeroUIUpdate: the hero window, when open, reloads the hero records.
  void UpdateHeroUI();
  static inline CallbackSet<> OnHeroUIUpdate;

  void UpdateCostumeList(const std::vector<int32_t>& costumeIds);
  void UpdateCostumeList(int32_t costumeId);
  void GetCostumeBonus(int32_t& bonusAtk, int32_t& bonusDef, int32_t& bonusHp) const;
  int32_t GetMyCostumeCount() const;
  bool IsHaveCostume(int32_t costumeId) const;
  void UpdateEquipCostumeInfo(int32_t heroId, const std::map<PellowBase::EquipmentSlotType, uint8_t>& equipInfo,
                              int32_t CostumeTableId, int32_t UnequipCostumeTableId);
  void UpdateEquipCostumeInfo(int32_t heroId, const std::map<PellowBase::EquipmentSlotType, uint8_t>& equipInfo);
  void UpdateUnEquipCostumeInfo(int32_t heroId);

  static PellowBase::CharacterDeckData CloneDeckData(const PellowBase::CharacterDeckData& deck);
  static std::vector<PellowBase::DeckInfo> CloneDeckInfos(const std::vector<PellowBase::DeckInfo>& infos);
  // Slot order and LeaderSlotNo do not matter.
  static bool IsSameDeck(const PellowBase::CharacterDeckData& origin, const PellowBase::CharacterDeckData& diff);

  // -- Collections and growth alarms --
  // The collection screens fire it after registering copies.
  MulticastCallback<> OnSlotLevelUpdated;

  void CheckEquipFirtEarnAlarm();
  void CheckEquipGrowthAlarm();
  void CheckMountFirstEarnAlarm();
  void CheckMountGrowthAlarm();
  void OnEquipmentFirstReward(int32_t equipmentTableId);
  void OnEquipmentAllFirstReward(PellowBase::EquipmentSlotType slotType);
  void OnMountFirstReward(int32_t mountTableId);
  void OnMountAllFirstReward(PellowBase::CharacterElementType elementType);

  int32_t GetCheckEquipGrowthCollectionGradeHaveCount(int32_t grade) const;
  int32_t GetCheckEquipGrowthCollectionGradeHaveCount(PellowBase::EquipmentRarityType rarityType, int32_t grade) const;
  int32_t GetCheckEquipGrowthTotalCollectionLevelHaveCount(int32_t level) const;
  int32_t GetCheckEquipGrowthTotalCollectionLevelHaveCount(PellowBase::EquipmentSlotType slotType, int32_t level) const;
  int32_t GetCheckMountGrowthCollectionGradeHaveCount(int32_t grade) const;
  int32_t GetCheckMountGrowthCollectionGradeHaveCount(PellowBase::EquipmentRarityType rarityType, int32_t grade) const;
  int32_t GetCheckMountGrowthTotalCollectionLevelHaveCount(int32_t level) const;
  int32_t GetCheckMountGrowthTotalCollectionLevelHaveCount(PellowBase::CharacterElementType elementType,
                                                           int32_t level) const;

  // -- Rankings --
  std::optional<PellowBase::RankingData> TotalWarMyRankData;
  std::optional<PellowBase::RankingData> TotalWarTopRankerData;
  std::optional<std::vector<PellowBase::RankingData>> TotalWarRankingList;
  std::optional<PellowBase::RankingData> StageMyData;
  std::optional<std::vector<PellowBase::RankingData>> StageRankingList;

  static PellowBase::RankingData CloneRankingData(const PellowBase::RankingData& origin);
  void SetTotalWarMyRank(const PellowBase::RankingData* myRank);
  void SetStageMyData(const PellowBase::RankingData* myRank);
  // Pages accumulate; an entry for a held rank replaces it.
  void SetTotalWarRankingList(const std::vector<PellowBase::RankingData>& rankingList);
  void SetStageRankingList(const std::vector<PellowBase::RankingData>& rankingList);
  void ClearRankingData();
  // The ranked player's gear while the hero window shows them; null empties it.
  void SetRankingUser(const PellowBase::RankingDetailInfoData* serverRankingUserData);
  const std::optional<std::vector<ClientEquipData>>& RankingEquipList() const { return _rankingEquipList; }
  const std::optional<std::vector<ClientEquipmentSlotData>>& RankingEquipSlotList() const {
    return _rankingEquipSlotList;
  }
  const std::optional<std::vector<ClientMountData>>& RankingMountList() const { return _rankingMountList; }
  const std::optional<std::vector<ClientMountSlotData>>& RankingMountSlotList() const { return _rankingMountSlotList; }

  // Binds the character, equipment, mount, hero and costume rows of the common packet table.
  void BindCharacterCommonPackets();

 private:
  const std::map<int32_t, std::set<int32_t>>& _SetEquipItemSkillData(int32_t heroId);
  static bool _ViewingRankedPlayer();
  // Sets (count 1, red) or removes one alarm of DotALARM_TYPE; nothing without a controller.
  static void _ShowCharacterAlarm(int32_t alarmType, bool show);

  std::optional<std::map<int32_t, MulticastCallback<>>> _CharacterDataUpdateAction;
  std::optional<std::map<int32_t, MulticastCallback<const ClientEquipData&>>> _OnEquipmentDataUpdate;
  std::optional<std::vector<ClientEquipData>> _rankingEquipList;
  std::optional<std::vector<ClientEquipmentSlotData>> _rankingEquipSlotList;
  std::optional<std::vector<ClientMountData>> _rankingMountList;
  std::optional<std::vector<ClientMountSlotData>> _rankingMountSlotList;

 public:
  // ==== end characters ====

  // ==== Stages, shop, quests, season pass, total war, attendance, mail, pop-up store ====
  // -- Stages (ServerDataContainerStages.cpp) --
  // One record per stage played: the server's page order, then clears appended.
  std::vector<PellowBase::StageData> StageDataList;
  // Star-area reward ids already taken.
  std::set<int32_t> stageAreaRewardList;

  // The boot's paged stage load; yields false after an error or a bad page.
  Engine::Task<bool> ReqStageDatas();
  void _InitStageDatas(const std::vector<PellowBase::StageData>* stageDatas, int32_t page);
  static PellowBase::StageData CloneStageData(const PellowBase::StageData& originData);
  void UpdateStageClearData(const PellowBase::StageData& stageData);
  const PellowBase::StageData* GetClearData(int32_t stageID) const;
  bool CheckStageClear(int32_t stageID) const;
  int32_t GetClearedStarCount(int32_t stageID) const;
  // Sorts StageDataList by stage id; 0 without records.
  int32_t GetLastCleardStage();
  void UpdateStageStarRewardIdList(const std::vector<int32_t>* stageStarRewardList);
  void UpdateStageStarRewardId(int32_t rewardId) { stageAreaRewardList.insert(rewardId); }
  bool CheckStarAreaRewardInfo(int32_t rewardId) const { return stageAreaRewardList.contains(rewardId); }

  // -- Shop (ServerDataContainerShop.cpp) --
  // Absent until the first catalogue page.
  std::optional<std::map<int32_t, Data::CertifiedShopProductData>> ShopProducts;
  // Absent until the first gacha line-up.
  std::optional<std::vector<PellowBase::ShopGachaData>> ShopGachas;
  // Absent until the first shop state.
  std::optional<ShopUserStateData> ShopState;
  MulticastCallback<> OnShopStateChanged;

  // The boot's paged catalogue load; the free-product badges are recomputed on every outcome.
  Engine::Task<bool> ReqShopDatas();
  // Throws Engine::Error for a merchandise id already in the catalogue (the page fails).
  void _InitShopProducts(const std::vector<PellowBase::ShopMerchandiseData>* merchandiseList, int32_t page);
  // Null before the first page or for an unknown id.
  const Data::CertifiedShopProductData* GetShopProductData(int32_t key) const;
  void SetShopGachas(const std::vector<PellowBase::ShopGachaData>& gachaDatas);
  void SetShopState(const PellowBase::ShopUserStateData* userStateData);
  void SetShopState(const ShopUserStateData* userStateData);
  int32_t GetShopBuyCount(int32_t merchandiseID, PellowBase::ShopResetType resetType) const;
  // -1 without a shop state, a wish-point map or an entry.
  int32_t GetGachaLimitedWishPoint(int32_t keyID) const;
  int64_t GetTotalGachaPoint() const { return _totalGachaPoint; }
  void GachaTotalWishPoinPacket();
  void _AnsGachaTotalWishPoinPacket(int64_t totalGachaPoint) { _totalGachaPoint = totalGachaPoint; }
  void _CheckShopFreeProductAlarm() const;
  void CheckFreeRiderGachaDotAlarm() const {}
  void _SetFreeRiderGachaDotAlarm() const {}

  // -- Quests and achievements (ServerDataContainerQuests.cpp) --
  std::optional<std::vector<PellowBase::AchievementData>> AchievementList;
  // Absent until the first main-quest notify.
  std::optional<PellowBase::MainQuestData> MainQuestInfo;
  std::optional<std::vector<PellowBase::QuestCompleteRewardData>> QuestRepeatCompleteRewardList;
  std::optional<std::vector<PellowBase::QuestData>> QuestRepeatList;
  bool completeAchievementList = false;
  bool completeMainQuestInfo = false;
  bool completeQuestRepeatCompleteRewardList = false;
  bool completeQuestRepeatList = false;
  MulticastCallback<> CallQuestAction;
  std::map<PellowBase::QuestType, MulticastCallback<>> _NotifyQuestAction;

  using QuestRewardCallback = std::function<void(const std::vector<PellowBase::SimpleRewardItem>& rewards)>;
  using QuestErrorCallback = std::function<void(PellowBase::ContentsErrorCode code)>;

  void UpdateAchievementList(const std::vector<PellowBase::AchievementData>& achievements);
  void UpdateAchievement(const PellowBase::AchievementData& achievement);
  void UpdateMainQuestData(const PellowBase::MainQuestData& mainQuest, bool toastmsg);
  void UpdateQuestRepeatList(const std::vector<PellowBase::QuestData>& questDatas);
  void UpdateQuestRepeat(const PellowBase::QuestData& questData);
  void UpdateQuestRepeatCompleteRewardList(const std::vector<PellowBase::QuestCompleteRewardData>& rewards);
  void UpdateQuestCompleteReward(const PellowBase::QuestCompleteRewardData& questData);
  void OnNotifyQuestAction(CallbackId id, std::function<void()> callback, PellowBase::QuestType type);
  void OffNotifyQuestAction(CallbackId id, PellowBase::QuestType type);
  void CallNotifyQuestAction(PellowBase::QuestType type) const;
  // Null without the list or a matching entry.
  const PellowBase::AchievementData* GetAchievementDataToAchievementID(int32_t achievementID) const;
  const PellowBase::AchievementData* GetAchievementDataToQuestId(int32_t questId) const;
  bool CheckMainQuestClearID(int32_t questID, Data::QuestProgressState checkState) const;
  bool CheckMainQuestFinalClear() const;
  int32_t GetMountCount() const;
  int32_t GetMountTableIDCount(int32_t id) const;
  int32_t GetMountGradeCount(int32_t grad) const;
  int32_t GetMountElementTypeCount(PellowBase::CharacterElementType charelement) const;
  int32_t GetMountElementType_GradeCount(PellowBase::CharacterElementType charelement, int32_t grad) const;
  int32_t GetMountType(PellowBase::MountType mountType) const;
  int32_t GetMountType_ElementType(PellowBase::MountType mountType, PellowBase::CharacterElementType charelement) const;
  int32_t GetMountType_Grad(PellowBase::MountType mountType, int32_t grad) const;
  int32_t GetMountType_ElementType_Grad(PellowBase::MountType mountType, PellowBase::CharacterElementType charelement,
                                        int32_t grad) const;
  // Each send keeps its own callbacks; the session pairs answers with sends in order.
  void MainQuestRewardPacketSend(int32_t mainQId, int32_t questId, QuestRewardCallback callBackFunc,
                                 QuestErrorCallback errorCallBack);
  void QuestRewardPacketSend(PellowBase::QuestType qType, int32_t qId, QuestRewardCallback callBackFunc,
                             QuestErrorCallback errorCallBack);
  void QuestCompleteReceiveRewardPacketSend(int32_t qId, QuestRewardCallback callBackFunc,
                                            QuestErrorCallback errorCallBack);
  void QuestReceiveManyRewardPacketSend(const std::map<PellowBase::QuestType, std::vector<int32_t>>& questList,
                                        QuestRewardCallback callBackFunc, QuestErrorCallback errorCallBack);
  void DayWeekQuestResetPacketSend();
  void _QuestToastMsg(int32_t questID, int64_t completCount, int64_t beforeCount) const;
  void _CheckAchievementDotAlarm() const;
  void _CheckDayWeekQuestDotAlarm() const;
  void _UIDayWeekQuestReset() const;
  // The day/week quest list changed under its window.
  static inline CallbackSet<> OnDayWeekQuestReset;
  // A main-quest update arrived; fired before it applies, with the quest it replaces.
  static inline CallbackSet<int32_t> OnMainQuestUpdating;
  // After the update, its notify callbacks included: (mirror, old quest id, new quest id).
  static inline CallbackSet<ServerDataContainer&, int32_t, int32_t> OnMainQuestChanged;
  // The login's main-quest notify was applied.
  static inline CallbackSet<> OnMainQuestLoaded;

  // -- Season pass (ServerDataContainerSeasonPass.cpp) --
  std::optional<PellowBase::PassEventData> _passEventData;
  std::optional<std::vector<PellowBase::PassEventQuestData>> _passEventQuestDatas;
  std::optional<std::vector<PellowBase::PassEventLevelRewardData>> _passEventLevelRewardDatas;

  void SetSeasonPassEventData(const PellowBase::PassEventData* data);
  void UpdateSeasonPassEventData(const PellowBase::PassEventData* data);
  const PellowBase::PassEventData* GetSeasonPassEventData() const;
  bool IsSeasonPassOpened() const;
  void SetSeasonPassEventQuestData(const std::vector<PellowBase::PassEventQuestData>& questList);
  void UpdateSeasonPassEventQuestData(const std::vector<PellowBase::PassEventQuestData>& questList);
  // Null when absent or empty.
  const std::vector<PellowBase::PassEventQuestData>* GetSeasonPassEventQuestDatas() const;
  int32_t GetSeasonPassEventQuestDataCount() const;
  void SetSeasonPassEventLevelRewardData(const std::vector<PellowBase::PassEventLevelRewardData>& rewardList);
  void UpdateSeasonPassEventLevelRewardData(const std::vector<PellowBase::PassEventLevelRewardData>& rewardList);
  const std::vector<PellowBase::PassEventLevelRewardData>* GetSeasonPassEventLevelRewardDatas() const;
  const PellowBase::PassEventLevelRewardData* GetSeasonPassEventLevelRewardData(int32_t passLevel) const;
  void _UpdateSeasonPassUI() const;
  void _CheckSeasonPassQuestDotAlarm() const;
  void _CheckSeasonPassLevelRewardDotAlarm() const;
  // Another pass replaced the one held (the player is told, and its window closes).
  static inline CallbackSet<> OnNewSeasonPass;
  // The pass level or its rewards changed.
  static inline CallbackSet<> OnSeasonPassUIUpdate;
  // The pass quests were checked (after their badges).
  static inline CallbackSet<> OnSeasonPassQuestsChecked;

  // -- Total war (ServerDataContainerTotalWar.cpp) --
  // A copy without HeroId and TotalCombatPower; absent until the first record.
  std::optional<PellowBase::TotalWarInfoData> TotalWarInfo;
  PellowBase::TotalWarDifficult TotalWarDifficultForLocalSelect = PellowBase::TotalWarDifficult::None;

  void SetTotalWarInfo(const PellowShare::Packet::CGPacket::GCEnterTotalWarAnsPacket& packet);
  void SetTotalWarInfo(const PellowShare::Packet::CGPacket::GCSendTotalWarRewardInfoNotifyPacket& packet);
  void _SetTotalWarInfoData(const PellowBase::TotalWarInfoData* totalWarInfoData);
  // Every field but HeroId and TotalCombatPower, which stay 0.
  static PellowBase::TotalWarInfoData _CloneTotalWarInfoData(const PellowBase::TotalWarInfoData& copyData);
  int32_t TotalWarWinCountByDifficult(PellowBase::TotalWarDifficult difficult) const;
  int32_t TotalWarWinCountBySelectedDifficult() const {
    return TotalWarWinCountByDifficult(TotalWarDifficultForLocalSelect);
  }
  void CheckTotalWarRewardDotAlarm() const;

  // -- Attendance, mail and pop-up store (ServerDataContainerAttendance.cpp) --
  std::optional<std::vector<PellowBase::EventAttendanceData>> eventAttendanceDatas;
  std::optional<std::vector<PellowBase::MailData>> MailList;
  MulticastCallback<> OnNewMail;
  MulticastCallback<> OnMailLoaded;
  int32_t _maxServerMailCount = 0;
  // Newest StartDate first.
  std::vector<ClientPopupStoreData> PopupStoreList;

  void SetEventAttendanceDatas(const std::vector<PellowBase::EventAttendanceData>& list);
  void UpdateEventAttendanceData(const PellowBase::EventAttendanceData& data);
  std::optional<std::vector<PellowBase::EventAttendanceData>> GetEventAttendanceAll() const {
    return eventAttendanceDatas;
  }
  int32_t GetEventAttendanceCount() const;
  void _CheckAttendanceAlarm() const;
  int32_t MaxServerMailCount() const { return _maxServerMailCount; }
  void SetMaxServerMailCount(int32_t count) { _maxServerMailCount = count; }
  int32_t GetMailListNowCount() const { return MailList ? static_cast<int32_t>(MailList->size()) : 0; }
  void SetMailList(const std::vector<PellowBase::MailData>& list);
  std::vector<PellowBase::MailData> GetPageNumMailList(int32_t openpage, int32_t listViewCount) const;
  void UpdateMail(int64_t mailId, bool isDelete);
  void UpdateMailList(const std::set<int64_t>& mailIds, bool isDelete);
  void ChageReadMail(int64_t mailId);
  void ChageReadMailList(const std::set<int64_t>& mailIds);
  void CheckNotReadMailDotAlarm() const;
  void SetPopupStoreData(const std::vector<PellowBase::ShopPopUpStoreProceesionData>& list);
  void AddPopupStoreData(const std::vector<PellowBase::ShopPopUpStoreProceesionData>& list);
  ClientPopupStoreData* GetPopupStoreData(int32_t storeID);
  bool HasPopupStoreItem() const;
  void CompletePopupStore(int32_t id);
  // Stores were added (and the list sorted); the records as the server sent them.
  static inline CallbackSet<ServerDataContainer&, const std::vector<PellowBase::ShopPopUpStoreProceesionData>&>
      OnPopupStoresAdded;

  // Binds this section's rows of the common packet table to the live mirror.
  static void BindStageShopPackets();
  static void _BindStagePackets();
  static void _BindShopPackets();
  static void _BindQuestPackets();
  static void _BindSeasonPassPackets();
  static void _BindTotalWarPackets();
  static void _BindAttendancePackets();
  // Sets the alarm to count in red, or removes it at 0; nothing without a controller.
  static void _SetOrRemoveStageShopAlarm(int32_t alarmType, int32_t count);
  // ==== end stages and shop ====

  // ==== Buildings, production, craft, missions, mount training, search ====
  // -- Buildings (ServerDataContainerBuildings.cpp) --
  // One container per ranch table row, in table order; absent until the first building list.
  std::optional<BuildingContainerMap> BuildingMap;
  bool IsInitedBuildingContainer = false;
  // Fired on every change of a building record or of its work slots.
  MulticastCallback<> BuildingMapChageAction;

  void InitBuildingDataContainer();
  // The full building answer (634); ids the ranch table does not hold are logged and skipped.
  void OverwriteBuildingData(const std::vector<PellowBase::BuildingData>* datas,
                             const std::vector<PellowBase::BuildingAssignData>* assignDatas,
                             const std::vector<PellowBase::BuildingMarkCharacterData>* markCharacterDatas);
  // The single-list notify (526); creates the map when the full answer has not come yet.
  void OverwriteBuildingData(const std::vector<PellowBase::BuildingData>* datas);
  // Null for a building the map does not hold (or without a map).
  BuildingDataContainer* FindBuilding(int32_t buildingId);
  const BuildingDataContainer* FindBuilding(int32_t buildingId) const;
  // -1 for a building the map does not hold.
  int32_t GetBuildingLevel(int32_t id) const;
  PellowBase::BuildingType GetCheckAssignCharacter(int64_t id) const;
  std::vector<int64_t> GetBuildingAssignedCharacterIds() const;
  std::map<int64_t, PellowBase::BuildingType> GetBuildingAssignedDic() const;
  // Every work slot's AssignId (0 included when a slot is empty); empty without a map.
  std::set<int64_t> GetLockedCharacterIds() const;
  void CheckBuildingLevelUpAlarm() const;
  void CallQuestBuildingActionEvent() const { BuildingMapChageAction.Fire(); }
  // The ranch's open windows and its building HUD (0: every building) show building records.
  static inline CallbackSet<> OnBuildingUIsRefresh;
  static inline CallbackSet<int32_t> OnBuildingHudRefresh;

  // -- Production, craft, missions, mount training (ServerDataContainerProduction.cpp) --
  class BuildingPubData {
   public:
    std::vector<PellowBase::SimpleRewardItem> rewardList;
    Engine::DateTime nextRewardTime;
    int32_t opportunityCount() const;
  };

  // Indexed by SlotIndex; an empty slot holds none. Never shorter than it was made.
  std::vector<std::optional<PellowBase::MissionData>> StationMissionSlotData =
      std::vector<std::optional<PellowBase::MissionData>>(5);
  int32_t StationMissionCompleteCount = 0;
  Engine::DateTime StationMissionResetTime = Engine::DateTime(1970, 1, 1, 0, 0, 0, 0, Engine::DateTimeKind::Utc);
  std::set<int64_t> StationMissionDispatchCharacters;
  // Absent until the first craft list (the operations read it as empty).
  std::optional<std::vector<PellowBase::CraftData>> BuildingCraftDatas;
  std::optional<std::map<int32_t, PellowBase::BuildingWarehouseData>> BuildingWarehouseDatas;
  std::map<int32_t, PellowBase::BuildingProduceData> BuildingProduceMap;
  std::map<int32_t, PellowBase::BuildingProduceUnitData> BuildingProduceUnitMap;
  std::optional<std::vector<PellowBase::BuildingFountainData>> BuildingFountainDatas;
  std::vector<PellowBase::BuildingDepositData> BankDepositDatas;
  BuildingPubData PubData;
  // Oldest first.
  std::vector<PellowBase::BuildingMountReadySlotData> MountReadySlotDatas;
  std::vector<PellowBase::BuildingMountTrainingData> MountTrainingDatas;
  std::vector<PellowBase::MountBabyData> MountBabyTrainingDatas;

  // Station missions. The slot array's length is the config's StationBaseMissionSlotCount (5 when
  // missing); a SlotIndex past the end grows it.
  void SetBuildingMissionData(const PellowBase::MissionData* missionData, bool updateByPacketDirect);
  void OverwriteBuildingMissionDatas(const std::vector<PellowBase::MissionData>* packetData);
  static PellowBase::MissionData CloneMissionData(const PellowBase::MissionData& missionData);
  // Null for an empty slot; null with a log line for an index outside the array.
  const PellowBase::MissionData* GetStationMissionSlot(int32_t slotIndex) const;
  void AddStationMissionDispatchCharacters(const std::set<int64_t>* characterIdHashSet);
  void RemoveStationMissionDispatchCharacters(const std::set<int64_t>* characterIdHashSet);
  bool HasStationMissionDispatchCharacter(int64_t id) const { return StationMissionDispatchCharacters.contains(id); }
  // Closes every mission not started, then the one in slotIndex when slotIndex >= 0.
  void SetBuildingMissionCountEnd(int32_t slotIndex);
  void _CheckStationMissionAlarm();

  // Forge crafts.
  void OverwriteCraftDatas(const std::vector<PellowBase::CraftData>* craftDatas);
  void AddCraftData(int64_t craftId, int32_t recipeId, Engine::DateTime startTime, Engine::DateTime endTime,
                    Engine::DateTime originEndTime);
  void DeleteCraftData(int64_t craftId);
  void UpdateCraftTime(int64_t craftId, Engine::DateTime endTime);
  void CheckCraftAlarm();

  // Warehouse and production; production records for ids the ranch table lacks are logged and skipped.
  void OverwriteBuildingWarehouseDatas(const std::vector<PellowBase::BuildingWarehouseData>* packetData);
  void OverwriteBuildingWarehouseData(const PellowBase::BuildingWarehouseData* warehouseData);
  void OverwriteBuildingProduceDatas(const std::vector<PellowBase::BuildingProduceData>* buildingProduceDatas);
  void OverwriteBuildingProduceUnitDatas(const std::vector<PellowBase::BuildingProduceUnitData>* datas);
  void OverwriteBuildingProduceData(const PellowShare::Packet::CGPacket::GCBuildingProduceGainAnsPacket& packetData);

  // Fountain, bank and pub.
  void OverwriteFountainDatas(const std::vector<PellowBase::BuildingFountainData>* buildingFountainDatas);
  void OverWriteBankDepositDatas(const std::vector<PellowBase::BuildingDepositData>* depositDatas);
  void OverwritePubDatas(Engine::DateTime nextTime);

  // Gym.
  void OverwriteMountReadySlotDatas(const std::vector<PellowBase::BuildingMountReadySlotData>* datas);
  void OnMountTameEnd(int64_t trainMountId);
  void UpdateMountBabyDatas(const std::vector<PellowBase::MountBabyData>* datas);
  void UpdateMountBabyData(const PellowBase::MountBabyData* data);
  void OnCompleteMountBabyTame(int64_t trainMountBabyId);
  void _CheckMountTrainAlaram() const;
  void _CheckMountBabyTrainAlaram() const;
  static PellowBase::BuildingMountReadySlotData _CloneMountReadySlotData(
      const PellowBase::BuildingMountReadySlotData& copyData);
  static PellowBase::BuildingMountTrainingData _CloneMountTrainingData(
      const PellowBase::BuildingMountTrainingData& copyData);
  static PellowBase::MountBabyData _CloneMountBabyData(const PellowBase::MountBabyData& copyData);
  // The orders of the gym's lists: ready mounts oldest first, babies by ascending gauge.
  static bool _SortMountTrainReadyData(const PellowBase::BuildingMountReadySlotData& a,
                                       const PellowBase::BuildingMountReadySlotData& b);
  static bool _SortMountBabyTrainData(const PellowBase::MountBabyData& a, const PellowBase::MountBabyData& b);

  // -- Search areas and capture missions (ServerDataContainerSearch.cpp) --
  // The records live in the core's SearchData map; null / level 1 for a map without one.
  const PellowBase::SearchData* GetSearchDataByMapId(int32_t mapId) const;
  int32_t GetSearchLevel(int32_t mapId) const;
  const PellowBase::SearchSpotData* GetSearchPointData(int32_t mapId, int32_t spotIndex) const;
  void SetSearchData(const PellowShare::Packet::CGPacket::GCSearchRefreshAnsPacket& ansPacket);
  void SetSearchDataByChangeLevel(const PellowShare::Packet::CGPacket::GCChangeSearchLevelAnsPacket& ansPacket);
  void UpdateSearchData(int32_t searchMapId, int32_t spotIndex, uint8_t clear);
  static std::vector<PellowBase::SearchSpotData> _CloneSpotDatas(const std::vector<PellowBase::SearchSpotData>& origin);
  // Map alarms 31-40 for maps 1-10, then 20 (and 28); another map id is logged and counts nowhere.
  void CheckSearchMapDotAlarm() const;
  // The capture missions changed under the search area window.
  static inline CallbackSet<> OnSearchAreaRefresh;

  void SetSearchCaptureMissionDatas(const std::vector<PellowBase::SearchCaptureMissionData>* datas);
  // A map id repeated in one list keeps its first record (logged).
  void SetSearchCaptureMissionRewardDatas(const std::vector<PellowBase::SearchCaptureMissionRewardTimeData>* datas);
  void UpdateSearchCaptureMissionData(const PellowBase::SearchCaptureMissionData& data);
  void UpdateSearchCaptureMissionRewardData(const PellowBase::SearchCaptureMissionRewardTimeData& data);
  // Missing level or mission rows change nothing (logged).
  void UpdateSearchCaptureMissionMount(int32_t searchMapId, int32_t mountId);
  const PellowBase::SearchCaptureMissionData* GetSearchCaptureMissionData(int32_t searchMapId,
                                                                          int32_t searchLevel) const;
  const PellowBase::SearchCaptureMissionRewardTimeData* GetSearchCaptureMissionRewardData(int32_t searchMapId) const;
  // Missing rows answer not complete (logged) unless the level was already rewarded.
  bool CheckSearchCaptureMissonClear(int32_t searchMapId, int32_t searchLevel) const;
  void UpdateAllSearchCaptureMissionReward(Engine::DateTime nextRewardTime);
  const PellowBase::SearchCaptureMissionRewardTimeData* GetCanRewardSearchCaptureMissionRewardData() const;
  void AddSearchAreaLevelUpState(int32_t mapId);
  bool IsSearchAreaLevelUpOn(int32_t mapId);
  static PellowBase::SearchCaptureMissionData CopyCaptureMissionData(const PellowBase::SearchCaptureMissionData& data);
  static PellowBase::SearchCaptureMissionRewardTimeData CopyCaptureMissionRewardData(
      const PellowBase::SearchCaptureMissionRewardTimeData& data);
  // The capture-mission notify (4823) in its fixed order.
  void ApplyCaptureMissionUpdate(const PellowShare::Packet::CGPacket::GCUpdateCaptureMissionNotiPacket& packet);

  // Binds the building, ranch activity and search rows of the common packet table and the
  // station and building entries of the game session's RequestOperationMirror.
  void BindRanchSearchCommonPackets();

 private:
  void _EnsureMissionSlots();
  Drovane::TimerHandle _stationMissionTimer;
  Drovane::TimerHandle _craftAlarmTimer;
  std::optional<std::vector<PellowBase::SearchCaptureMissionData>> _searchCaptureMissionDatas;
  // In arrival order, one per map id.
  std::optional<std::vector<PellowBase::SearchCaptureMissionRewardTimeData>> _searchCaptureMissionRewardTimeDatas;
  std::optional<std::vector<int32_t>> _searchAreaLevelUpCheckList;

 public:
  // ==== end ranch and search ====
};

}  // namespace VantrelPuzzle::Network
