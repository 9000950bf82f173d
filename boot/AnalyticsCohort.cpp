/*
 * Builds each analytics event in one shared parameter list and sends it by name. An event method
 * calls _Begin, which empties the list and adds the player parameters, then appends its own values
 * and calls _Send. That order matters: values appended before _Begin would be lost. Missing server
 * data gives default texts instead of holding the event back, while a missing analytics service
 * drops it.
 */
#include "boot/AnalyticsCohort.h"

#include <cstdio>
#include <ctime>

#include "boot/PlatformManager.h"
#include "engine/core/Format.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Boot {
namespace {
const char* ServerName(Network::ServerType t) {
  switch (t) {
    case Network::ServerType::Dev: return "Dev";
    case Network::ServerType::QA: return "QA";
    case Network::ServerType::Personal1: return "Personal1";
    case Network::ServerType::Personal2: return "Personal2";
    case Network::ServerType::Personal3: return "Personal3";
    case Network::ServerType::LocalHost: return "LocalHost";
    case Network::ServerType::Live: return "Live";
  }
  // A value outside the listed server types leaves the switch and gives an empty name.
  return "";
}
}  // namespace

std::string AnalyticsCohort::InvariantDate(int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  // Converts to UTC, so the device's time zone does not change the text, and writes into the local
  // tm instead of a buffer shared with other callers.
  gmtime_r(&t, &tm);
  char text[80];
  // tm_mon counts from 0 and tm_year from 1900, hence the additions: 0 seconds has month 0 and
  // year 70 and prints "01/01/1970 00:00:00".
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return text;
}

void AnalyticsCohort::_Begin() {
  _params.clear();
  auto* controller = Network::NetworkController::Instance();
  _params.emplace_back("server", controller ? ServerName(controller->serverType) : "");
  auto* mirror = Network::ServerDataContainer::TryInstance();
  // Without server data the date and quest become empty and the map and level become "0". The
  // parameters are still added, so events keep the same leading entries in the same order.
  _params.emplace_back("in_date", mirror ? InvariantDate(mirror->CreationTime.ToUnixSeconds()) : "");
  _params.emplace_back("user_map", mirror ? std::to_string(mirror->GetLastCleardStage()) : "0");
  _params.emplace_back("user_lv", mirror ? std::to_string(mirror->HeroLevel) : "0");
  // && binds tighter than ?:, so both pointers are tested before the quest id is read.
  _params.emplace_back("user_quest",
                       mirror && mirror->MainQuestInfo ? std::to_string(mirror->MainQuestInfo->QuestTableId) : "");
}

void AnalyticsCohort::_Send(const std::string& name) {
  if (auto* analytics = PlatformManager::Analytics()) analytics->LogEvent(name, _params);
}

// The unnamed quantity, content type and order id belong to the interface and are not sent.
void AnalyticsCohort::Purchase(const std::string& currencyCode, float revenue, int, const std::string&,
                               const std::string&, const std::string& productId) {
  _Begin();
  _params.emplace_back("shop_id", productId);
  _params.emplace_back("shop_currency_code", currencyCode);
  _params.emplace_back("shop_price", Engine::Format::CompositeInvariant("{0}", revenue));
  _Send("log_shop_iap");
}

// The argument is not used: idx is the main quest id from the server data, the same source that
// _Begin reads for user_quest.
void AnalyticsCohort::CompleteQuest(int) {
  _Begin();
  auto* mirror = Network::ServerDataContainer::TryInstance();
  _params.emplace_back("idx", mirror && mirror->MainQuestInfo ? std::to_string(mirror->MainQuestInfo->QuestTableId) : "");
  _Send("log_quest");
}

void AnalyticsCohort::SuccessLogin() {
  _Begin();
  _Send("log_game_connect");
}

void AnalyticsCohort::PopUpProduct(int productId) {
  _Begin();
  _params.emplace_back("shop_id", std::to_string(productId));
  _Send("log_shop_pop");
}

void AnalyticsCohort::RewardedAd(const std::string& rewardAdName) {
  _Begin();
  _params.emplace_back("reward_type", rewardAdName);
  _Send("log_reward_ad");
}

void AnalyticsCohort::ResultStoryStage(int stageId, int result) {
  _Begin();
  _params.emplace_back("idx", std::to_string(stageId));
  _params.emplace_back("result", std::to_string(result));
  _Send("log_map_result");
}

void AnalyticsCohort::SendPreregistrationReward() {
  _Begin();
  _Send("log_reward_special");
}

}  // namespace VantrelPuzzle::Boot
