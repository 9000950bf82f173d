#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"

namespace Engine {
class InputField;
class Transform;
}  // namespace Engine
namespace VantrelPuzzle::Ranch {
class RanchAgentBase;
}

namespace VantrelPuzzle::Editor {

// Shows the ranch model of any mount (option 0) or rider (option 1) of the
// design tables by id, and steps through the table's rows.
class RanchCharacterSceneController : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Editor, RanchCharacterSceneController)
  ENGINE_COMPONENT(RanchCharacterSceneController)

  Engine::Ref<Ranch::RanchAgentBase> agent;
  Engine::Ref<Engine::Transform> center;
  // The drop-down's option: 0 mount, 1 rider.
  int characterType = 0;
  Engine::Ref<Engine::InputField> inputId;
  int32_t selectedId = 0;

  // A strict int32 (nothing before or after the digits) replaces selectedId.
  void OnUpdateId(const std::string& id);
  void OnClickNext() { _LoadNext(true); }
  void OnClickPrev() { _LoadNext(false); }
  void OnClickLoad() { _LoadCharacter(); }

  void _LoadNext(bool next);
  // An id the table does not hold is logged; the shown agent stays.
  void _LoadCharacter();
  Engine::Task<Ranch::RanchAgentBase*> _LoadCharacter(int64_t id, std::string addressableName, int tableId);

  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::Editor
