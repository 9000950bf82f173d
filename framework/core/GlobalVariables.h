#pragma once

namespace Drovane {

// Debug switches of developer panels. Nothing in the client reads
// start_random_user_on; the others are set by developer tools only.
class GlobalVariables {
 public:
  static inline bool start_random_user_on = false;
  static inline bool unlockContents_off = false;
  static inline bool skipPrologue = false;
  static inline bool superAttack = false;
  static inline bool superEnemyAttack = false;
};

}  // namespace Drovane
