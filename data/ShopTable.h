/*
 * Declares the row types and tables behind the shop: products, gacha entries, pop-up offers and
 * pop-up restrictions. Each row class is paired with a RowColumns specialization that binds column
 * names to its members, and each table offers a Load that takes JSON, a datas vector for the rows
 * and a private id map for lookups. CertifiedShopProductData sits on top of these: it extends the
 * server's merchandise data with display fields and is the object asked whether a product shows,
 * is free or can be bought. Load has to run before a table's getters have rows to return.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "PellowEnums.h"
#include "PellowRecords.h"
#include "data/IItem.h"
#include "data/SharedTableEnums.h"
#include "data/ShopMerchandiseData.h"
#include "data/TableDate.h"
#include "data/TableEnums.h"
#include "data/TableSchema.h"

namespace VantrelPuzzle::Data {

class ShopData final : public IShowOrder {
 public:
  int32_t Id = 0;
  // The key GetShopData takes. Id is a separate number that serves as the ordering tie-break in
  // SubOrder.
  int32_t MerchandiseId = 0;
  std::string Name;
  std::string ExplainSimple;
  PellowBase::ItemType ExplainSimpleIcon = PellowBase::ItemType::None;
  std::string Explain;
  MainShopSlotType SlotType = MainShopSlotType::None;
  std::string ProductIcon;
  // The Data:: qualifier is needed because the member has the same name as its enum and hides it
  // inside the class. The same holds for BandType in CertifiedShopProductData.
  Data::BandType BandType = Data::BandType::None;
  PellowBase::ShopMerchandiseType MerchandiseType = PellowBase::ShopMerchandiseType::None;
  MainShopTabType MainShopTab = MainShopTabType::Common;
  std::string Pid_AOS;
  std::string Pid_IOS;
  // Both sale dates stay as the table's text. Code that compares times goes through
  // SaleStartDateTime and SaleEndDateTime instead.
  std::string SaleStartDate;
  std::string SaleEndDate;
  PellowBase::ShopLimitUserType LimitUserType = PellowBase::ShopLimitUserType::None;
  PellowBase::ShopLimitQuestType LimitQuestCondition = PellowBase::ShopLimitQuestType::None;
  int32_t LimitQuestConditionValue = 0;
  // Selects the counter that ShopUserStateData::BuyLImit returns. Week counts in BuyLImitWeek, for
  // example, while None falls to the default branch and counts in BuyLImitInfinite.
  PellowBase::ShopResetType BuyLimitResetType = PellowBase::ShopResetType::None;
  int32_t BuyLimitCount = 0;
  PellowBase::ShopCostType CostType = PellowBase::ShopCostType::None;
  // 64-bit, unlike the counts around it, so do not narrow it to int32_t when passing a price on.
  int64_t CostValue = 0;
  int32_t RewardId = 0;
  int32_t RewardCount = 0;
  int32_t ShowOrder = 0;
  bool IsMainKeyMerchandise = false;

  // Passes the column text to this date's own LazyDate on each call, so the start and the end
  // never share a converted value.
  Engine::DateTime SaleStartDateTime() const { return _saleStartDate.Get(SaleStartDate); }
  Engine::DateTime SaleEndDateTime() const { return _saleEndDate.Get(SaleEndDate); }
  // The first sort key, with SubOrder deciding ties. If ids 3 and 7 both have ShowOrder 2,
  // MainOrder is equal and the ids settle their order.
  int32_t MainOrder() const override { return ShowOrder; }
  int32_t SubOrder() const override { return Id; }
  // Against the device's UTC clock.
  bool IsOutOfDate() const;
  const std::string& GetProductID() const { return Pid_AOS; }

 private:
  // The two LazyDate members are not in RowColumns, so they are not table columns and take their
  // input from the strings above.
  LazyDate _saleStartDate;
  LazyDate _saleEndDate;
};

template <>
struct RowColumns<ShopData> {
  using R = ShopData;
  // A tuple rather than an array, because each Col carries a pointer to a member of a different
  // type. A field added to ShopData is not read from the table until it has an entry here, and the
  // quoted name has to match the table's column.
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("MerchandiseId", &R::MerchandiseId),
                                          Col("Name", &R::Name),
                                          Col("ExplainSimple", &R::ExplainSimple),
                                          Col("ExplainSimpleIcon", &R::ExplainSimpleIcon),
                                          Col("Explain", &R::Explain),
                                          Col("SlotType", &R::SlotType),
                                          Col("ProductIcon", &R::ProductIcon),
                                          Col("BandType", &R::BandType),
                                          Col("MerchandiseType", &R::MerchandiseType),
                                          Col("MainShopTab", &R::MainShopTab),
                                          Col("Pid_AOS", &R::Pid_AOS),
                                          Col("Pid_IOS", &R::Pid_IOS),
                                          Col("SaleStartDate", &R::SaleStartDate),
                                          Col("SaleEndDate", &R::SaleEndDate),
                                          Col("LimitUserType", &R::LimitUserType),
                                          Col("LimitQuestCondition", &R::LimitQuestCondition),
                                          Col("LimitQuestConditionValue", &R::LimitQuestConditionValue),
                                          Col("BuyLimitResetType", &R::BuyLimitResetType),
                                          Col("BuyLimitCount", &R::BuyLimitCount),
                                          Col("CostType", &R::CostType),
                                          Col("CostValue", &R::CostValue),
                                          Col("RewardId", &R::RewardId),
                                          Col("RewardCount", &R::RewardCount),
                                          Col("ShowOrder", &R::ShowOrder),
                                          Col("IsMainKeyMerchandise", &R::IsMainKeyMerchandise)};
};

class ShopTable {
 public:
  static constexpr std::string_view ExcelName = "ShopTable";
  // A sale start equal to it means the product has no sale period.
  static const Engine::DateTime EmptyDateTime;

  // Holds the rows by value, while the getters hand out pointers to ShopData. Growing or
  // reordering this vector would leave any pointer into it dangling or aimed at another row.
  std::vector<ShopData> datas;

  // A list from the shared pool; dropping the handle hands it back.
  struct ReturnToPool {
    // unique_ptr calls this only for a non-null list, in place of delete. The deleter has no
    // state, so the pool it returns to lies outside any single ShopTable. The handle owns the list
    // but not the rows its pointers refer to.
    void operator()(std::vector<const ShopData*>* list) const;
  };
  using PooledList = std::unique_ptr<std::vector<const ShopData*>, ReturnToPool>;

  void Load(const nlohmann::json& root, std::string_view file);
  // Gives a pointer rather than a reference, so test it for null before use.
  const ShopData* GetShopData(int32_t merchandiseId) const;
  // Rows of the type not out of date, by show order then id.
  PooledList GetShopDatas(PellowBase::ShopMerchandiseType merchandiseType) const;
  static size_t PooledListsForTests();

 private:
  // Keyed by merchandise id to match GetShopData's argument, not by the row's Id.
  std::unordered_map<int32_t, uint32_t> _byMerchandise;
};

// One shop product: the server's sale terms joined with the shop row's display fields.
class CertifiedShopProductData final : public Network::ShopMerchandiseData, public IShowOrder {
 public:
  // Explicit, so server data does not turn into a joined product through a silent conversion.
  explicit CertifiedShopProductData(const Network::ShopMerchandiseData& serverShopData);

  // The texts are held as own strings rather than as pointers into a ShopData row, so they do not
  // depend on that row's lifetime.
  std::string ProductID;
  std::string LocalizedName;
  std::string LocalizedExplainSimple;
  PellowBase::ItemType ExplainSimpleIcon = PellowBase::ItemType::None;
  std::string LocalizedDescription;
  MainShopTabType MainShopTab = MainShopTabType::Common;
  MainShopSlotType SlotType = MainShopSlotType::None;
  std::string IconPath;
  Data::BandType BandType = Data::BandType::None;
  int32_t ShowOrder = 0;
  bool IsMainKeyMerchandise = false;

  int32_t MainOrder() const override { return ShowOrder; }
  // Ties break on the merchandise id here but on the row Id in ShopData. Products with equal
  // ShowOrder can therefore come out in a different order than their rows do.
  int32_t SubOrder() const override { return MerchandiseId; }

  // Dates against the device's UTC clock; counts and quests from the mirror.
  bool IsVisibleProduct() const;
  bool IsPurchasableAndFree() const;
  bool IsFreeAdShopDataOn() const;
  void ShowProductInfoUI() const;
  // At most one of the callbacks runs, once; see IShopPurchaseServices.
  void Purchase(std::function<void()> success, std::function<void()> fail) const;

 private:
  bool _IsFreeOffer(PellowBase::ShopMerchandiseType type) const;
  // The callbacks are taken by value, so they can outlive the caller's scope while a purchase is
  // pending. Whatever they capture by reference has to live that long too.
  void _PurchaseIAP(std::function<void()> success, std::function<void()> fail) const;
  void _PurchaseMerchandise(std::function<void()> success, std::function<void()> fail) const;
};

class ShopGachaData {
 public:
  int32_t Id = 0;
  int32_t GachaId = 0;
  std::string GachaName;
  std::string GachaExplain;
  std::string GachaPrefab;
  int32_t Gacha1MerchandiseId = 0;
  int32_t Gacha1FreeMerchandiseId = 0;
  int32_t Gacha10MerchandiseId = 0;
  int32_t Gacha1LimitedWishPoint = 0;
  // A limit from the table. The player's current points are kept apart from it, in
  // ShopUserStateData::GachaLimitedWishPoint.
  int32_t LimitedWishPointMax = 0;
  int32_t GachaTicketId = 0;
  // Text only: unlike ShopData, this row has no LazyDate members, so code that needs times has to
  // convert the dates itself.
  std::string SaleStartDate;
  std::string SaleEndDate;
};

template <>
struct RowColumns<ShopGachaData> {
  using R = ShopGachaData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("GachaId", &R::GachaId),
                                          Col("GachaName", &R::GachaName),
                                          Col("GachaExplain", &R::GachaExplain),
                                          Col("GachaPrefab", &R::GachaPrefab),
                                          Col("Gacha1MerchandiseId", &R::Gacha1MerchandiseId),
                                          Col("Gacha1FreeMerchandiseId", &R::Gacha1FreeMerchandiseId),
                                          Col("Gacha10MerchandiseId", &R::Gacha10MerchandiseId),
                                          Col("Gacha1LimitedWishPoint", &R::Gacha1LimitedWishPoint),
                                          Col("LimitedWishPointMax", &R::LimitedWishPointMax),
                                          Col("GachaTicketId", &R::GachaTicketId),
                                          Col("SaleStartDate", &R::SaleStartDate),
                                          Col("SaleEndDate", &R::SaleEndDate)};
};

class ShopGachaTable {
 public:
  static constexpr std::string_view ExcelName = "ShopGachaTable";
  std::vector<ShopGachaData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  // Returns a reference, so a missing id cannot show up as null the way it can with the pointer
  // getters of the neighbouring tables.
  const ShopGachaData& GetData(int32_t id) const;

 private:
  std::unordered_map<int32_t, uint32_t> _byGacha;
};

class ShopPopUpStoreData {
 public:
  int32_t Id = 0;
  int32_t PopUpMerchandiseId = 0;
  std::string PopUpName;
  std::string PopUpExplain;
  // A duration, where the other sale rows have a start and an end date. The row alone therefore
  // does not tell when an offer ends.
  double SalePeriodSec = 0;
  // May be empty or hold several ids. ShopPopUpStoreRestrictTable::GetData takes one id per call,
  // so a caller has to loop.
  std::vector<int32_t> RestrictIds_array;
};

template <>
struct RowColumns<ShopPopUpStoreData> {
  using R = ShopPopUpStoreData;
  // RestrictIds_array binds a whole vector, so a column is not limited to a single value.
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("PopUpMerchandiseId", &R::PopUpMerchandiseId),
                                          Col("PopUpName", &R::PopUpName),
                                          Col("PopUpExplain", &R::PopUpExplain),
                                          Col("SalePeriodSec", &R::SalePeriodSec),
                                          Col("RestrictIds_array", &R::RestrictIds_array)};
};

class ShopPopUpStoreTable {
 public:
  static constexpr std::string_view ExcelName = "ShopPopUpStoreTable";
  std::vector<ShopPopUpStoreData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  const ShopPopUpStoreData* GetPopupStoreData(int32_t targetId) const;

 private:
  std::unordered_map<int32_t, uint32_t> _byId;
};

class ShopPopUpStoreRestrictData {
 public:
  int32_t Id = 0;
  PellowBase::ShopPopUpRectrictType Type = PellowBase::ShopPopUpRectrictType::None;
  // A bare number that can only be interpreted together with Type.
  int32_t Value = 0;
};

template <>
struct RowColumns<ShopPopUpStoreRestrictData> {
  using R = ShopPopUpStoreRestrictData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id), Col("Type", &R::Type), Col("Value", &R::Value)};
};

class ShopPopUpStoreRestrictTable {
 public:
  static constexpr std::string_view ExcelName = "ShopPopUpStoreRestrictTable";
  std::vector<ShopPopUpStoreRestrictData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  const ShopPopUpStoreRestrictData* GetData(int32_t targetId) const;

 private:
  std::unordered_map<int32_t, uint32_t> _byId;
};

}  // namespace VantrelPuzzle::Data
