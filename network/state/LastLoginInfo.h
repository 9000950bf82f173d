#pragma once
#include <optional>
#include <string>

#include "PellowEnums.h"

namespace VantrelPuzzle::Boot {

using PellowBase::LoginPlatformType;

// The stored login the boot sends to the servers. The key is a bearer
// secret: it lives only in the owner-only settings file and is never logged.
struct LastLoginInfo {
  static constexpr const char* SaveKey = "LastLoginInfo";

  LoginPlatformType platform = LoginPlatformType::None;
  std::string key;

  // Nullopt when none is stored; a corrupt record counts as none (logged).
  static std::optional<LastLoginInfo> GetLastLoginInfo();
  // A different key than the stored one first clears the stage-map play data.
  static void SetLastLoginInfo(LoginPlatformType platformType, const std::string& loginKey);
  static void DeleteLoginInfo();
};

}  // namespace VantrelPuzzle::Boot
