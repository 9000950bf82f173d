/*
 * Builds a product card's band and switches it between its two forms, stamp and ribbon. Build
 * creates the objects, links them to the component and leaves them hidden; SetBandType then maps a
 * band type to a form, a sprite and a text key, and applies them. Both rely on the same numbering
 * of the two forms.
 */
#include "shop/ShopProductBand.h"

#include <string>

#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/GameObjectSelector.h"

namespace VantrelPuzzle::Shop {

namespace {

Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

}  // namespace

void ShopProductBand::SetBandType(Data::BandType bandType) {
  // What one band type needs: the form to select, the picture and the text key. The sprite is a
  // pointer to a member of this band, so a Look is only for use within this call.
  struct Look {
    int index;
    const Engine::SpritePtr* sprite;
    const char* key;
  };
  // The null key marks a type that has no look; the switch replaces it for the types it knows.
  Look look{StampIndex, nullptr, nullptr};
  switch (bandType) {
    case Data::BandType::Special:
      look = {StampIndex, &specialSprite, "Shop/Band_Special"};
      break;
    case Data::BandType::Hot:
      look = {StampIndex, &hotSprite, "Shop/Band_Hot"};
      break;
    case Data::BandType::New:
      look = {StampIndex, &newSprite, "Shop/Band_New"};
      break;
    case Data::BandType::Event:
      look = {StampIndex, &eventSprite, "Shop/Band_Event"};
      break;
    case Data::BandType::Limit:
      look = {BandIndex, &limitSprite, "Shop/Band_Limit"};
      break;
    case Data::BandType::Bonus:
      look = {BandIndex, &bonusSprite, "Shop/Band_Bonus"};
      break;
    default:
      break;
  }
  Drovane::GameObjectSelector* selector = typeSelector.Get();
  if (selector) selector->gameObject()->SetActive(bandType != Data::BandType::None);
  // None stops here with the selector already hidden, so the old picture and text can stay in
  // place under it.
  if (!look.key) return;
  if (selector) selector->Select(look.index);
  // Only the parts of the selected form are written. Limit, for example, has index 1, so the
  // ribbon's image and text change and the stamp's are left alone.
  const bool stamp = look.index == StampIndex;
  if (Engine::Image* image = (stamp ? stampImage : bandImage).Get()) image->overrideSprite = *look.sprite;
  if (Engine::Text* text = (stamp ? stampName : bandName).Get()) text->SetText(Localization::GetLocalString(look.key));
}

ShopProductBand* ShopProductBand::Build(Engine::GameObject* go) {
  auto* band = go->AddComponent<ShopProductBand>();
  Engine::GameObject* root = Child(go, "typeSelector");
  auto* selector = root->AddComponent<Drovane::GameObjectSelector>();
  Engine::GameObject* stamp = Child(root, "stamp");
  Engine::GameObject* ribbon = Child(root, "band");
  // The order of these two calls sets the selector's indices: the stamp has to be 0 and the ribbon
  // 1 to match StampIndex and BandIndex. Swapping them would show the stamp for Limit and Bonus.
  selector->selectObjects.emplace_back(stamp);
  selector->selectObjects.emplace_back(ribbon);
  band->typeSelector = selector;
  band->stampImage = stamp->AddComponent<Engine::Image>();
  band->stampName = Child(stamp, "stampName")->AddComponent<Engine::Text>();
  band->bandImage = ribbon->AddComponent<Engine::Image>();
  band->bandName = Child(ribbon, "bandName")->AddComponent<Engine::Text>();
  // The looks of the editor's layout, one per band.
  band->specialSprite = Engine::Sprite::Create("shop_stamp_special", {0, 0, 96, 96});
  band->hotSprite = Engine::Sprite::Create("shop_stamp_hot", {0, 0, 96, 96});
  band->newSprite = Engine::Sprite::Create("shop_stamp_new", {0, 0, 96, 96});
  band->eventSprite = Engine::Sprite::Create("shop_stamp_event", {0, 0, 96, 96});
  band->limitSprite = Engine::Sprite::Create("shop_band_limit", {0, 0, 240, 48});
  band->bonusSprite = Engine::Sprite::Create("shop_band_bonus", {0, 0, 240, 48});
  // Hidden until SetBandType is given a type other than None.
  root->SetActive(false);
  return band;
}

// Covers the references to objects in the card's own hierarchy. The sprites are pictures rather
// than parts of that hierarchy, so they are not remapped.
void ShopProductBand::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(typeSelector);
  map.Remap(stampImage);
  map.Remap(stampName);
  map.Remap(bandImage);
  map.Remap(bandName);
}

}  // namespace VantrelPuzzle::Shop
