/*
 * Lets a scene browse ranch models by table id. Typing, stepping and loading all work on
 * selectedId; a load turns it into a prefab name through the mount or rider table and then starts
 * a coroutine that swaps the model in. The coroutine runs detached, so the table lookup reports
 * its own errors while load errors are thrown inside the task. One model is tracked at a time, in
 * agent.
 */
#include "devtools/dev/editor/RanchCharacterSceneController.h"

#include <charconv>
#include <exception>
#include <vector>

#include "data/DataTable.h"
#include "data/MountTable.h"
#include "data/RiderTable.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "framework/asset/AddressablesManager.h"
#include "ranch/world/RanchAgentBase.h"

namespace VantrelPuzzle::Editor {

void RanchCharacterSceneController::OnUpdateId(const std::string& id) {
  (void)id;
  // The field's current text, as the field reports it.
  const std::string text = inputId.Get() ? inputId->text() : id;
  // "12" and "-5" are accepted. "12a" stops before the end, while "", "+5" and a number beyond
  // int32 fail to parse; in those cases selectedId keeps its old value.
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) selectedId = value;
}

void RanchCharacterSceneController::_LoadNext(bool next) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  std::vector<int32_t> ids;
  if (tables && characterType == 0 && tables->mountTable)
    for (const auto& row : tables->mountTable->datas) ids.push_back(row.Id);
  if (tables && characterType == 1 && tables->riderTable)
    for (const auto& row : tables->riderTable->datas) ids.push_back(row.Id);
  // With an empty table or another type, selectedId stays and is still written back to the field.
  if ((characterType == 0 || characterType == 1) && !ids.empty()) {
    // -1 stands for an id not in the table: next then gives 0, the first row, and previous gives
    // -2, which wraps to the last.
    int position = -1;
    for (size_t i = 0; i < ids.size(); ++i)
      if (ids[i] == selectedId) {
        position = static_cast<int>(i);
        break;
      }
    // Steps in row order, not id order, and wraps. With three rows, next from 2 gives 3 and
    // becomes 0; previous from 0 gives -1 and becomes 2.
    position += next ? 1 : -1;
    if (position >= static_cast<int>(ids.size())) position = 0;
    if (position < 0) position = static_cast<int>(ids.size()) - 1;
    selectedId = ids[static_cast<size_t>(position)];
  }
  // Written without notifying, so that the field does not report this change back as typed input.
  if (Engine::InputField* field = inputId.Get()) field->SetTextWithoutNotify(std::to_string(selectedId));
  _LoadCharacter();
}

void RanchCharacterSceneController::_LoadCharacter() {
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables || (characterType != 0 && characterType != 1)) return;
  std::string prefab;
  try {
    if (characterType == 1 && tables->riderTable)
      prefab = tables->riderTable->GetRiderData(selectedId).RanchPrefab;
    else if (characterType == 0 && tables->mountTable)
      prefab = tables->mountTable->GetMountData(selectedId).RanchPrefab;
    else
      return;
  } catch (const std::exception& e) {
    Engine::Log::Warningf("devtools: character {} cannot be shown: {}", selectedId, e.what());
    return;
  }
  // Outside the try block, and not awaited: the method returns while the model may still be
  // loading.
  _LoadCharacter(selectedId, prefab, selectedId).Forget();
}

// The name is taken by value because the caller's string is gone once the coroutine resumes after
// a wait.
Engine::Task<Ranch::RanchAgentBase*> RanchCharacterSceneController::_LoadCharacter(int64_t id,
                                                                                   std::string addressableName,
                                                                                   int tableId) {
  auto load = Drovane::AddressablesManager::Instance()->LoadInstanceAsync(addressableName);
  Engine::GameObject* go = co_await load;
  if (!go) throw std::runtime_error("the ranch model " + addressableName + " did not load");
  // The old model is removed after the new one has loaded, so a failed load leaves it on show.
  // agent is read after the wait, so a model set by another load in the meantime is the one
  // replaced.
  if (Ranch::RanchAgentBase* shown = agent.Get()) {
    shown->gameObject()->SetActive(false);
    Engine::Object::DestroyImmediate(shown->gameObject());
    agent = nullptr;
  }
  Ranch::RanchAgentBase* loaded = go->GetComponent<Ranch::RanchAgentBase>();
  if (!loaded) throw std::runtime_error("the ranch model " + addressableName + " has no ranch agent");
  agent = loaded;
  loaded->id = id;
  // A parts error is logged, but the model is still placed and returned.
  if (!loaded->InitParts(tableId))
    Engine::Log::Warning(Engine::Format::Composite("캐릭터파츠 세팅 오류 : ID: {0} (상세 내용 위 참고)", tableId));
  if (Engine::Transform* parent = center.Get()) go->transform()->SetParent(parent, false);
  // Reset after parenting, because local values are relative to the parent; the model then sits
  // exactly at center when one is set.
  go->transform()->SetLocalPosition({});
  go->transform()->SetLocalRotation(Engine::Quaternion::identity());
  go->transform()->SetLocalScale({1, 1, 1});
  co_return loaded;
}

void RanchCharacterSceneController::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(agent);
  map.Remap(center);
  map.Remap(inputId);
}

}  // namespace VantrelPuzzle::Editor
