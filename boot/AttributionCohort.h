#pragma once
#include <map>
#include <string>

#include "boot/ICohort.h"
#include "platform/PlatformServices.h"

namespace VantrelPuzzle::Boot {

// Starts the install-attribution service, names the player and sends the
// quest and pre-registration events.
class AttributionCohort : public ICohort, public Platform::IAttributionReceiver {
 public:
  // Configuration (the stand-in config file): 22 letters and digits.
  static inline std::string devKey;

  // Initialises and starts the service (receiver of conversion data: this).
  AttributionCohort();
  ~AttributionCohort() override;

  void Init() override;
  void TestEvent(const std::string& eventName, const std::string& value) override;
  void InitLogin() override;
  void Purchase(const std::string&, float, int, const std::string&, const std::string&, const std::string&) override {}
  void CompleteQuest(int questId) override;
  void SuccessLogin() override {}
  void PopUpProduct(int) override {}
  void RewardedAd(const std::string&) override {}
  void ResultStoryStage(int, int) override {}
  void SendPreregistrationReward() override;

  void onConversionDataSuccess(const std::string& conversionData) override;
  void onConversionDataFail(const std::string& error) override;
  void onAppOpenAttribution(const std::string& attributionData) override;
  void onAppOpenAttributionFailure(const std::string& error) override;

  // Parsed conversion data (kept, not used further).
  const std::map<std::string, std::string>& ConversionData() const { return _conversion; }

 private:
  void _Send(const std::string& name);
  std::map<std::string, std::string> _eventValues;
  std::map<std::string, std::string> _conversion;
  Platform::IAttributionService* _service = nullptr;
};

}  // namespace VantrelPuzzle::Boot
