#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "PellowFwd.h"
#include "data/ShopTable.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace Engine {
class GameObject;
class Image;
class Text;
class Toggle;
class Transform;
}  // namespace Engine

namespace VantrelPuzzle::Data {
class IItem;
}

namespace VantrelPuzzle::Shop {

// One listed gacha: its design row (with the server's products written in),
// the server's sale dates and the mirror's products.
struct GachaPageData {
  const Data::ShopGachaData* tableData = nullptr;
  Engine::DateTime SaleStartDate;
  Engine::DateTime SaleEndDate;
  std::optional<Data::CertifiedShopProductData> freeProductData;
  std::optional<Data::CertifiedShopProductData> productdata;
  std::optional<Data::CertifiedShopProductData> tenProductdata;
  bool checkSell = false;

  bool HasTimeLimit() const { return SaleEndDate > SaleStartDate; }
};

// One cost or count widget: the item's icon and a count.
class GachaAssetItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, GachaAssetItem)
  ENGINE_COMPONENT(GachaAssetItem)
  Engine::Ref<Engine::GameObject> itemImage;
  Engine::Ref<Engine::Text> itemCount;

  // A null item hides the widget (a cost type without a cost item).
  void SetItemData(const Data::IItem* item, int64_t cost);
  // The player's total of the item's type covers the cost; with no item only a
  // free product can be paid.
  bool IsEnough() const;
  const Data::IItem* item() const { return _item; }
  int64_t cost() const { return _cost; }
  void SetFree(bool free) { _free = free; }
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  const Data::IItem* _item = nullptr;
  int64_t _cost = 0;
  bool _free = false;
};

// The view of one page.
class GachaDetailItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, GachaDetailItem)
  ENGINE_COMPONENT(GachaDetailItem)
  Engine::Ref<Engine::Text> title;
  Engine::Ref<Engine::Text> explain;
  void SetText(const std::string& titleLocal, const std::string& explainLocal);
  void RemapReferences(const Engine::CloneMap& map) override;

  // Template kind of the catalog's page views: a view with its title and text.
  static constexpr const char* TemplateKind = "GachaDetailItem";
  static void RegisterTemplate();
  static Engine::GameObject* Build(const std::string& name);
};

