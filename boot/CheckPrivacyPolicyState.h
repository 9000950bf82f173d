#pragma once

namespace VantrelPuzzle::Boot {

// The stored privacy-policy consent (absent reads as false).
class CheckPrivacyPolicyState {
 public:
  static constexpr const char* _SaveKey = "PrivacyPolicyState";
  static bool GetPrivacyPolicyState();
  static void SetPrivacyPolicyState(bool isState);
  static void DeletePrivacyPolicyState();
};

}  // namespace VantrelPuzzle::Boot
