#pragma once
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/TypeName.h"
#include "gameui/common/CharacterListItemData.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace VantrelPuzzle::GameItem {
class CharacterBase;
}

namespace VantrelPuzzle::Shop {

// One effect of an animation set: loaded under its parent once, shown on demand.
struct GachaCharaterEffectSetData {
  Engine::Ref<Engine::Transform> parent;
  Engine::AssetReference effect;
  Engine::Ref<Engine::GameObject> loadedObject;
  // The pending load: an operation lives only while a handle to it does.
  Engine::AsyncOperationHandle<Engine::GameObject> load;
  bool loading = false;
  bool willEnable = false;
};

struct GachaCharaterAniSetData {
  PellowBase::CharacterElementType elementalType = PellowBase::CharacterElementType::Fire;
  std::string aniTriggerName;
  std::vector<GachaCharaterEffectSetData> effects;
};

struct GachaCharaterData {
  Hero::C_RiderType riderType = Hero::C_RiderType::None;
  int minGrade = 0;
  int maxGrade = 0;
  std::vector<GachaCharaterAniSetData> data;
};

// A rider's animation sets for the gacha scene; the scene calls it, the game does not.
class GachaCharacterController : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, GachaCharacterController)
  ENGINE_COMPONENT(GachaCharacterController)

  std::vector<GachaCharaterData> gachaCharaterData;

  // One set of the first entry of that rider and grade, of the element or for
  // all elements, chosen at random; null when there is none.
  GachaCharaterAniSetData* getRandomAniSetData(Hero::C_RiderType cType, int grade,
                                               PellowBase::CharacterElementType eType);
  static void Animate(GameItem::CharacterBase* character, const GachaCharaterAniSetData& aniSetData);
  // Starts loading each effect not yet loaded; one asked to show meanwhile shows once it lands.
  void LoadEffect(GachaCharaterAniSetData& aniSetData);
  static void ShowEffect(GachaCharaterAniSetData& aniSetData);
  static void Hide(GachaCharaterAniSetData& aniSetData);
  static void Show(GachaCharaterEffectSetData& effectData);

  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::Shop
