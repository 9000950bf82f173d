#pragma once
#include "data/ShopTable.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Sprite.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Drovane {
class GameObjectSelector;
}

namespace VantrelPuzzle::Shop {

// A product card's band: a stamp (special, hot, new, event) or a ribbon
// (limit, bonus) with its picture and its text; hidden for no band.
class ShopProductBand : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, ShopProductBand)
  ENGINE_COMPONENT(ShopProductBand)

  static constexpr int StampIndex = 0;
  static constexpr int BandIndex = 1;

  // 0 the stamp, 1 the band.
  Engine::Ref<Drovane::GameObjectSelector> typeSelector;
  Engine::Ref<Engine::Image> stampImage;
  Engine::Ref<Engine::Text> stampName;
  Engine::Ref<Engine::Image> bandImage;
  Engine::Ref<Engine::Text> bandName;
  Engine::SpritePtr specialSprite, hotSprite, newSprite, eventSprite, limitSprite, bonusSprite;

  void SetBandType(Data::BandType bandType);

  // The band's parts under `go`: the selector over the stamp and the band, and the six looks.
  static ShopProductBand* Build(Engine::GameObject* go);
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::Shop
