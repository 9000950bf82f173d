#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/PlatformServices.h"
#include "platform/StandInConfig.h"

namespace VantrelPuzzle::Platform {

class FrameQueue;

// Keeps the registered channels and the schedule, one entry per id, and
// records every call. `Deliver` moves what is due to the delivered list.
class StandInLocalNotifications : public ILocalNotificationService {
 public:
  void RegisterChannel(const NotificationChannel& channel) override;
  void Schedule(const LocalNotification& notification) override;
  void Cancel(int64_t id) override;
  void CancelAllScheduled() override;
  void CancelAllDelivered() override;
  void CancelAll() override;

  // Tests: the scheduled ones due at `localNow` are shown.
  void Deliver(const Engine::DateTime& localNow);
  // By id.
  const LocalNotification* FindScheduled(int64_t id) const;

  std::vector<NotificationChannel> channels;
  std::vector<LocalNotification> scheduled;  // in scheduling order
  std::vector<LocalNotification> delivered;
};

// A request stays pending for permissionFrames frames, then takes
// permissionResult ("granted" or "denied").
class StandInPermissions : public IRuntimePermissions {
 public:
  StandInPermissions(const StandInConfig& config, FrameQueue& frames) : _config(config), _frames(frames) {}
  bool HasPermission(const std::string& permission) const override;
  void Request(const std::string& permission) override;
  PermissionStatus Status(const std::string& permission) const override;
  // Tests: granted from the start.
  void Grant(const std::string& permission) { _status[permission] = PermissionStatus::Granted; }

 private:
  const StandInConfig& _config;
  FrameQueue& _frames;
  std::map<std::string, PermissionStatus> _status;
};

}  // namespace VantrelPuzzle::Platform
