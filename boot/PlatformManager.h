#pragma once
#include <functional>
#include <string>

#include "engine/core/TypeName.h"
#include "framework/core/StaticInstance.h"
#include "platform/PlatformServices.h"

namespace VantrelPuzzle::Boot {

// Starts the platform services (analytics, push, crash reporting) when their
// readiness check reports them available, and signs in with Google. Created
// once under MainRoot by the boot scene; also puts the managers the login
// answer needs (network controller, mirror, red dots, cohorts) under the root.
class PlatformManager : public Drovane::StaticInstance<PlatformManager> {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Boot, PlatformManager)
  ENGINE_COMPONENT(PlatformManager)

  // Configuration (the stand-in config file sets it): project number, a
  // hyphen, 32 letters and digits, then the sign-in domain.
  static inline std::string webClientId;

  bool ServicesInitialized() const { return _servicesInitialized; }
  void InitLoginData();
  // A fault shows its box and a cancel does nothing: neither calls back. The
  // stored login is the caller's to write (see the account link window).
  void SignInGoogle(std::function<void(const std::string& userId)> completeCallback);

  // The services of this run (null when none are set up: then nothing is ready).
  static Platform::IServicesReadiness* Readiness();
  static Platform::ISignInService* SignIn();
  static Platform::IAnalyticsService* Analytics();
  static Platform::IAttributionService* Attribution();
  static Platform::IStoreBackEnd* StoreBackEnd();
  static Platform::IStoreService* Store();
  static Platform::IUrlOpener* UrlOpener();
  static Platform::IDevice* Device();
  // Opens a localised address: only https: is accepted.
  static void OpenLocalizedUrl(const std::string& localizationKey);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void _OnDependencies(Platform::DependencyStatus status);
  bool _servicesInitialized = false;
  bool _signInConfigured = false;
  std::function<void(const std::string&)> _signInCallback;
};

}  // namespace VantrelPuzzle::Boot
