/*
 * Registers the notification channel, asks for the notification permission, and then schedules or
 * cancels local notifications by id. Init belongs before the first SendLocalPush, because each
 * notification names the channel that Init registers. The services are looked up for each
 * operation and not stored.
 */
#include "boot/AndroidPushNotificationPlatform.h"

#include "engine/core/Log.h"
#include "platform/StandInServices.h"

namespace VantrelPuzzle::Boot {

Platform::ILocalNotificationService* AndroidPushNotificationPlatform::_Service() {
  Platform::PlatformStandIns* set = Platform::PlatformStandIns::Current();
  return set ? &set->notifications : nullptr;
}

Platform::IRuntimePermissions* AndroidPushNotificationPlatform::_Permissions() {
  Platform::PlatformStandIns* set = Platform::PlatformStandIns::Current();
  return set ? &set->permissions : nullptr;
}

Engine::Routine AndroidPushNotificationPlatform::Init() {
  // Android shows a notification only on a channel that exists, so the channel is registered
  // first, whatever the user later answers about the permission.
  if (Platform::ILocalNotificationService* service = _Service())
    service->RegisterChannel({_AndroidChannelId, ChannelName, ChannelDescription, ChannelImportance});
  Platform::IRuntimePermissions* permissions = _Permissions();
  if (!permissions) co_return;
  // The routine then yields a frame at a time while the answer is pending. There is no time limit,
  // but it also ends when the services go away. A refusal ends it just like a grant, so its end
  // does not mean that notifications are allowed.
  permissions->Request(PostNotificationsPermission);
  // The services may go with a restart while this waits: look them up each frame.
  while ((permissions = _Permissions()) != nullptr &&
         permissions->Status(PostNotificationsPermission) == Platform::PermissionStatus::Pending)
    co_yield nullptr;
}

void AndroidPushNotificationPlatform::RemoveLocalPush(NotificationRemoveType type, int64_t id) {
  Platform::ILocalNotificationService* service = _Service();
  if (!service) return;
  switch (type) {
    case NotificationRemoveType::ID:
      // The one case that reads id: it has to be the key that was given to SendLocalPush.
      service->Cancel(id);
      break;
    case NotificationRemoveType::Scheduled:
      service->CancelAllScheduled();
      break;
    case NotificationRemoveType::Delivered:
      service->CancelAllDelivered();
      break;
    case NotificationRemoveType::All:
      service->CancelAll();
      break;
    default:
      // A value cast from outside the enum cancels nothing, and the log shows its number.
      Engine::Log::Warningf("push: unknown remove type {}; nothing cancelled", static_cast<int>(type));
  }
}

void AndroidPushNotificationPlatform::SendLocalPush(const std::string& title, const std::string& body, int64_t key,
                                                    Engine::DateTime reserveTime) {
  Platform::ILocalNotificationService* service = _Service();
  if (!service) return;
  Platform::LocalNotification n;
  n.id = key;
  n.channelId = _AndroidChannelId;
  n.title = title;
  n.body = body;
  n.fireTime = reserveTime;
  service->Schedule(n);
}

}  // namespace VantrelPuzzle::Boot
