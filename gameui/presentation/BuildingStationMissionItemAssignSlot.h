#pragma once
#include <cstdint>

#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "gameui/common/VantrelBehaviour.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace VantrelPuzzle {

// One required-character slot of a station mission: the count, and a
// background by character type (any, rider, mount).
class BuildingStationMissionItemAssignSlot : public VantrelBehaviour {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, BuildingStationMissionItemAssignSlot)
  ENGINE_COMPONENT(BuildingStationMissionItemAssignSlot)
  Engine::Ref<Engine::Image> bgAssignCharacterType;
  Engine::Ref<Engine::Text> requireCountText;

  // A character type outside 0-2 raises an out-of-range error naming "characterType".
  void SetData(int32_t slot, int32_t index, int32_t characterType, uint8_t requireAmount);
  int32_t slot() const { return _slot; }
  int32_t index() const { return _index; }
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void OnCleanUp() override;

 private:
  static Engine::Task<> _LoadBackground(Engine::Ref<BuildingStationMissionItemAssignSlot> self, std::string path,
                                        uint64_t generation);
  int32_t _slot = 0;
  int32_t _index = 0;
  // A reused slot may start a newer load before an older one ends.
  uint64_t _generation = 0;
};

}  // namespace VantrelPuzzle
