/*
 * Lays out one map item of the stage list: background, stage slots, the dots between them and the
 * cover of a locked map. Init lets go of the previous map's assets, takes the slot and dot
 * templates from the page, spawns and fills the slots, then chooses the cover from the clear
 * record and the saved open state. Each Init raises _generation; the sprite load and the unlock
 * steps carry the value they started with and stop when it differs.
 */
#include "stage/StageMap.h"

#include <cmath>

#include "data/DataTable.h"
#include "data/StageMapTable.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/settings/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/core/Utils.h"
#include "framework/ui/UIManager.h"
#include "network/state/ServerDataContainer.h"
#include "stage/StageListDataMgr.h"
#include "stage/StageSlot.h"
#include "stage/UIStagePage.h"

namespace VantrelPuzzle::Stage {

namespace {

Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// Map 7 is saved under "StageMapOpenSaved_7". The value 0 means the map was still covered, 1 that
// it is open; Init reads a missing key as -1.
std::string OpenKey(int32_t mapId) { return StageMap::MapOpenSavedKey + std::to_string(mapId); }

Engine::Vector2 Direction(Engine::Vector2 from, Engine::Vector2 to) {
  const Engine::Vector2 d = to - from;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // Points that practically coincide have no direction; the zero vector avoids a division by zero
  // and simply cancels the offset in SetMiniSlots.
  if (length < 1e-5f) return Engine::Vector2::zero();
  return {d.x / length, d.y / length};
}

}  // namespace

StageMap* StageMap::Build(Engine::GameObject* go) {
  auto* map = go->AddComponent<StageMap>();
  map->stageBgImg = Child(go, "stageBgImg")->AddComponent<Engine::Image>();
  Engine::GameObject* pos = Child(go, "stagePosPanel");
  map->stagePosPanelRectTr = pos->rectTransform();
  // Dots first, so the slots draw over them.
  map->miniSlotPanelRectTr = Child(pos, "miniSlotPanel")->rectTransform();
  map->stageSlotPanelRectTr = Child(pos, "stageSlotPanel")->rectTransform();
  Engine::GameObject* cover = Child(go, "unlockStagePanelObj");
  map->unlockStagePanelObj = cover;
  map->unlockAnimator = cover->AddComponent<Engine::Animator>();
  return map;
}

void StageMap::SetPage(UIStagePage* page) { _uiStagePage = page; }

// A plain '/' inside the name is accepted, so "a/b" becomes BgFolder + "a/b.png". The empty result
// doubles as the refusal, which callers test before loading.
std::string StageMap::BgAddress(const std::string& mapBg) {
  if (mapBg.find("..") != std::string::npos || mapBg.find('\\') != std::string::npos ||
      (!mapBg.empty() && mapBg.front() == '/') || mapBg.find(':') != std::string::npos) {
    Engine::Log::Error("stage: map background \"" + mapBg + "\" leaves the background folder; refused");
    return {};
  }
  return std::string(BgFolder) + mapBg + ".png";
}

void StageMap::Init(bool, int32_t unlockStageId, int32_t nextStageId, const Data::StageMapData* row,
                    StageListDataMgr* stageDataMgr) {
  // Raised before the row is checked, so callbacks of the former map are dropped even when this
  // set-up ends early.
  ++_generation;
  if (!_uiStagePage)
    if (Drovane::UIManager* ui = Drovane::UIManager::TryInstance()) _uiStagePage = ui->GetUI<UIStagePage>();
  UIStagePage* page = _uiStagePage.Get();
  // Has to run before SetStageSlot, which clears currentSlotList without despawning what is in it.
  _UnloadAssets();
  stageSlotDic.clear();
  if (!row) {
    Engine::Log::Error("stage: a stage map item has no map row");
    return;
  }
  // SetStageSlot finds its row through this id, so it must be set before that call.
  _stageMapDataId = row->Id;
  _miniSlotType = row->MiniSlotType;
  // The templates are emptied first, so a slot type the page does not know leaves no slots instead
  // of reusing the previous map's look.
  _stageSlot = {};
  _stageMiniPathSlot = {};
  if (page) {
    auto it = page->stageSlotDic.find(row->StageSlotType);
    if (it != page->stageSlotDic.end()) _stageSlot = it->second;
    _stageMiniPathSlot = page->stageMiniPathSlot;
  }
  if (!_stageSlot) Engine::Log::Error("stage: no slot template for slot type " + std::to_string(row->StageSlotType));
  // The animator stays off until DoStartUnlockAni turns it on.
  if (Engine::Animator* a = unlockAnimator.Get()) a->SetEnabled(false);

  _LoadAssets(*row);
  SetStageSlot();

  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::StageTable* stages = tables ? tables->stage.get() : nullptr;
  const int32_t slotCount = static_cast<int32_t>(currentSlotList.size());
  std::vector<Engine::Ref<StageSlot>> kept;
  for (int32_t k = 0; k < slotCount; ++k) {
    StageSlot* slot = currentSlotList[static_cast<size_t>(k)].Get();
    // A map's stages follow directly on the stage that unlocks it: with UnlockStageId 10, slot 0
    // shows stage 11 and slot 1 stage 12.
    const int32_t stageId = row->UnlockStageId + 1 + k;
    const Data::StageData* stageRow = stages ? stages->FindStageData(stageId) : nullptr;
    if (!slot) continue;
    if (!stageRow) {
      // A map not yet filled: a slot with no stage to show goes back to its pool
      // rather than failing the whole map, cover included, on the missing row.
      slot->Despawn();
      continue;
    }
    auto entry = stageDataMgr ? stageDataMgr->GetSubStageDataByStageId(stageId) : nullptr;
    // The entry's own pointer is preferred, so slot and entry refer to the same row. Without one,
    // the row is shared from the current table, which exists here because stageRow was found in
    // it.
    std::shared_ptr<const Data::StageData> shared =
        entry && entry->stageTableData ? entry->stageTableData
                                       : std::shared_ptr<const Data::StageData>(tables->stage, stageRow);
    slot->Init(stageId == nextStageId, stageId == unlockStageId, shared, entry);
    if (Engine::RectTransform* rt = slot->RectTr()) rt->SetAnchoredPosition(row->GetSlotPos(k));
    stageSlotDic[stageId] = Engine::Ref<StageSlot>(slot);
    kept.emplace_back(slot);
    // The dots behind slot k lead towards position k + 1, and this also holds for the last slot,
    // whose dots point at a position without a slot.
    if (k < Data::StageMapData::MiniSlotCountLength)
      SetMiniSlots(row->GetSlotPos(k), row->GetSlotPos(k + 1), row->GetMiniSlotCount(k), PathOffset);
  }
  // Drops the slots despawned above, so that _UnloadAssets does not despawn them a second time.
  currentSlotList = std::move(kept);

  // An UnlockStageId below 1 marks a map that needs no cleared stage.
  bool unlocked = row->UnlockStageId < 1;
  if (!unlocked && Network::ServerDataContainer::IsAssigned())
    unlocked = Network::ServerDataContainer::Instance()->CheckStageClear(row->UnlockStageId);
  const int32_t saved = Engine::PlayerPrefs::GetInt(OpenKey(row->Id), -1);
  auto cover = [this](bool on) {
    if (Engine::GameObject* go = unlockStagePanelObj.Get()) go->SetActive(on);
  };
  // First sight of this map: the state is saved without an animation. With a saved 0 the map was
  // covered before, so being unlocked now starts the animation, which itself saves the 1 when it
  // ends.
  if (saved == -1) {
    cover(!unlocked);
    Engine::PlayerPrefs::SetInt(OpenKey(row->Id), unlocked ? 1 : 0);
  } else if (saved == 0) {
    if (unlocked)
      DoStartUnlockAni();
    else
      cover(true);
  } else {
    cover(false);
  }
  // Marks the following map as covered ahead of time. Showing map 3 saves 0 for map 4, so if map 4
  // is already unlocked when first shown, it plays the unlock animation instead of taking the -1
  // branch. An existing value is left alone.
  if (!Engine::PlayerPrefs::HasKey(OpenKey(row->Id + 1))) Engine::PlayerPrefs::SetInt(OpenKey(row->Id + 1), 0);
}

void StageMap::SetStageSlot() {
  currentSlotList.clear();
  StageSlot* prototype = _stageSlot.Get();
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::StageMapData* row =
      tables && tables->stageMap ? tables->stageMap->GetStageMapData(_stageMapDataId) : nullptr;
  if (!prototype || !row) return;
  // The table's count is capped at SlotCount. A failed spawn ends the loop early, and Init works
  // with however many slots are in the list.
  const int32_t count = std::min(row->StageSlotCount, Data::StageMapData::SlotCount);
  for (int32_t i = 0; i < count; ++i) {
    StageSlot* slot = prototype->Spawn<StageSlot>();
    if (!slot) break;
    if (Engine::RectTransform* parent = stageSlotPanelRectTr.Get())
      Drovane::Utils::AttachRectTransform(slot->RectTr(), parent);
    currentSlotList.emplace_back(slot);
  }
}

// Spreads count dots evenly between two slots, keeping offSet / 2 clear at each end. From (0, 0)
// to (0, 300) with offset 80 and 3 dots, the stretch runs from 40 to 260, the step is 220 / 4 =
// 55, and the dots sit at 95, 150 and 205.
void StageMap::SetMiniSlots(Engine::Vector2 p1, Engine::Vector2 p2, int32_t count, float offSet) {
  StageMiniPathSlot* prototype = _stageMiniPathSlot.Get();
  if (!prototype || count < 1) return;
  const Engine::Vector2 d12 = Direction(p1, p2);
  const Engine::Vector2 d21 = Direction(p2, p1);
  Engine::SpritePtr sprite;
  if (UIStagePage* page = _uiStagePage.Get()) {
    auto it = page->stageMiniSlotDic.find(_miniSlotType);
    if (it != page->stageMiniSlotDic.end()) sprite = it->second;
  }
  const Engine::Vector2 start = p1 + d12 * (offSet / 2.0f);
  const Engine::Vector2 end = p2 + d21 * (offSet / 2.0f);
  // Dividing by count + 1 leaves a gap before the first dot and after the last, so none lands on
  // start or end.
  const Engine::Vector2 step = (end - start) / static_cast<float>(count + 1);
  for (int32_t i = 1; i <= count; ++i) {
    StageMiniPathSlot* dot = prototype->Spawn<StageMiniPathSlot>();
    if (!dot) break;
    // Assigned even when null, since a pooled dot may still carry the sprite of another map.
    if (Engine::Image* img = dot->pathImg.Get()) img->sprite = sprite;
    if (Engine::RectTransform* parent = miniSlotPanelRectTr.Get())
      Drovane::Utils::AttachRectTransform(dot->RectTr(), parent);
    dot->RectTr()->SetAnchoredPosition(start + step * static_cast<float>(i));
    _currentMiniPathSlotList.emplace_back(dot);
  }
}

// Both delays count from this call: the trigger fires at 0.3 s, and at 1.4 s the cover goes and
// the open state is saved. If the item is set up again before 1.4 s, the saved value stays 0 and
// the animation plays at the next showing.
void StageMap::DoStartUnlockAni() {
  if (Engine::GameObject* go = unlockStagePanelObj.Get()) go->SetActive(true);
  if (Engine::Animator* a = unlockAnimator.Get()) a->SetEnabled(true);
  Engine::Ref<StageMap> self(this);
  const uint64_t generation = _generation;
  const int32_t mapId = _stageMapDataId;
  // The item may show another map by then: the steps belong to this one only.
  Drovane::Utils::CallAfterDelay(0.3f, [self, generation] {
    StageMap* map = self.Get();
    if (!map || map->_generation != generation) return;
    if (Engine::Animator* a = map->unlockAnimator.Get()) a->SetTrigger("trigger_unlock");
  });
  Drovane::Utils::CallAfterDelay(1.4f, [self, generation, mapId] {
    StageMap* map = self.Get();
    if (!map || map->_generation != generation) return;
    if (Engine::GameObject* go = map->unlockStagePanelObj.Get()) go->SetActive(false);
    Engine::PlayerPrefs::SetInt(OpenKey(mapId), 1);
    if (Engine::Animator* a = map->unlockAnimator.Get()) a->SetEnabled(false);
  });
}

void StageMap::_LoadAssets(const Data::StageMapData& row) {
  auto clear = [this] {
    _prevAssetPath.clear();
    if (Engine::Image* img = stageBgImg.Get()) img->sprite = nullptr;
  };
  if (row.MapBg.empty()) {
    clear();
    return;
  }
  const std::string address = BgAddress(row.MapBg);
  if (address.empty()) {
    clear();
    return;
  }
  // Noted before the load is requested, so _UnloadAssets can release the address even if the
  // sprite has not arrived yet.
  _prevAssetPath = address;
  Drovane::AddressablesManager* assets = Drovane::AddressablesManager::TryInstance();
  if (!assets) return;
  Engine::Ref<StageMap> self(this);
  const uint64_t generation = _generation;
  assets->LoadAsset<Engine::Sprite>(address, Drovane::AssetCacheType::OutGame,
                                    [self, generation](std::shared_ptr<Engine::Sprite> sprite) {
                                      StageMap* map = self.Get();
                                      if (!map || map->_generation != generation) return;
                                      if (Engine::Image* img = map->stageBgImg.Get()) img->sprite = sprite;
                                    });
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::StageMapTable* maps = tables ? tables->stageMap.get() : nullptr;
  if (!maps) return;
  // The neighbours wrap around the ends of the table: with ids 1 to 10, map 1 preloads the
  // backgrounds of 10 and 2.
  int32_t prev = row.Id - 1;
  if (prev < maps->GetFistStageMapDataId()) prev = maps->GetLastStageMapDataId();
  int32_t next = row.Id + 1;
  if (next > maps->GetLastStageMapDataId()) next = maps->GetFistStageMapDataId();
  for (int32_t id : {prev, next}) {
    const Data::StageMapData* other = maps->GetStageMapData(id);
    if (!other || other->MapBg.size() <= 1) continue;
    const std::string path = BgAddress(other->MapBg);
    if (!path.empty()) _PreLoadAssets(path);
  }
}

// The callback ignores the sprite; the load is requested only for its effect on the OutGame cache.
void StageMap::_PreLoadAssets(const std::string& path) {
  if (Drovane::AddressablesManager* assets = Drovane::AddressablesManager::TryInstance())
    assets->LoadAsset<Engine::Sprite>(path, Drovane::AssetCacheType::OutGame, [](std::shared_ptr<Engine::Sprite>) {});
}

void StageMap::_UnloadAssets() {
  Drovane::AddressablesManager* assets = Drovane::AddressablesManager::TryInstance();
  if (!assets) return;
  if (!_prevAssetPath.empty()) {
    assets->ReleaseCache(Drovane::AssetCacheType::OutGame, _prevAssetPath);
    _prevAssetPath.clear();
  }
  for (auto& ref : currentSlotList)
    if (StageSlot* slot = ref.Get()) slot->Despawn();
  for (auto& ref : _currentMiniPathSlotList)
    if (StageMiniPathSlot* dot = ref.Get()) dot->Despawn();
  currentSlotList.clear();
  _currentMiniPathSlotList.clear();
}

// Makes pending callbacks stop at the generation check if they still reach this object.
void StageMap::OnDestroy() { ++_generation; }

// Points a copy's references at its own children. The lists and the asset path are emptied because
// they describe the original's slots, dots and background; a copy that kept them would despawn and
// release those in its first Init.
void StageMap::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(stagePosPanelRectTr);
  map.Remap(stageSlotPanelRectTr);
  map.Remap(miniSlotPanelRectTr);
  map.Remap(stageBgImg);
  map.Remap(unlockStagePanelObj);
  map.Remap(unlockAnimator);
  currentSlotList.clear();
  stageSlotDic.clear();
  _currentMiniPathSlotList.clear();
  _prevAssetPath.clear();
}

}  // namespace VantrelPuzzle::Stage
