#pragma once

#include "gameui/character/CharacterTypes.h"

namespace Engine {
class GameObject;
class PlayableDirector;
struct TimelineClip;
}  // namespace Engine

namespace VantrelPuzzle::Battle {

// An attached control clip: which character's bone it controls.
struct AttachedControlPlayableAsset {
  GameItem::C_CharacterType characterType = GameItem::C_CharacterType::None;
  GameItem::CHARACTER_TRANSFORM_TYPE transformType = GameItem::CHARACTER_TRANSFORM_TYPE::NONE;

  // Read from a clip's authored fields; an unknown transform name reads as NONE.
  static AttachedControlPlayableAsset FromClip(const Engine::TimelineClip& clip);
  // Sets (or clears) the clip's source in the director's exposed references.
  void CreatePlayable(Engine::PlayableDirector& director, const Engine::TimelineClip& clip) const;
};

}  // namespace VantrelPuzzle::Battle
