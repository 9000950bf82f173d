#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <vector>

#include "PellowRecords.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace Engine {
class GameObject;
class LoopGridView;
class LoopGridViewItem;
class Text;
}  // namespace Engine

namespace VantrelPuzzle {
class UITimeCounterComponent;
}

namespace VantrelPuzzle::Mail {

class MailUI;

// One mail row: its name, collect or delete, and the expired look.
class MailElement : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Mail, MailElement)
  ENGINE_COMPONENT(MailElement)
  MailElement() = default;
  // A copy is bound to nothing until it is filled.
  MailElement(const MailElement& other);

  static MailElement* Build(Engine::GameObject* go);

  Engine::Ref<Engine::Text> desc;
  Engine::Ref<Engine::Text> numText;
  // Counts down to the mail's expiry; its end gives the row the expired look.
  Engine::Ref<UITimeCounterComponent> expireTimeComponentAction;
  Engine::Ref<Engine::GameObject> timerGroup;
  Engine::Ref<Engine::GameObject> sendBtn;
  Engine::Ref<Engine::GameObject> deleteBtn;
  Engine::Ref<Engine::GameObject> overTimeBtn;
  Engine::Ref<Engine::GameObject> deleteDimmdImg;

  void SetMailData(const PellowBase::MailData& mailData, MailUI* mailUI);
  void SetIndex(int index);
  void OnClickMail();
  void OnClickGetItem();
  void OnClickDeleteMail();
  void OnClickOverTime();
  // Binds the row's buttons to this row (each copy binds its own).
  void BindButtons();
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  // Heard of nothing yet: a mail's change reaches the row through the box's reload.
  void _OnMailUpdated(int64_t mailId, const PellowBase::MailData& mailData);
  void _ShowExpired();
  Engine::Ref<MailUI> _mailUI;
  std::optional<PellowBase::MailData> _mailData;
  bool _bound = false;
};

// The detail panel of one mail.
class MailDetailInfo : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Mail, MailDetailInfo)
  ENGINE_COMPONENT(MailDetailInfo)

  Engine::Ref<Engine::Text> desc;
  Engine::Ref<Engine::Text> sender;
  Engine::Ref<Engine::Text> title;
  Engine::Ref<Engine::Text> sendTime;
  Engine::Ref<UITimeCounterComponent> expireTimeComponentAction;
  Engine::Ref<Engine::GameObject> SendBtn;
  Engine::Ref<Engine::GameObject> DeleteBtn;
  Engine::Ref<Engine::GameObject> overTimeBtn;
  Engine::Ref<Engine::GameObject> DeleteDimmdImg;
  std::optional<PellowBase::MailData> MailData;

  void Show(const PellowBase::MailData& mailData);
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _ShowExpired();
};

// The mail box: pages of 20 out of the mirror's mail cache, loading the
// next batch when a page needs more; collecting and deleting one mail or a page.
class MailUI : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Mail, MailUI)
  ENGINE_COMPONENT(MailUI)

  static constexpr int PageSize = 20;
  static constexpr const char* RowTemplate = "UIMail_ListItem";

  // The layout: the list, the page number, the notice, the detail panel and
  // the buttons bound "OnClickPrev", "OnClickNext", "OnClickAllGetItem",
  // "OnClickAllDelete", "OnClickDetailInfoClose", "OnClickToPopupGetItem",
  // "OnClickToPopupDelete" and "Close".
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  Engine::Ref<Engine::LoopGridView> listView;
  Engine::Ref<MailDetailInfo> detailInfo;
  Engine::Ref<Engine::GameObject> textNoMail;
  Engine::Ref<Engine::Text> pageNumber;

  // Opens the box, loading a first batch when fewer than 20 mails are cached.
  static void ShowMail();
  void Init();
  void OnClickPrev();
  void OnClickNext();
  void OnClickAllGetItem();
  void OnClickAllDelete();
  void OnClickDetailInfoClose();
  void OnClickToPopupGetItem();
  void OnClickToPopupDelete();
  void ShowMailDetailInfo(const PellowBase::MailData& mail);
  void OnGetMailItem(const PellowBase::MailData& mail);
  void OnDeleteMailItem(const PellowBase::MailData& mail);
  void SetDeleteOn() { deleteOn = true; }

  int nowPage() const { return _NowPage; }
  int pageMaxCount() const { return _PageMaxCount; }
  const std::vector<PellowBase::MailData>& pageMails() const { return pageMailList; }
  // The page count of a server total: 20 a page, 1 to 5 pages.
  static int PageCountOf(int32_t total);
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _SetPageCount();
  void _ReLoadMailList(bool repos);
  bool _NextMailLoad();
  void _RequestBatch();
  void _OnBatchLoaded();
  void _SetPageNumber();
  void _SendPacketGetMailItem(const PellowBase::MailData& mail);
  void _SendPacketDeleteMailItem(const PellowBase::MailData& mail);
  void _AfterDelete();
  Engine::LoopGridViewItem* _OnGetItemByIndex(Engine::LoopGridView* grid, int index);

  int _PageConstMaxNum = 5;
  int _PageMaxCount = 1;
  int _NowPage = 1;
  std::vector<PellowBase::MailData> pageMailList;
  bool deleteOn = false;
  bool _listInited = false;
  // Batch requests whose answer has not come: each answer redraws the page,
  // and the mirror's callback stays until the last one lands.
  int _batchesInFlight = 0;
};

}  // namespace VantrelPuzzle::Mail

namespace VantrelPuzzle::Shop {

using Mail::MailUI;

}  // namespace VantrelPuzzle::Shop
