/*
 * Gets the design-table root, loading it if there is none yet, and leaves the state by
 * loadComplete or fail.
 */
#include "boot/LoadDefaultData.h"

#include "data/DataTable.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "scenenav/ISceneNavigator.h"

namespace VantrelPuzzle::Boot {

void LoadDefaultData::OnEnter() {
  _task = _Load(EntryToken());
  _task.Forget();
}

Engine::Task<> LoadDefaultData::_Load(std::weak_ptr<void> entry) {
  // A root left from an earlier run is reused without loading.
  Data::DataTable* root = Data::DataTable::Instance();
  if (!root) {
    try {
      auto load = Data::DataTable::LoadInstanceAsync();
      root = co_await load;
    } catch (const std::exception& e) {
      Engine::Log::Error(std::string("boot: design tables failed to load: ") + e.what());
    }
  }
  // The token expires once this entry of the state has ended; firing then would disturb a later
  // state.
  if (entry.expired()) co_return;
  if (!root) {
    fail.Fire();
    co_return;
  }
  if (Engine::Transform* mainRoot = Drovane::SceneNavigation::MainRootTransform())
    root->gameObject()->transform()->SetParent(mainRoot, false);
  loadComplete.Fire();
}

}  // namespace VantrelPuzzle::Boot
