#pragma once
#include "PellowEnums.h"
#include "engine/ui/Sprite.h"
#include "framework/core/SerializedDictionary.h"

namespace VantrelPuzzle::Battle {

// The shield bar's sprite per element, filled in the scene.
class ShieldBarImgDic : public Drovane::SerializedDictionary<PellowBase::CharacterElementType, Engine::SpritePtr> {};

}  // namespace VantrelPuzzle::Battle
