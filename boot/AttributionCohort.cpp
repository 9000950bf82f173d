/*
 * Connects the game to the attribution service in both directions. Going out, each event method
 * clears the shared value map, fills it and calls _Send. Coming in, the service calls this object
 * back with conversion data, which is kept as a flat text map. The constructor registers the
 * object as receiver and the destructor takes it out again.
 */
#include "boot/AttributionCohort.h"

#include <nlohmann/json.hpp>

#include "boot/PlatformManager.h"
#include "engine/core/Log.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Boot {

AttributionCohort::AttributionCohort() : _service(PlatformManager::Attribution()) {
  // With no service the object stays idle: the methods that use _service test it for null first.
  if (!_service) return;
  // Init comes before Start so that the receiver is set when the service begins to run.
  _service->Init(devKey, "", this);
  _service->Start();
}

AttributionCohort::~AttributionCohort() {
  // Puts a null receiver in place of this one, so the service does not keep a pointer to a
  // destroyed object.
  if (_service) _service->Init(devKey, "", nullptr);
}

void AttributionCohort::Init() {
  auto* readiness = PlatformManager::Readiness();
  if (!readiness) return;
  readiness->SubscribePush(
      [](const std::string& token) {
        // Looks the service up again and captures nothing, so a token may arrive after this object
        // is gone.
        if (auto* s = PlatformManager::Attribution()) s->UpdateUninstallToken(token);
      },
      {});
}

void AttributionCohort::InitLogin() {
  if (!_service || !Network::ServerDataContainer::IsAssigned()) return;
  _service->SetCustomerUserId(std::to_string(Network::ServerDataContainer::Instance()->UserId));
}

void AttributionCohort::_Send(const std::string& name) {
  if (!_service) return;
  // The map is ordered, so the values go out sorted by key and not in the order they were set.
  std::vector<std::pair<std::string, std::string>> values(_eventValues.begin(), _eventValues.end());
  _service->SendEvent(name, values);
}

void AttributionCohort::TestEvent(const std::string& eventName, const std::string& value) {
  _eventValues.clear();
  _eventValues["Test"] = value;
  _Send(eventName);
}

void AttributionCohort::CompleteQuest(int questId) {
  _eventValues.clear();
  _eventValues["af_quest_id"] = std::to_string(questId);
  _Send("af_quest_achieved");
}

void AttributionCohort::SendPreregistrationReward() {
  _eventValues.clear();
  _Send("af_reward_special");
}

namespace {
std::map<std::string, std::string> Parse(const std::string& text) {
  std::map<std::string, std::string> out;
  // The last argument turns exceptions off. Malformed text then gives a discarded value, which is
  // not an object, so the result is an empty map.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return out;
  // Strings are taken without their quotes and other values as JSON text: {"a":"x","b":5} gives x
  // and 5.
  for (auto it = j.begin(); it != j.end(); ++it) out[it.key()] = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
  return out;
}
}  // namespace

void AttributionCohort::onConversionDataSuccess(const std::string& data) {
  if (_service) _service->Log("onConversionDataSuccess", data);
  // Replaces the whole map, so data that does not parse also clears what was kept before.
  _conversion = Parse(data);
}
void AttributionCohort::onConversionDataFail(const std::string& error) {
  if (_service) _service->Log("onConversionDataFail", error);
}
void AttributionCohort::onAppOpenAttribution(const std::string& data) {
  if (_service) _service->Log("onAppOpenAttribution", data);
  _conversion = Parse(data);
}
void AttributionCohort::onAppOpenAttributionFailure(const std::string& error) {
  if (_service) _service->Log("onAppOpenAttributionFailure", error);
}

}  // namespace VantrelPuzzle::Boot
