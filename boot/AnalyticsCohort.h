#pragma once
#include <string>
#include <utility>
#include <vector>

#include "boot/ICohort.h"

namespace VantrelPuzzle::Boot {

// Sends most milestones to the analytics service, each led by the five
// player parameters (server, in_date, user_map, user_lv, user_quest).
class AnalyticsCohort : public ICohort {
 public:
  void Init() override {}
  void TestEvent(const std::string&, const std::string&) override {}
  void InitLogin() override {}
  void Purchase(const std::string& currencyCode, float revenue, int quantity, const std::string& contentType,
                const std::string& orderId, const std::string& productId) override;
  void CompleteQuest(int questId) override;
  void SuccessLogin() override;
  void PopUpProduct(int productId) override;
  void RewardedAd(const std::string& rewardAdName) override;
  void ResultStoryStage(int stageId, int result) override;
  void SendPreregistrationReward() override;

  // "MM/dd/yyyy HH:mm:ss".
  static std::string InvariantDate(int64_t unixSeconds);

 private:
  void _Begin();
  void _Send(const std::string& name);
  std::vector<std::pair<std::string, std::string>> _params;
};

}  // namespace VantrelPuzzle::Boot
