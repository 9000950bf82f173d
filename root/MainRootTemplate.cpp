// MainRoot's template kind: the root object with every long-lived manager
// under it. Only the start-up (and tests) build it, so it lives here.
#include "boot/AdPlatformManager.h"
#include "boot/PushNotificationManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/TemplateBuilders.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/core/DontDestroyOnLoad.h"
#include "framework/core/PoolManager.h"
#include "framework/core/TimerManager.h"
#include "framework/scene/GameSceneManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UICanvasTemplate.h"
#include "root/scene/MainRoot.h"
#include "story/DialogueManager.h"
#include "story/trigger/TriggerManager.h"

namespace Drovane {
namespace {

// Parents the new object before adding T, so the component already sits below the root when it is
// attached.
template <typename T>
void Manager(Engine::GameObject* root, const char* name) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  go->transform()->SetParent(root->transform(), false);
  go->AddComponent<T>();
}

Engine::GameObject* Build(const Engine::TemplateSpec& spec) {
  // The guard is declared before the first object and lives until Build returns, so its deferral
  // spans the whole tree. Moving it lower would leave the objects made above it outside.
  Engine::DeferAwake defer;
  Engine::GameObject* root = Engine::GameObject::Create("MainRoot");
  root->AddComponent<DontDestroyOnLoad>();
  root->AddComponent<MainRoot>();
  Manager<AddressablesManager>(root, "AddressablesManager");
  Manager<TimerManager>(root, "TimerManager");
  Manager<PoolManager>(root, "PoolManager");
  Manager<GameSceneManager>(root, "GameSceneManager");
  // A null canvas is tolerated: the root is then returned without one, and the managers below are
  // still added.
  if (Engine::GameObject* canvas = UICanvasTemplate::Build(spec))
    canvas->transform()->SetParent(root->transform(), false);
  // The sound and dialogue managers build their own objects below the transform they get, so they
  // don't go through Manager.
  SoundManager::Build(root->transform());
  VantrelPuzzle::Dialogue::DialogueManager::Build(root->transform());
  Manager<VantrelPuzzle::Trigger::TriggerManager>(root, "TriggerManager");
  Manager<VantrelPuzzle::Boot::PushNotificationManager>(root, "PushNotificationManager");
  Manager<VantrelPuzzle::Boot::AdPlatformManager>(root, "AdPlatformManager");
  return root;
}

}  // namespace

void MainRoot::RegisterKind() {
  // The Has check lets repeated calls pass without registering the kind twice; the first builder
  // stays.
  if (!Engine::TemplateBuilders::Has(Address)) Engine::TemplateBuilders::Register(Address, &Build);
}

// Order matters here: the kind is registered, then the catalog is read for its side effect alone,
// and only then is the address instantiated.
Engine::GameObject* MainRoot::InstantiateNow() {
  RegisterKind();
  // The catalog registers its templates when it is first read.
  Engine::AssetCatalog::Find(Address);
  return Engine::GameObject::Instantiate(std::string(Address));
}

}  // namespace Drovane
