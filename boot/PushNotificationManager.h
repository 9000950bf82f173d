#pragma once
#include <memory>
#include <optional>

#include "boot/IPushNotificationPlatform.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeName.h"
#include "framework/core/Singleton.h"
#include "gameui/common/OptionSettings.h"

namespace VantrelPuzzle::Boot {

// Local notifications while the game is in the background: going away
// schedules the earliest moment of each switched-on kind and the come-back
// reminders; coming back cancels every scheduled one.
class PushNotificationManager : public Drovane::Singleton<PushNotificationManager> {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Boot, PushNotificationManager)
  ENGINE_COMPONENT(PushNotificationManager)

  static constexpr int ComebackCount = 10;
  static constexpr const char* ComebackTitleKey = "SystemInfo/LocalPushTitle_ComeBack";
  static constexpr const char* ComebackBodyKey = "SystemInfo/LocalPush_ComeBack";

  // Null until the manager has started.
  std::shared_ptr<IPushNotificationPlatform> pushNotificationPlatform;

  void RemoveLocalPush(NotificationRemoveType notificationType, int64_t id);
  void ReserveLocalPush(const std::string& title, const std::string& body, int64_t key, Engine::DateTime reserveTime);
  // Both store the option record at once.
  void LocalPushEnable(LocalPushType localPushType, bool enable);
  void NightTimeAllow(bool allow);

  // The earliest UTC moment of the kind for the current mirror, if any.
  static std::optional<Engine::DateTime> EarliestTime(LocalPushType localPushType);

  void Start() override;
  void OnApplicationPause(bool paused) override;

 private:
  void _ReserveLocalPush(LocalPushType localPushType, Engine::DateTime reserveTime);
  // Dispatches to the kind's reservation below; other kinds have none.
  void _ReserveLocalPushByType(LocalPushType localPushType);
  // The kind's earliest candidate, requested at that time in local time.
  void _ReserveEarliest(LocalPushType localPushType);
  void _ReserveBuildingLevelUp();
  void _ReserveStationMissionComplete();
  void _ReserveForgeCraftComplete();
  void _ReserveProduceStorageMax();
  void _ReserveBankDepositMature();
  void _ReserveSearchTicketMax();
  void _ReserveComebackPush();
};

}  // namespace VantrelPuzzle::Boot
