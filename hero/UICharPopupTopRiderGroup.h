#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameui/item/CharacterGrade.h"

namespace VantrelPuzzle::Hero {

class CharacterListItemData;

// The header block of a character pop-up: element, level, name, power, the
// four stats and the grade.
class UICharPopupTopRiderGroup : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, UICharPopupTopRiderGroup)
  ENGINE_COMPONENT(UICharPopupTopRiderGroup)

  Engine::Ref<Engine::Image> attrIcon;
  Engine::Ref<Engine::Text> tmprLevel, tmprName, tmprPower, tmprAttack, tmprDefanse, tmprHp, tmprCRate, tmprCDmg;
  Engine::Ref<GameItem::CharacterGrade> characterGrade;

  void SetViewOnOff(bool isOn);
  // Completes at once and changes no label.
  Engine::Task<> SetData(const CharacterListItemData* data);

  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::Hero
