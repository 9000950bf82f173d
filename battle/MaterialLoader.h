#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/assets/AssetReference.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Battle {

// Gives a model part its material, by address or by reference. Records what
// it was given; the material itself is not drawn.
class MaterialLoader : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, MaterialLoader)
  ENGINE_COMPONENT(MaterialLoader)
  std::string materialAddress;
  void SetMaterial(const std::string& address) { materialAddress = address; }
  void SetMaterial(const Engine::AssetReference& reference) { materialAddress = reference.AssetGUID(); }
};

}  // namespace VantrelPuzzle::Battle
