#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Material.h"

namespace VantrelPuzzle::GameItem {

class CharacterBase;
class CharacterDecalController;

// One decal of a mount: a child of the controller's object carrying the
// material it puts on the model; showing it makes it the only one.
class CharacterDeacal : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, CharacterDeacal)
  ENGINE_COMPONENT(CharacterDeacal)

  Engine::Ref<CharacterDecalController> Owner;
  Engine::MaterialPtr decalMaterial;

  void Awake() override;
  void OnEnable() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

// The decals a mount can wear on the mesh of its decal socket; the one
// enabled last wins.
class CharacterDecalController : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, CharacterDecalController)
  ENGINE_COMPONENT(CharacterDecalController)

  Engine::Ref<CharacterBase> Owner;
  std::vector<Engine::Ref<CharacterDeacal>> decals;

  void RegistDecal(CharacterDeacal* decal);
  void EnableDecal(CharacterDeacal* decal);
  void setSkinnedMaterial(int matNumber, Engine::MaterialPtr Mat);
  Engine::Renderer* DecalRenderer() const { return _decalRenderer.Get(); }

  void OnEnable() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Ref<Engine::Renderer> _decalRenderer;
};

}  // namespace VantrelPuzzle::GameItem
