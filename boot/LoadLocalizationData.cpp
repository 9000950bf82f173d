/*
 * Awaits the localisation sheet and then fires loadComplete, with a failed load merely logged.
 */
#include "boot/LoadLocalizationData.h"

#include "data/localization/Localization.h"
#include "engine/core/Log.h"

namespace VantrelPuzzle::Boot {

void LoadLocalizationData::OnEnter() {
  _task = _Load(EntryToken());
  _task.Forget();
}

Engine::Task<> LoadLocalizationData::_Load(std::weak_ptr<void> entry) {
  try {
    auto load = Localization::LoadSheetAsync();
    co_await load;
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("boot: localisation sheet failed to load: ") + e.what());
  }
  // If the state was left during the wait, nothing may fire.
  if (!entry.expired()) loadComplete.Fire();
}

}  // namespace VantrelPuzzle::Boot
