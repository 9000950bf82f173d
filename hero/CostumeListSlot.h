#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::GameItem {
class CostumeItemComponent;
}

namespace VantrelPuzzle::Hero {

// One entry of the hero screen's costume list: the costume's icon and one of
// take off, wear or preview for the selected hero.
class CostumeListSlot : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, CostumeListSlot)
  ENGINE_COMPONENT(CostumeListSlot)

  Engine::Ref<GameItem::CostumeItemComponent> costumeComponent;
  // 0 take off, 1 wear, 2 preview.
  std::vector<Engine::Ref<Engine::GameObject>> buttonObjs;

  int32_t CostumeId() const { return _costumeId; }
  void Init(int32_t costumeId);
  void ReInit() { Init(_costumeId); }
  void OnClickEquip();
  void OnClickUnEquip();
  void OnClickPreviewEquip();
  // The button shown: 0, 1, 2, or -1 for none.
  int ShownButton() const;

  // Binds this copy's buttons by handler name; a template's listeners would reach the template.
  void BindButtons();
  void RemapReferences(const Engine::CloneMap& map) override;
  // A hidden template under `parent`.
  static CostumeListSlot* Create(Engine::GameObject* parent, const std::string& name);

 private:
  int32_t _costumeId = 0;
};

}  // namespace VantrelPuzzle::Hero
