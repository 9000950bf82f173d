#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"

namespace Engine {
class GameObject;
}

namespace VantrelPuzzle::Dialogue {

enum class EXPRESSION : int32_t {
  ANGRY = 0,
  POINT = 1,
  RIDICULE = 2,
  SMILE = 3,
  SURPRISE = 4,
  TALK = 5,
  SCARE = 6,
  SAD = 7
};

// The member whose name matches without regard to case.
std::optional<EXPRESSION> ParseExpression(std::string_view name);

// The face variants of a portrait, each with its voice sound.
class ExpressionActorObject : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Dialogue, ExpressionActorObject)
  ENGINE_COMPONENT(ExpressionActorObject)

  static constexpr int VoiceNone = 7000;

  struct ExpressData {
    EXPRESSION type = EXPRESSION::TALK;
    Engine::Ref<Engine::GameObject> go;
    int soundId = VoiceNone;
  };
  std::vector<ExpressData> objects;

  void SetExpress(EXPRESSION type, bool playSound);
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::Dialogue
