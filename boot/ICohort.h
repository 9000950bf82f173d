/*
 * Gives the different analytics services one set of calls, so that game events can be reported
 * without the caller knowing which service receives them.
 */
#pragma once
#include <string>

namespace VantrelPuzzle::Boot {

// One outside analytics service: decides which reports it forwards and how.
class ICohort {
 public:
  // Virtual, so that an implementation deleted through an ICohort pointer runs its own destructor.
  virtual ~ICohort() = default;
  virtual void Init() = 0;
  virtual void TestEvent(const std::string& eventName, const std::string& value) = 0;
  virtual void InitLogin() = 0;
  virtual void Purchase(const std::string& currencyCode, float revenue, int quantity, const std::string& contentType,
                        const std::string& orderId, const std::string& productId) = 0;
  virtual void CompleteQuest(int questId) = 0;
  virtual void SuccessLogin() = 0;
  virtual void PopUpProduct(int productId) = 0;
  virtual void RewardedAd(const std::string& rewardAdName) = 0;
  virtual void ResultStoryStage(int stageId, int result) = 0;
  virtual void SendPreregistrationReward() = 0;
};

}  // namespace VantrelPuzzle::Boot
