#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "PellowRecords.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace Engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Drovane {
class DisableStateButton;
}

namespace VantrelPuzzle::GameItem {
class ItemComponent;
}

namespace VantrelPuzzle::Data {
class EventAttendanceScheduleData;
}

namespace VantrelPuzzle::Lobby {

// One day slot of the attendance window.
class UIAttendanceItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, UIAttendanceItem)
  ENGINE_COMPONENT(UIAttendanceItem)
  Engine::Ref<Engine::GameObject> fxEffect;
  Engine::Ref<GameItem::ItemComponent> itemComponent;
  Engine::Ref<Engine::GameObject> imgRewardComplete;
  Engine::Ref<Engine::Text> tmpDay;
  void RemapReferences(const Engine::CloneMap& map) override;
};

// Attendance events, one per page: the day slots, today's reward with its
// stamp, and paging between the events copied when the window opened.
class UIAttendance : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, UIAttendance)
  ENGINE_COMPONENT(UIAttendance)

  static constexpr int SlotCount = 30;
  static constexpr const char* StampState = "CheckInStamp";

  // The layout: the slot template, the stamp, the time text and the buttons
  // bound "OnClickGetItem", "OnClickNext", "OnClickPrev" and "Close".
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  Engine::Ref<UIAttendanceItem> attendanceItem;
  Engine::Ref<Engine::GameObject> attendanceTransform;
  Engine::Ref<Engine::GameObject> achieveStamp;
  Engine::Ref<Engine::Text> tmpTimeLimit;
  Engine::Ref<Drovane::DisableStateButton> disableStateButton;

  void Init();
  void OnClickNext();
  void OnClickPrev();
  // Shows event page `page`, wrapping past either end to the other.
  void ChagePage(int page);
  void OnClickGetItem();
  void OnClickDisable();
  void Update() override;
  void RemapReferences(const Engine::CloneMap& map) override;

  // What the page shows, for the owner and tests.
  int nowPage() const { return _nowPage; }
  int maxPage() const { return _maxPage; }
  int32_t getItemId() const { return _getItemId; }
  int64_t getItemAmount() const { return _getItemAmount; }
  bool closeBlocked() const { return _blockClose; }
  const std::vector<Engine::Ref<UIAttendanceItem>>& slots() const { return _AttendanceObjectList; }
  const std::optional<PellowBase::EventAttendanceData>& shownRecord() const { return _nowAttendanceData; }

 private:
  void _SetMakeItemObject();
  void _SetPageViewInit(const PellowBase::EventAttendanceData& record);
  void _SetDDayTimeText();
  void _SendEventAttendanceCompleteReqPacket();
  static Engine::Task<> _StartAniStamp(Engine::Ref<UIAttendance> self, PellowBase::SimpleRewardItem reward);
  bool _ShortEvent() const;

  std::vector<Engine::Ref<UIAttendanceItem>> _AttendanceObjectList;
  std::optional<PellowBase::EventAttendanceData> _nowAttendanceData;
  const Data::EventAttendanceScheduleData* _nowAttendanceTableData = nullptr;
  int _nowPage = 0;
  int _maxPage = 0;
  std::vector<PellowBase::EventAttendanceData> _EventAttendanceDatas;
  int32_t _getItemId = 0;
  int64_t _getItemAmount = 0;
  bool _loggedTooManyDays = false;
};

}  // namespace VantrelPuzzle::Lobby
