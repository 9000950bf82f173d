/*
 * Gives a ranch building its descriptor and floating HUD: a task creates the descriptor, loads the
 * HUD root and then the HUD beneath it, applies camera and offset, and binds both to the
 * controller. SetBaseHandler must come before Prepare, because it supplies the table id that
 * Prepare checks. A loading flag makes overlapping prepares share one set of instances.
 */
#include "ranch/building/ui/RanchBuildingUIController.h"

#include "engine/Transform.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/scene/BaseSceneManager.h"
#include "scenenav/ISceneNavigator.h"

namespace VantrelPuzzle::Ranch::Building::UI {

namespace {

// The unreached co_return makes this a coroutine, so the error travels in the task to whoever
// awaits it. Taking the address by value gives the coroutine its own copy.
Engine::Task<Engine::GameObject*> NoAssets(std::string address) {
  throw Engine::Error("ranch: no asset manager for " + address);
  co_return nullptr;
}

RanchBuildingUIController::Loader& Override() {
  static RanchBuildingUIController::Loader loader;
  return loader;
}

Engine::Task<Engine::GameObject*> Load(const std::string& address) {
  if (Override()) return Override()(address);
  Drovane::AddressablesManager* assets = Drovane::AddressablesManager::TryInstance();
  if (!assets) return NoAssets(address);
  return assets->LoadInstanceAsync(address);
}

void AttachUnder(Engine::GameObject* child, Engine::Transform* parent) {
  Engine::Transform* t = child->transform();
  t->SetParent(parent, false);
  t->SetLocalPosition(Engine::Vector3::zero());
  t->SetLocalRotation(Engine::Quaternion::identity());
  t->SetLocalScale(Engine::Vector3::one());
}

// A root without children stands in for itself until the HUD is attached and becomes its first
// child.
Engine::Transform* FirstChild(Engine::GameObject* root) {
  Engine::Transform* t = root->transform();
  return t->childCount() > 0 ? t->GetChild(0) : t;
}

}  // namespace

void RanchBuildingUIController::SetHudLoader(Loader loader) { Override() = std::move(loader); }

void RanchBuildingUIController::SetBaseHandler(IRanchBuilding* building) {
  _baseHandler = building;
  // The id is read once, here; a null building gives 0, which Prepare rejects.
  _buildingTableId = building ? building->BuildingTableId() : 0;
}

Engine::Task<> RanchBuildingUIController::Prepare() {
  // Prepare is no coroutine, so a bad id throws at the call itself, before any task exists.
  if (_buildingTableId < 1) throw Engine::Error("_buildingId:" + std::to_string(_buildingTableId));
  return _PrepareUI(Engine::Ref<RanchBuildingUIController>(this));
}

// Static, with a Ref instead of this, because the component may be destroyed during an await; me
// is fetched again after each one.
Engine::Task<> RanchBuildingUIController::_PrepareUI(Engine::Ref<RanchBuildingUIController> self) {
  RanchBuildingUIController* me = self.Get();
  if (!me->_buildingUI) me->_buildingUI = BuildingUI::CreateFromBuildingId(me->_buildingTableId);
  // A prepare begun while another awaits its instances waits for them
  // rather than making a second HUD.
  if (me->_loading) {
    // The wait also ends when the other load fails; this call then loads whatever is still
    // missing.
    Engine::Task<> wait = Engine::Task<>::WaitUntil([self] { return !self.IsAssigned() || !self->_loading; });
    co_await wait;
    me = self.Get();
    if (!me) co_return;
  }
  if (!me->_buildingHudRoot.IsAssigned() || !me->_buildingHud.IsAssigned()) {
    me->_loading = true;
    try {
      if (!me->_buildingHudRoot.IsAssigned()) {
        Engine::Task<Engine::GameObject*> load = Load(HudRootAddress);
        Engine::GameObject* root = co_await load;
        me = self.Get();
        if (!me) {
          // The controller died during the load and nothing else holds the new instance, so it is
          // destroyed here.
          if (root) Engine::GameObject::Destroy(root);
          co_return;
        }
        AttachUnder(root, me->transform());
        me->_buildingHudRoot = root;
      }
      me->_ApplyCameraAndOffset();
      if (!me->_buildingHud.IsAssigned()) {
        Engine::Task<Engine::GameObject*> load = Load(HudAddress);
        Engine::GameObject* hudObject = co_await load;
        me = self.Get();
        if (!me) {
          if (hudObject) Engine::GameObject::Destroy(hudObject);
          co_return;
        }
        AttachUnder(hudObject, FirstChild(me->_buildingHudRoot.Get()));
        me->_buildingHud = hudObject->GetComponent<BuildingHud>();
        if (!me->_buildingHud.IsAssigned())
          Engine::Log::Errorf("ranch: {} of building {} has no HUD component", HudAddress, me->_buildingTableId);
      }
    } catch (...) {
      // Without this reset, waiting prepares would never resume. A root that already arrived is
      // kept, so a retry loads only the HUD.
      if (RanchBuildingUIController* still = self.Get()) still->_loading = false;
      throw;
    }
    me->_loading = false;
  }
  me->_ApplyCameraAndOffset();
  me->_buildingUI->Prepare(me);
  if (BuildingHud* hud = me->_buildingHud.Get()) hud->SetUIHandler(me);
}

void RanchBuildingUIController::_ApplyCameraAndOffset() {
  Engine::GameObject* root = _buildingHudRoot.Get();
  if (!root) return;
  if (Engine::Camera* camera = Drovane::SceneNavigation::RanchBuildingHudUICamera())
    if (auto* canvas = root->GetComponent<Engine::Canvas>()) canvas->worldCamera = camera;
  const Engine::Vector3 offset = _buildingUI ? _buildingUI->HudRootWorldPositionAdditive() : Engine::Vector3::zero();
  if (!(offset == Engine::Vector3::zero())) FirstChild(root)->SetLocalPosition(offset);
}

}  // namespace VantrelPuzzle::Ranch::Building::UI
