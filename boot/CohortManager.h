#pragma once
#include <memory>
#include <string>
#include <vector>

#include "boot/ICohort.h"
#include "engine/Transform.h"
#include "engine/core/TypeName.h"
#include "framework/core/Singleton.h"

namespace VantrelPuzzle::Boot {

// The one entry point of player-milestone reports: each call goes to every
// cohort in list order. The list is fixed when the manager is created
// (analytics, then attribution).
class CohortManager : public Drovane::Singleton<CohortManager> {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Boot, CohortManager)
  ENGINE_COMPONENT(CohortManager)

  static constexpr const char* PreregistrationProductId = "preregistration_reward_box_01";

  // Made under `parent` (the root) when none exists yet.
  static CohortManager* CreateUnder(Engine::Transform* parent);

  void Init();
  void InitLoginData();
  void CallEvent(const std::string& eventName, const std::string& value);
  void SendPurchaseEvent(const std::string& currencyCode, float revenue, int quantity, const std::string& contentType,
                         const std::string& orderId, const std::string& productId);
  void SendPreregistrationReward();
  void SendCompletedQuestEvent(int questId);
  void SendSuccessLogin();
  void SendPopupProduct(int id);
  void SendRewardedAd(const std::string& adName);
  void ResultStoryStage(int stageId, bool win);

  // Tests replace the list.
  std::vector<std::shared_ptr<ICohort>>& Cohorts() { return _cohorts; }

 protected:
  void Awake() override;

 private:
  std::vector<std::shared_ptr<ICohort>> _cohorts;
  bool _built = false;
};

}  // namespace VantrelPuzzle::Boot
