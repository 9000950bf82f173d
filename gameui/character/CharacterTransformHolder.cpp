/*
 * Finds a model's transforms by type with linear scans over transformData, so the order of entries
 * decides between duplicates. The pointers handed out lead into that vector and hold only until it
 * is changed.
 */
#include "gameui/character/CharacterTransformHolder.h"

#include "engine/CloneMap.h"

namespace VantrelPuzzle::GameItem {

std::vector<const CharacterTransformData*> CharacterTransformHolder::GetTransformsDatas(
    CHARACTER_TRANSFORM_TYPE type) const {
  std::vector<const CharacterTransformData*> out;
  for (const CharacterTransformData& data : transformData)
    if (data.type == type) out.push_back(&data);
  return out;
}

const std::vector<Engine::Ref<Engine::Transform>>* CharacterTransformHolder::GetTransforms(
    CHARACTER_TRANSFORM_TYPE type) const {
  for (const CharacterTransformData& data : transformData)
    if (data.type == type) return &data.targetTransforms;
  return nullptr;
}

// Looks at one ref only: if it is gone the result is null, even when later refs or another entry
// of the type still resolve.
Engine::Transform* CharacterTransformHolder::GetTransformFirst(CHARACTER_TRANSFORM_TYPE type) const {
  const auto* list = GetTransforms(type);
  if (!list || list->empty()) return nullptr;
  return list->front().Get();
}

void CharacterTransformHolder::RemapReferences(const Engine::CloneMap& map) {
  for (CharacterTransformData& data : transformData)
    for (auto& t : data.targetTransforms) map.Remap(t);
}

}  // namespace VantrelPuzzle::GameItem
