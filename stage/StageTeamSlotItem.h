#pragma once
#include <cstdint>
#include <vector>

#include "PellowEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "network/state/CharacterUtils.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine
namespace VantrelPuzzle::Hero {
class CharacterListItemData;
}

namespace VantrelPuzzle::Stage {

// One character of a team slot: icon, element, level (riders only) and grade marks.
class StageTeamSlotItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, StageTeamSlotItem)
  ENGINE_COMPONENT(StageTeamSlotItem)

  Engine::Ref<Engine::Image> charIcon, attryIcon;
  Engine::Ref<Engine::Text> tmpLevel;
  std::vector<Engine::Ref<Engine::GameObject>> nowGrade, birhGrade;
  Engine::Ref<Engine::GameObject> selectBoxGo;  // optional

  // Hides every grade mark.
  void Init();
  // Shows the character at once and loads its icons without waiting; a later
  // call makes an earlier load's pictures stale. The empty-cell placeholder
  // shows nothing (logged).
  void SetItemData(const Hero::CharacterListItemData& itemData);
  void SetSelectBox(bool on);

  // The running icon load, for tests that wait for it.
  const Engine::Task<>& IconLoad() const { return _iconLoad; }
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  static Engine::Task<> _LoadIcons(Engine::Ref<StageTeamSlotItem> self, uint64_t generation,
                                   Network::C_CharacterType charType, int32_t tableId,
                                   PellowBase::CharacterElementType element);

  uint64_t _generation = 0;
  Engine::Task<> _iconLoad;
};

}  // namespace VantrelPuzzle::Stage
