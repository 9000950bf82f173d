#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Lobby {

// The vocabulary of red dots; names are the ones the screens and tables use.
enum class DotALARM_TYPE : int32_t {
  업적_ALL_보상_받기_가능 = 0,
  업적_일반탭_받기_가능 = 1,
  업적_캐릭터탭_받기_가능 = 2,
  업적_배틀탭_받기_가능 = 3,
  업적_아이템탭_받기_가능 = 4,
  업적_목장탭_받기_가능 = 5,
  퀘스트_ALL_보상_받기_가능 = 6,
  퀘스트_일일퀘_보상_받기_가능 = 7,
  퀘스트_주간퀘_보상_받기_가능 = 8,
  기차역_임무_보상_받기_가능 = 9,
  길들이기_완료 = 10,
  훈련소_송아지_획득 = 11,
  새로_획득한_캐릭터_존재 = 12,
  새로_길들이기_끝난_마운트_존재 = 13,
  은행_만기_출금_가능 = 14,
  대장간_제작_완료 = 15,
  분수대_룰렛_돌리기_가능 = 16,
  캐릭터_광고_가챠_가능 = 17,
  전투_광고_부활_가능 = 18,
  상점_무료_상품_구매_가능 = 19,
  탐색_발견_마운트_남음 = 20,
  탐색_광고_스테미나_회복_가능 = 21,
  총력전_보상_획득_가능 = 22,
  건물_레벨업_시간_완료 = 23,
  우편함_미독_편지_존재 = 24,
  옵션_계정_연동_보상_획득_가능 = 25,
  도감_새로_등록한_캐릭터_있음 = 26,
  출석_보상_획득_가능 = 27,
  메뉴_전투_확인 = 28,
  총력전_랭킹_보상_획득_가능 = 29,
  총력전_점수_보상_획득_가능 = 30,
  탐색_발견_1지역_마운트_남음 = 31,
  탐색_발견_2지역_마운트_남음 = 32,
  탐색_발견_3지역_마운트_남음 = 33,
  탐색_발견_4지역_마운트_남음 = 34,
  탐색_발견_5지역_마운트_남음 = 35,
  탐색_발견_6지역_마운트_남음 = 36,
  탐색_발견_7지역_마운트_남음 = 37,
  탐색_발견_8지역_마운트_남음 = 38,
  탐색_발견_9지역_마운트_남음 = 39,
  탐색_발견_10지역_마운트_남음 = 40,
  목장_관련_ALL_알림 = 41,
  퀘스트_일일퀘_성공_보상_받기_가능 = 42,
  퀘스트_주간퀘_성공_보상1_받기_가능 = 43,
  퀘스트_주간퀘_성공_보상2_받기_가능 = 44,
  펍_야바위_가능 = 45,
  유저_레벨업_가능 = 46,
  로비_캐릭터_종합_알림 = 999,
  도감_장비_성장 = 1000,
  도감_장비_성장_머리 = 1001,
  도감_장비_성장_악세 = 1002,
  도감_장비_성장_상의 = 1003,
  도감_장비_성장_하의 = 1004,
  도감_장비_성장_장갑 = 1005,
  도감_장비_성장_신발 = 1006,
  도감_마운트_성장 = 1007,
  도감_마운트_성장_불 = 1008,
  도감_마운트_성장_얼음 = 1009,
  도감_마운트_성장_바람 = 1010,
  도감_마운트_성장_빛 = 1011,
  도감_마운트_성장_어둠 = 1012,
  도감_장비_획득_보상 = 1013,
  도감_장비_획득_보상_머리 = 1014,
  도감_장비_획득_보상_악세 = 1015,
  도감_장비_획득_보상_상의 = 1016,
  도감_장비_획득_보상_하의 = 1017,
  도감_장비_획득_보상_장갑 = 1018,
  도감_장비_획득_보상_신발 = 1019,
  도감_마운트_획득_보상 = 1020,
  도감_마운트_획득_불 = 1021,
  도감_마운트_획득_얼음 = 1022,
  도감_마운트_획득_바람 = 1023,
  도감_마운트_획득_빛 = 1024,
  도감_마운트_획득_어둠 = 1025,
  시즌패스_일일퀘_보상_받기_가능 = 9999,
  시즌패스_주간퀘_보상_받기_가능 = 10000,
  시즌패스_패스퀘_보상_받기_가능 = 10001,
  시즌패스_ALL_퀘스트_보상_받기_가능 = 10002,
  시즌패스_레벨업_보상_받기_가능 = 10003,
  시즌패스_ALL_알림 = 10004,
  캐릭터_전체_일괄_장비_장착_가능 = 99999,
  캐릭터1_일괄_장비_장착_가능 = 100000,
  캐릭터2_일괄_장비_장착_가능 = 100001,
  캐릭터3_일괄_장비_장착_가능 = 100002,
  MAX = 100003,
};

enum class DotALARM_COLOR : int32_t { Red = 0, Blue = 1, Green = 2, Yellow = 3 };
enum class DotALARM_SHOW_TYPE : int32_t { Count = 0, Active = 1 };

// One alarm's count, colour and subscribers. Subscribers are keyed by a token
// (C++ callables cannot be compared), and fired over a snapshot so one may
// unsubscribe while firing.
class DotAlarmData {
 public:
  using Callback = std::function<void()>;
  using Token = uint64_t;

  explicit DotAlarmData(DotALARM_TYPE type) : AlarmType(type) {}

  DotALARM_TYPE AlarmType;
  DotALARM_COLOR AlarmColor = DotALARM_COLOR::Red;
  int32_t Count() const { return _count; }
  bool IsActive() const { return _count > 0; }

  // Stores the colour, then the count, then calls every subscriber (also when unchanged).
  void UpdateCount(int32_t count, DotALARM_COLOR color);
  Token Subscribe(Callback callback);
  void Unsubscribe(Token token);
  // Drops every subscriber.
  void Remove() { onChangeElement.clear(); }
  size_t SubscriberCount() const { return onChangeElement.size(); }

 private:
  int32_t _count = 0;
  // The subscribers, in subscription order.
  std::vector<std::pair<Token, Callback>> onChangeElement;
  // Process-wide, so a token never names a subscriber of a later entry of the same type.
  static inline Token _next = 1;
};

// The one in-memory store of red dots, keyed by alarm type. Nothing is saved.
class DotAlarmController : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, DotAlarmController)

  // The live controller, or null; producers do nothing without one.
  static DotAlarmController* Instance() { return _instance; }

  // Creates the entry (count 0, Red) when missing.
  DotAlarmData& GetAlarm(DotALARM_TYPE type);
  void UpdateAlarm(DotALARM_TYPE type, int32_t count, DotALARM_COLOR color = DotALARM_COLOR::Red);
  // Sets Red and 0 and notifies when the entry exists; creates nothing.
  void RemoveAlarm(DotALARM_TYPE type);
  bool IsAlarmActive(DotALARM_TYPE type) const;
  // Clears every entry's subscribers, then empties the map.
  void Remove();

  // Observation for tests and the console: every write in order.
  struct Write {
    DotALARM_TYPE type;
    int32_t count;
    DotALARM_COLOR color;
  };
  const std::vector<Write>& Writes() const { return _writes; }
  void ClearWrites() { _writes.clear(); }
  bool HasEntry(DotALARM_TYPE type) const { return _dicAlarmElement.count(type) != 0; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline DotAlarmController* _instance = nullptr;
  std::map<DotALARM_TYPE, DotAlarmData> _dicAlarmElement;
  std::vector<Write> _writes;
};

}  // namespace VantrelPuzzle::Lobby
