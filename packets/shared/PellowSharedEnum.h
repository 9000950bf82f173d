/*
 * Gathers compile-time limits, intervals and marker values under one class name; every member is
 * static, so no object is needed.
 */
#pragma once
#include <cstdint>
#include <string_view>

namespace PellowBase {

// Constants shared by client and servers.
class PellowSharedEnum {
 public:
  static constexpr uint16_t DEVELOPMENT_VERSION = 209;
  static constexpr int32_t CG_MAX_PACKET_SIZE = 8192;
  static constexpr int32_t DEFAULT_PACKET_SIZE = 8192;
  // Both fragment markers are non-zero, so a zero-initialised field equals neither of them.
  static constexpr int32_t FRAGMENT_PACKET_ONGOING = 1;
  static constexpr int32_t FRAGMENT_PACKET_FINISH = 2;
  static constexpr int32_t MIN_NAME_LEN = 2;
  static constexpr int32_t MAX_NAME_LEN = 15;
  static constexpr int64_t INVALID_FOOT_PRINT = 0;
  static constexpr int32_t INVALID_UNIQUE_ID = 0;
  static constexpr int32_t INVALID_USER_ID = 0;
  static constexpr int32_t PACKET_HEADER_SIZE = 4;
  // The value and name agree on milliseconds: 10000 is ten seconds, and 60000 below is a minute.
  static constexpr int32_t PLAYER_UPDATE_INTERVAL_TICK_TENSEC = 10000;
  static constexpr int32_t PLAYER_UPDATE_INTERVAL_TICK_MINUTE = 60000;
  static constexpr int32_t PLAYER_LOGON_CHECK_ALLOW_TICK = 10000;
  // Util::CheckLogonByUpdateTime reads this as milliseconds, so its window is 70 seconds; changing
  // the number moves that check.
  static constexpr int32_t PLAYER_LOGON_CHECK_TICK = 70000;
  static constexpr int32_t GAMESVR_KEEPALIVE_MAX_HOLD_SECONDS = 600;
  static constexpr std::string_view ADMIN_COMMAND_GO = "go";
  static constexpr int32_t RANK_PAGE_ELEM_COUNT = 10;
  // This marker and OUT_OF_RANK are -1, while the invalid ids above are 0, so a test against zero
  // does not catch them.
  static constexpr int32_t INVALID_POINT = -1;
  static constexpr int32_t OUT_OF_RANK = -1;
  static constexpr uint8_t MAX_SEARCH_BATTLE_CLEAR_COUNT = 3;
  static constexpr int32_t SEARCH_REFRESH_SLOT_COUNT = 5;
  static constexpr int32_t MAX_BUILDING_ASSIGN_SLOT_COUNT = 5;
  static constexpr int32_t MAIL_COUNT_PER_PAGE = 20;
  static constexpr int32_t MAX_LOADED_MAIL_COUNT = 100;
  static constexpr int32_t MAX_COLLECTION_GRADE = 5;
};

}  // namespace PellowBase
