/*
 * Connects the boot to the current set of platform services and creates the managers that the
 * login answer writes to. Awake puts those managers in place first and then asks for the readiness
 * check; its answer arrives in _OnDependencies, which starts push, crash reporting and the
 * cohorts. Update pumps the service set. The static accessors look the set up again on every call,
 * so a result can be null at one moment and valid at another.
 */
#include "boot/PlatformManager.h"

#include "boot/CohortManager.h"
#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "gameui/common/UIMessageBox.h"
#include "network/NetworkController.h"
#include "network/state/DotAlarmController.h"
#include "network/state/LastLoginInfo.h"
#include "network/state/ServerDataContainer.h"
#include "platform/StandInServices.h"
#include "scenenav/ISceneNavigator.h"

namespace VantrelPuzzle::Boot {

namespace {
Platform::PlatformStandIns* Set() { return Platform::PlatformStandIns::Current(); }

// Without a main root the object is still created and returned; it is just not given a parent
// here.
Engine::GameObject* UnderRoot(const char* name) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  if (Engine::Transform* root = Drovane::SceneNavigation::MainRootTransform()) go->transform()->SetParent(root, false);
  return go;
}
}  // namespace

// The set owns its services, so the pointers returned by these accessors are borrowed: fetch them
// when needed instead of storing them.
Platform::IServicesReadiness* PlatformManager::Readiness() { return Set() ? &Set()->readiness : nullptr; }
Platform::ISignInService* PlatformManager::SignIn() { return Set() ? &Set()->signIn : nullptr; }
Platform::IAnalyticsService* PlatformManager::Analytics() { return Set() ? &Set()->analytics : nullptr; }
Platform::IAttributionService* PlatformManager::Attribution() { return Set() ? &Set()->attribution : nullptr; }
Platform::IStoreBackEnd* PlatformManager::StoreBackEnd() { return Set() ? &Set()->storeBackEnd : nullptr; }
Platform::IStoreService* PlatformManager::Store() { return Set() ? Set()->store.get() : nullptr; }
Platform::IUrlOpener* PlatformManager::UrlOpener() { return Set() ? &Set()->urlOpener : nullptr; }
Platform::IDevice* PlatformManager::Device() { return Set() ? Set()->device.get() : nullptr; }

void PlatformManager::OpenLocalizedUrl(const std::string& localizationKey) {
  const std::string url = Localization::GetLocalString(localizationKey);
  // rfind from position 0 can match only at the start, which makes this a prefix test: "https:x"
  // gives 0 and passes, "http:x" and an empty text give npos and are refused. Case counts, so
  // "HTTPS:x" is refused as well.
  if (url.rfind("https:", 0) != 0) {
    Engine::Log::Warning("boot: " + localizationKey + " is not an https: address; not opened");
    return;
  }
  if (auto* opener = UrlOpener()) opener->Open(url);
}

void PlatformManager::Awake() {
  Drovane::StaticInstance<PlatformManager>::Awake();
  // Only the registered instance goes on; a duplicate would start a second readiness check.
  if (Instance.Get() != this) return;
  _servicesInitialized = false;
  // The login answer writes to these; they live as long as the root.
  if (!Network::NetworkController::Instance())
    UnderRoot("NetworkController")->AddComponent<Network::NetworkController>();
  if (!Network::ServerDataContainer::IsAssigned())
    UnderRoot("ServerDataContainer")->AddComponent<Network::ServerDataContainer>();
  if (!Lobby::DotAlarmController::Instance())
    UnderRoot("DotAlarmController")->AddComponent<Lobby::DotAlarmController>();
  if (!CohortManager::IsAssigned()) CohortManager::CreateUnder(Drovane::SceneNavigation::MainRootTransform());
  auto* readiness = Readiness();
  if (!readiness) {
    Engine::Log::Warning("boot: no platform services are set up; the services never become ready");
    return;
  }
  // The answer may arrive after this object is gone, so the callback holds a Ref and tests it
  // instead of capturing this.
  Engine::Ref<PlatformManager> self(this);
  readiness->CheckAndFixDependencies([self](Platform::DependencyStatus status) {
    if (self) self->_OnDependencies(status);
  });
}

void PlatformManager::_OnDependencies(Platform::DependencyStatus status) {
  if (status != Platform::DependencyStatus::Available) {
    Engine::Log::Warning("boot: platform services unavailable");
    return;
  }
  // A second Available answer must not subscribe to push again or repeat the cohort start.
  if (_servicesInitialized) return;
  auto* readiness = Readiness();
  // Both handlers are empty: the subscription is made, but whatever they receive is dropped.
  readiness->SubscribePush([](const std::string&) {}, [](const std::string&) {});
  readiness->SetCrashReportUncaughtAsFatal(true);
  // Set before the cohorts start, so code reached from Init already sees ServicesInitialized as
  // true.
  _servicesInitialized = true;
  Engine::Log::Info("boot: platform services ready");
  if (CohortManager* cohorts = CohortManager::Instance()) cohorts->Init();
}

void PlatformManager::Update() {
  // Keeps a duplicate from pumping the shared set a second time in the same frame.
  if (Instance.Get() != this) return;
  if (auto* set = Set()) set->Pump();
}

void PlatformManager::InitLoginData() {
  // Does nothing until the readiness check has succeeded. The id is read from the controller's
  // login data, so call this after the login answer has filled it.
  if (!_servicesInitialized) return;
  auto* analytics = Analytics();
  auto* controller = Network::NetworkController::Instance();
  if (analytics && controller) analytics->SetUserId(std::to_string(controller->Login.UserId));
}

void PlatformManager::SignInGoogle(std::function<void(const std::string& userId)> completeCallback) {
  // The answer reads this member when it arrives, so a second request made meanwhile replaces the
  // callback of the first.
  _signInCallback = std::move(completeCallback);
  auto* signIn = SignIn();
  if (!signIn) {
    Engine::Log::Warning("boot: no sign-in service");
    return;
  }
  // Configured once per manager, just before its first sign-in: webClientId must be set by then,
  // and a later change to it is not passed on.
  if (!_signInConfigured) {
    signIn->Configure(webClientId, true);
    _signInConfigured = true;
  }
  Engine::Ref<PlatformManager> self(this);
  signIn->SignIn([self](Platform::SignInResult result, const std::string& userId) {
    if (!self) return;
    switch (result) {
      case Platform::SignInResult::Faulted: {
        Engine::Log::Warning("boot: Google sign-in faulted");
        const std::string title = "Error";
        UIMessageBox::ShowOK("Google Login Fault", &title);
        break;
      }
      case Platform::SignInResult::Cancelled:
        Engine::Log::Info("boot: Google sign-in cancelled");
        break;
      case Platform::SignInResult::SignedIn: {
        Engine::Log::Info("boot: Google sign-in done");
        // Called through a copy, so the callback may itself start another sign-in, which assigns
        // the member, without destroying the function that is running.
        auto callback = self->_signInCallback;
        if (callback) callback(userId);
        break;
      }
    }
  });
}

}  // namespace VantrelPuzzle::Boot
