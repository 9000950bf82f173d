#pragma once
#include <cstdint>
#include <string>

#include "engine/Routine.h"
#include "engine/core/DateTime.h"

namespace VantrelPuzzle::Boot {

enum class NotificationRemoveType : int32_t { ID = 0, Scheduled = 1, Delivered = 2, All = 3 };

// The seam to the device's notification service.
class IPushNotificationPlatform {
 public:
  virtual ~IPushNotificationPlatform() = default;
  // May wait over several frames (the permission request).
  virtual Engine::Routine Init() = 0;
  virtual void RemoveLocalPush(NotificationRemoveType notificationType, int64_t id) = 0;
  // `reserveTime` is local time; a notification with the same key replaces the old one.
  virtual void SendLocalPush(const std::string& title, const std::string& body, int64_t key,
                             Engine::DateTime reserveTime) = 0;
};

}  // namespace VantrelPuzzle::Boot