// The gacha scene's window: one page per gacha on sale, its one-, ten- and
// free advert draws, tickets, wish points, sale time and the rate popup.
class UIGachaPage : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, UIGachaPage)
  ENGINE_COMPONENT(UIGachaPage)

  static constexpr const char* _LockKey = "UIShopGacha";

  // The layout: texts, widgets, groups and the buttons bound "OnClickOneBtn",
  // "OnClickTenBtn", "OnClickFreeAd", "ClickGachaInfo", "OnClickPrev",
  // "OnClickNext" and "Close".
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  Engine::Ref<Engine::Text> textTime;
  Engine::Ref<GachaAssetItem> topMenuAsset;
  std::vector<Engine::Ref<GachaAssetItem>> oneBuyAssets;
  std::vector<Engine::Ref<GachaAssetItem>> tenBuyAssets;
  Engine::Ref<Engine::Text> limitText;
  Engine::Ref<Engine::Text> freeResetText;
  Engine::Ref<Engine::GameObject> itemPos;
  Engine::Ref<Engine::GameObject> freeGroupBtns;
  Engine::Ref<Engine::GameObject> NomalGroupBtns;
  Engine::Ref<Engine::GameObject> adFreeBtn;
  Engine::Ref<Engine::GameObject> selectButtonRoot;
  // One dot per page under gridDot, copied from imgDot; the shown page's is white.
  Engine::Ref<Engine::GameObject> gridDot;
  Engine::Ref<Engine::Image> imgDot;
  std::vector<Engine::Ref<Engine::Image>> dotImgs;
  // Opens every card of a draw by itself; follows the stored option.
  Engine::Ref<Engine::Toggle> autoOpenToggleBtn;
  bool autoOpen = false;

  void OnOpen() override;
  void Close() override;
  void ExitGacha();
  void OnClickChagePgae(bool isNext);
  void OnClickOneBtn();
  void OnClickTenBtn();
  void OnClickFreeAd();
  void OnClickAutoClickEnable(bool isOn);
  void ClickGachaInfo();
  void OnClickOpenRate() {}
  void PageViewChage(bool isOn);

  // The pages of the server's gachas in list order: each finds its design row
  // (skipped, logged, without one) and gets the server's products written into
  // it; a time-limited sale already over is left out.
  static std::vector<GachaPageData> ListPages(const std::vector<PellowBase::ShopGachaData>& serverGachas,
                                              Data::ShopGachaTable& designRows, Engine::DateTime now);
  // Next and previous wrap around.
  static int ChangedPage(int nowPage, int totalPages, bool isNext);
  // Tickets pay 1 on the one-draw when one is held and 10 on the ten-draw when
  // ten are; otherwise the draw shows its product's cost.
  struct TicketUse {
    bool one = false;
    bool ten = false;
  };
  static TicketUse TicketsFor(int32_t ticketId, int64_t held);
  // Wish points left: the maximum less the mirror's points (-1 for none).
  static int32_t WishPointsLeft(int32_t maximum, int32_t points) { return points < 0 ? maximum : maximum - points; }

  const std::vector<GachaPageData>& pages() const { return _GaChaPageDatas; }
  int nowPage() const { return nowPageNum; }
  // The page's built view; null while the views load or after a failed load.
  GachaDetailItem* PageView(int page) const;
  void RemapReferences(const Engine::CloneMap& map) override;
  void Update() override;

 private:
  void InitPage();
  void _InitShopData();
  void _ChagePageViewDataSet();
  void _OnDotPage(int page);
  // The pages' views, one after the other in page order; then the dots and the first page.
  void _LoadPageView(size_t page);
  void _OnPageViewLoaded(size_t page, const Engine::AsyncOperationHandle<Engine::GameObject>& load);
  void _OnPageViewsBuilt();
  // Gives back a view load still pending: the pages were rebuilt or the window went.
  void _DropPendingView();
  void _ButtonSetting();
  // The ticket the gacha takes, with the player's count, on the top widget.
  void _TicketCount();
  // The item a cost type pays with: diamonds, gold, or none (0).
  static int32_t _GetItemID(PellowBase::ShopCostType costType);
  void _DefultButtonCost(bool oneBtn, bool tenBtn);
  void _SetGachaLimitCount();
  void _ButtonGroupSelect();
  bool _CheckBuyFreeAdCount() const;
  // The one or ten draw once the rider stack has room: the sale, the cost, the purchase.
  void _StartDraw(bool ten);
  void _StartOneGacha() { _StartDraw(false); }
  // The free draw: the rewarded advert, then its purchase.
  void _StartAdGacha();
  void _ShowMaxStackPopup();
  void _PurchaseMerchandise(int32_t gachaid, const Data::CertifiedShopProductData& productData, bool ten);
  void _OnPurchaseSuccessOne(const std::vector<PellowBase::SimpleRewardItem>& rewards);
  void _OnPurchaseSuccessTen(const std::vector<PellowBase::SimpleRewardItem>& rewards);
  void _OnPurchaseSuccess(const std::vector<PellowBase::SimpleRewardItem>& rewards, bool ten);
  void _OnPurchaseFailure(PellowBase::ContentsErrorCode error);
  void _OnCompleteGachaPlay();

  std::vector<GachaPageData> _GaChaPageDatas;
  std::vector<Engine::Ref<GachaDetailItem>> _GaChaPagePres;
  // The view load under way; a completion whose generation is not the current
  // one is stale (the pages were rebuilt or the window closed) and is given back unseen.
  Engine::AsyncOperationHandle<Engine::GameObject> _viewLoad;
  uint32_t _viewGeneration = 0;
  int nowPageNum = 0;
  int totalPageCount = 0;
  GachaPageData nowPageData;
};

}  // namespace VantrelPuzzle::Shop
