/*
 * Passes each reported player event on to a list of cohort objects. CreateUnder makes the manager,
 * Awake fills its list, and the report methods loop over that list. Most arguments go through
 * unchanged, but a preregistration purchase turns into a reward report and a stage result into a
 * number.
 */
#include "boot/CohortManager.h"

#include <string>

#include "boot/AnalyticsCohort.h"
#include "boot/AttributionCohort.h"
#include "engine/GameObject.h"

namespace VantrelPuzzle::Boot {

CohortManager* CohortManager::CreateUnder(Engine::Transform* parent) {
  // An existing manager is returned where it is; it is not moved under `parent`.
  if (IsAssigned()) return Instance();
  Engine::GameObject* go = Engine::GameObject::Create("CohortManager");
  if (parent) go->transform()->SetParent(parent, false);
  go->AddComponent<CohortManager>();
  return Instance();
}

void CohortManager::Awake() {
  Drovane::Singleton<CohortManager>::Awake();
  // A repeated Awake keeps the current list, including one changed through Cohorts().
  if (_built) return;
  _built = true;
  _cohorts.clear();
  _cohorts.push_back(std::make_shared<AnalyticsCohort>());
  _cohorts.push_back(std::make_shared<AttributionCohort>());
}

void CohortManager::Init() {
  for (auto& c : _cohorts) c->Init();
}
void CohortManager::InitLoginData() {
  for (auto& c : _cohorts) c->InitLogin();
}
void CohortManager::CallEvent(const std::string& eventName, const std::string& value) {
  for (auto& c : _cohorts) c->TestEvent(eventName, value);
}
void CohortManager::SendPurchaseEvent(const std::string& currencyCode, float revenue, int quantity,
                                      const std::string& contentType, const std::string& orderId,
                                      const std::string& productId) {
  // This product goes out as a reward only: price, quantity and order id are dropped, and Purchase
  // is not called for it.
  if (productId == PreregistrationProductId) {
    SendPreregistrationReward();
    return;
  }
  for (auto& c : _cohorts) c->Purchase(currencyCode, revenue, quantity, contentType, orderId, productId);
}
void CohortManager::SendPreregistrationReward() {
  for (auto& c : _cohorts) c->SendPreregistrationReward();
}
void CohortManager::SendCompletedQuestEvent(int questId) {
  for (auto& c : _cohorts) c->CompleteQuest(questId);
}
void CohortManager::SendSuccessLogin() {
  for (auto& c : _cohorts) c->SuccessLogin();
}
void CohortManager::SendPopupProduct(int id) {
  for (auto& c : _cohorts) c->PopUpProduct(id);
}
void CohortManager::SendRewardedAd(const std::string& adName) {
  for (auto& c : _cohorts) c->RewardedAd(adName);
}
void CohortManager::ResultStoryStage(int stageId, bool win) {
  // Cohorts receive 1 for a win and 2 for a loss, so 0 is never sent from here.
  for (auto& c : _cohorts) c->ResultStoryStage(stageId, win ? 1 : 2);
}

}  // namespace VantrelPuzzle::Boot
