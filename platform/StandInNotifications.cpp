#include "platform/StandInNotifications.h"

#include <algorithm>

#include "platform/PlatformCalls.h"
#include "platform/StandInServices.h"

namespace VantrelPuzzle::Platform {

void StandInLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  PlatformCalls::Announce("local notifications");
  PlatformCalls::Record("Notifications.RegisterChannel " + channel.id + " importance " +
                        std::to_string(channel.importance));
  std::erase_if(channels, [&](const NotificationChannel& c) { return c.id == channel.id; });
  channels.push_back(channel);
}

void StandInLocalNotifications::Schedule(const LocalNotification& notification) {
  PlatformCalls::Record("Notifications.Schedule " + std::to_string(notification.id) + " " +
                        notification.fireTime.ToString("yyyy-MM-dd HH:mm") + " " + notification.title);
  std::erase_if(scheduled, [&](const LocalNotification& n) { return n.id == notification.id; });
  scheduled.push_back(notification);
}

void StandInLocalNotifications::Cancel(int64_t id) {
  PlatformCalls::Record("Notifications.Cancel " + std::to_string(id));
  std::erase_if(scheduled, [&](const LocalNotification& n) { return n.id == id; });
  std::erase_if(delivered, [&](const LocalNotification& n) { return n.id == id; });
}

void StandInLocalNotifications::CancelAllScheduled() {
  PlatformCalls::Record("Notifications.CancelAllScheduled " + std::to_string(scheduled.size()));
  scheduled.clear();
}

void StandInLocalNotifications::CancelAllDelivered() {
  PlatformCalls::Record("Notifications.CancelAllDelivered " + std::to_string(delivered.size()));
  delivered.clear();
}

void StandInLocalNotifications::CancelAll() {
  PlatformCalls::Record("Notifications.CancelAll");
  scheduled.clear();
  delivered.clear();
}

void StandInLocalNotifications::Deliver(const Engine::DateTime& localNow) {
  for (auto it = scheduled.begin(); it != scheduled.end();) {
    if (it->fireTime <= localNow) {
      delivered.push_back(*it);
      it = scheduled.erase(it);
    } else {
      ++it;
    }
  }
}

const LocalNotification* StandInLocalNotifications::FindScheduled(int64_t id) const {
  for (const auto& n : scheduled)
    if (n.id == id) return &n;
  return nullptr;
}

bool StandInPermissions::HasPermission(const std::string& permission) const {
  return Status(permission) == PermissionStatus::Granted;
}

void StandInPermissions::Request(const std::string& permission) {
  PlatformCalls::Announce("runtime permissions");
  PlatformCalls::Record("Permissions.Request " + permission);
  if (Status(permission) == PermissionStatus::Granted) return;
  _status[permission] = PermissionStatus::Pending;
  const bool granted = _config.permissionResult == "granted";
  _frames.After(std::max(1, _config.permissionFrames), [this, permission, granted] {
    _status[permission] = granted ? PermissionStatus::Granted : PermissionStatus::Denied;
    PlatformCalls::Record("Permissions." + std::string(granted ? "Granted " : "Denied ") + permission);
  });
}

PermissionStatus StandInPermissions::Status(const std::string& permission) const {
  auto it = _status.find(permission);
  return it == _status.end() ? PermissionStatus::NotRequested : it->second;
}

}  // namespace VantrelPuzzle::Platform
