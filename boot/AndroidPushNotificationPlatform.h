#pragma once
#include "boot/IPushNotificationPlatform.h"

namespace VantrelPuzzle::Platform {
class ILocalNotificationService;
class IRuntimePermissions;
}  // namespace VantrelPuzzle::Platform

namespace VantrelPuzzle::Boot {

// Local notifications on one high-importance channel. Reaches the device
// through the current platform services; without them every call does nothing.
class AndroidPushNotificationPlatform : public IPushNotificationPlatform {
 public:
  static constexpr const char* _AndroidChannelId = "Local";
  static constexpr const char* ChannelName = "Local Push";
  static constexpr const char* ChannelDescription = "Local Notifications";
  static constexpr int ChannelImportance = 4;
  static constexpr const char* PostNotificationsPermission = "android.permission.POST_NOTIFICATIONS";

  Engine::Routine Init() override;
  void RemoveLocalPush(NotificationRemoveType notificationType, int64_t id) override;
  void SendLocalPush(const std::string& title, const std::string& body, int64_t key,
                     Engine::DateTime reserveTime) override;

 private:
  static Platform::ILocalNotificationService* _Service();
  static Platform::IRuntimePermissions* _Permissions();
};

}  // namespace VantrelPuzzle::Boot
