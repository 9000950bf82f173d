#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle::Hero {

// A titled box of stat lines with a decoration on either side.
class UI_StatInfoBox : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, UI_StatInfoBox)
  ENGINE_COMPONENT(UI_StatInfoBox)

  Engine::Ref<Engine::Text> titleTxt;
  std::vector<Engine::Ref<Engine::Text>> statTxts;
  Engine::Ref<Engine::GameObject> leftDecoObj;
  Engine::Ref<Engine::GameObject> rightDecoObj;

  // Lines past the box's labels are dropped (logged once); labels past the
  // lines are left blank.
  void Init(const std::string& title, const std::vector<std::string>& lines);
  void SetDecoOnOff(bool leftOn, bool rightOn);

  void RemapReferences(const Engine::CloneMap& map) override;

  // A box with `lines` labels under a new object named `name`.
  static UI_StatInfoBox* Create(Engine::GameObject* parent, const std::string& name, int lines);

 private:
  bool _loggedOverflow = false;
};

}  // namespace VantrelPuzzle::Hero
